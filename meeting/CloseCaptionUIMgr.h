#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "meeting/CloseCaptionWorkflow.h"
#include "meeting/InMeetingPanelHost.h"
#include "resources/ResourceIds.h"

class ClosedCaptionDisplayUI;
class CSDKUserList;

// The closed-caption window "Close Caption - in play": the host chooses who
// may type captions ("Host & me" or one participant) and takes the right
// back; the typist sends lines of at most 125 characters; received captions
// are kept with their times, saved through the SDK and shown on the overlay
// under the meeting window; the outside services' address is copied. Each
// assignee row keeps the participant's user id, and the right is taken back
// from the participant it was given to, whatever the combo shows by then.
class CCloseCaptionUIMgr : public CProgramWindow<CSDKDemoAppEvent>, public IClosedCaptionWorkflowEvent {
public:
    static constexpr size_t kMaxCaptionChars = 125;

    explicit CCloseCaptionUIMgr(IInMeetingPanelHost* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    bool CanAssignOthers() { return workflow_.MayGrantOthers(); }
    bool HasCCPrivilege() const { return maySend_; }
    void HideAssignPanel();
    void FillSenderList();
    // Chooses the assignee row with that user id (0: "Host & me").
    bool SelectSender(unsigned int userId);

    void AssignOrReclaim();
    void CopyThirdPartyUrl();
    void SendCaption();
    // Through the SDK into its recording folder; when the SDK has none (a
    // guest's setting service that starts only after a sign-in never got
    // it), the history this window shows goes into the per-user folder, as a
    // local recording does then. The folder opens in the shell.
    void SaveHistory();

    // IClosedCaptionWorkflowEvent
    void HandleCCPrivilege(bool maySend) override;
    void HandleCaptionMessage(const wchar_t* text, INT64 time) override;

    // A caption's line in the history: local time, tab, text, blank line; a
    // time that is no calendar time is shown as its number.
    static std::wstring HistoryLine(const wchar_t* text, INT64 time);

    DuiLib::CControlUI* GetControl(const wchar_t* name) { return manager_.FindControl(name); }
    ClosedCaptionDisplayUI* GetDisplay() const { return display_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    // The last host of the store, or 0.
    unsigned int HostId() const;
    // Back to "Assign" with the combo free: nobody holds a right given here.
    void ShowAssignable();
    // The shown history into the per-user folder, in a file named as the SDK names its own.
    void SaveShownHistory();

    IInMeetingPanelHost* owner_;
    CCloseCaptionWorkflow workflow_;
    CSDKUserList* store_ = nullptr;
    DuiLib::CHorizontalLayoutUI* assign_layout_ = nullptr;
    DuiLib::CButtonUI* assign_btn_ = nullptr;
    DuiLib::CButtonUI* copy_btn_ = nullptr;
    DuiLib::CComboUI* cc_sender_list_ = nullptr;
    DuiLib::CRichEditUI* input_cc_content_ = nullptr;
    DuiLib::CRichEditUI* show_cc_content_ = nullptr;
    DuiLib::CHorizontalLayoutUI* save_cc_layout_ = nullptr;
    DuiLib::CButtonUI* save_cc_btn_ = nullptr;
    // Owned by the host, which destroys it.
    ClosedCaptionDisplayUI* display_ = nullptr;
    // The participant who holds the right this window gave; 0 while none does.
    unsigned int assignee_ = 0;
    bool maySend_ = false;
};
