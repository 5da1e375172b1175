#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "meeting/InMeetingPanelHost.h"
#include "meeting/SDKChatControllerWorkFlow.h"
#include "resources/ResourceIds.h"

class CSDKUserList;

// The meeting's chat in customised-UI mode: the history, the recipient
// ("Everyone" or one participant) and the input, which sends on Enter.
// Each recipient row keeps the participant's user id: two people with one
// name, or one named "Everyone", each get only what was meant for them.
class CSDKMeetingChatUIMgr : public CProgramWindow<CSDKDemoAppEvent>, public IMeetingChatCtrlEventWrap {
public:
    explicit CSDKMeetingChatUIMgr(IInMeetingPanelHost* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // The recipients again from the meeting's participants; "Everyone" chosen.
    void RefreshRecipients();
    // The input's text to the chosen recipient.
    void SendChatMessage();
    // Chooses the recipient row with that user id (0: "Everyone"); false when there is none.
    bool SelectRecipient(unsigned int userId);

    // IMeetingChatCtrlEventWrap
    void HandleChatMessage(ZOVIDER::IChatMessageInfo* message, const wchar_t* formattedText) override;
    void HandleChatPrivilegeChanged(unsigned int) override {}

    DuiLib::CComboUI* GetRecipients() const { return chat_to_who_; }
    DuiLib::CRichEditUI* GetInput() const { return chat_input_content_edit_; }
    DuiLib::CRichEditUI* GetHistory() const { return chat_show_content_edit_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    void FillRecipientList();
    void AppendToHistory(const std::wstring& text);
    // The header of a received message, empty when it is not shown.
    std::wstring HeaderFor(ZOVIDER::IChatMessageInfo& message, bool& contentOnly);
    bool IsOwnUser(unsigned int userId) const;

    IInMeetingPanelHost* owner_;
    CSDKChatControllerWorkFlow workflow_;
    CSDKUserList* store_ = nullptr;
    DuiLib::CComboUI* chat_to_who_ = nullptr;
    DuiLib::CRichEditUI* chat_input_content_edit_ = nullptr;
    DuiLib::CRichEditUI* chat_show_content_edit_ = nullptr;
};
