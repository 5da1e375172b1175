#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "common/PostedMessageBoxes.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"
#include "schedule/SDKSheduleMeetingUIGroup.h"

// The schedule window's pages.
enum SchedulePage : unsigned int {
    SchedulePage_NewMeeting = 0,  // the form, reset for a new meeting
    SchedulePage_Form = 1,        // the form as it is
    SchedulePage_Invitation = 2,
    SchedulePage_MeetingList = 3,
    SchedulePage_Waiting = 4,
};

// The modal window in which a signed-in user schedules a meeting, sees the
// list of the meetings scheduled, and edits, deletes or enters one of them.
// It switches its pages, shows a waiting page while the SDK works, keeps to
// digits what is typed into the duration and password boxes, and handles the
// notifications of its frame; the form, the list and the pop-ups are its
// controller's. The application object makes it, runs it modally over the
// login window and destroys it.
class CSDKSheduleMeetingUIMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    // The waiting page gives up on the SDK's answer after this long.
    static constexpr UINT kWaitingTimeoutMs = 30000;
    static constexpr UINT_PTR kWaitingTimerId = 0x51;
    void SetWaitingTimeout(UINT ms) { waitingTimeoutMs_ = ms; }

    explicit CSDKSheduleMeetingUIMgr(const CInstallSettings& settings = CInstallSettings::Get());

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // The application object, before the native window is made.
    void SetOwner(CSDKDemoAppEvent* owner) { SetApp(owner); }
    void InitControls();
    void SwitchToPage(unsigned int page);
    // While it shows, the window waits for the answer to request; without
    // one in time it gives up waiting and says that none came yet.
    void ShowWaiting(bool on, ScheduleRequest request = ScheduleRequest::None);
    bool IsWaiting() const { return waiting_; }
    // The window's boxes come after the click or the service's answer that
    // asks for them, owned by the window, one at a time.
    void ShowScheduleError(int code);
    void ShowMessage(const wchar_t* text);
    // A text of the window's own, captioned with the product title.
    void ShowNotice(const std::wstring& text);
    // The page shown last (the waiting page does not count).
    DuiLib::CControlUI* GetCurrentPage() const { return currentPage_; }
    CSDKSheduleMeetingUIGroup& GetGroup() { return group_; }

private:
    void OnLayoutBuilt() override { InitControls(); }
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    bool RefusesCharacter(wchar_t c) const;
    void FilterTypedText(DuiLib::CControlUI* box);
    void SetTitle(const wchar_t* english, const wchar_t* chinese);
    void OnWaitingTimeout();

    CSDKSheduleMeetingUIGroup group_;
    DuiLib::CControlUI* currentPage_ = nullptr;
    DuiLib::CControlUI* schedule_meeting_panel_ = nullptr;
    DuiLib::CControlUI* show_schedule_meeting_info_ = nullptr;
    DuiLib::CControlUI* edit_meeting_panel_ = nullptr;
    DuiLib::COptionUI* tabbtn_schedule_meeting_ = nullptr;
    DuiLib::CControlUI* tabbtn_edit_meeting_ = nullptr;
    DuiLib::CControlUI* btn_schedule_ = nullptr;
    DuiLib::CGifAnimUI* gif_waiting_ = nullptr;
    DuiLib::CControlUI* waiting_panel_ = nullptr;
    DuiLib::CControlUI* btn_close_ = nullptr;
    DuiLib::CRichEditUI* meeting_hours_ = nullptr;
    DuiLib::CRichEditUI* meeting_min_ = nullptr;
    DuiLib::CControlUI* btn_cancel_ = nullptr;
    DuiLib::CRichEditUI* edit_set_meeting_pwd_ = nullptr;
    DuiLib::CControlUI* schedule_title_notice_ = nullptr;
    DuiLib::CControlUI* btn_language_interpreter_notice_ = nullptr;
    DuiLib::CControlUI* btn_enable_waiting_room_ = nullptr;
    bool waiting_ = false;
    UINT waitingTimeoutMs_ = kWaitingTimeoutMs;
    CPostedMessageBoxes boxes_{kPostedBoxWindowClass, PostedBoxMessage, [this](int) { return m_hWnd; }};
};

// The text of the form's Save button.
const wchar_t* SaveButtonText(UILanguage language);
