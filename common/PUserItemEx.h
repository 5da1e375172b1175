#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

// What a participant row asks of the window that shows it: the SDK's record
// of a participant, or null for an id it does not know.
class IParticipantRowOwner {
public:
    virtual ZOVIDER::IUserInfo* GetUserInfoByID(unsigned int userId) = 0;

protected:
    ~IParticipantRowOwner() = default;
};

// One row of a list, built from the layout tag "PUserItem". The schedule
// window's list shows a meeting in each (start, number, topic, an Enter
// button and a menu arrow); the participant window a participant (name, host
// mark, raised hand, audio and video). The list owns its rows; a row owns no
// SDK object.
class CPUserItemEx : public DuiLib::CListContainerElementUI, public DuiLib::INotifyUI {
public:
    // The tag the row layouts write for the row.
    static constexpr const wchar_t* kTag = L"PUserItem";
    // A new row for the tag, else null: the body of the windows' builder callback.
    static std::unique_ptr<DuiLib::CControlUI> CreateForTag(const wchar_t* tag);

    CPUserItemEx();
    ~CPUserItemEx() override;

    // Clicks on the row's buttons reach the window that owns the list.
    void HandleNotification(DuiLib::UiNotification&) override {}

    // Finds the row's controls among its descendants and fits the name to
    // the row each time the row is placed.
    void BindControls();

    // ---- meeting rows ----
    void SetMeetingInfo(UINT64 meetingNumber, const std::wstring& startText, const std::wstring& topic, bool personal,
                        const std::wstring& password);
    UINT64 GetMeetingNumber() const { return meetingNumber_; }
    bool IsPersonalMeeting() const { return personal_; }
    const std::wstring& GetMeetingPassword() const { return password_; }
    DuiLib::CControlUI* GetEnterButton() const { return switch_to_edit_page_btn_; }
    DuiLib::CControlUI* GetMenuButton() const { return more_menu_btn_; }

    // ---- participant rows ----
    // The row shows a participant from now on.
    void AttachToParticipantWindow(IParticipantRowOwner* owner);
    void SetUserId(unsigned int userId);
    unsigned int GetUserId() const { return userId_; }
    // The participant's audio, video and hand again, after the SDK told of a change.
    void Refresh();
    void UpdateUserName();
    void UpdateAudioStatus();
    void UpdateVideoStatus();
    void UpdateRaiseHand();
    // The name label's width: what is left of the row beside the host mark,
    // the visible icons and 68 pixels, at most what the name needs.
    bool FitUserNameWidth();

private:
    DuiLib::CControlUI* switch_to_edit_page_btn_ = nullptr;
    DuiLib::CControlUI* more_menu_btn_ = nullptr;
    UINT64 meetingNumber_ = 0;
    std::wstring password_;
    bool personal_ = false;
    IParticipantRowOwner* owner_ = nullptr;
    ZOVIDER::IUserInfo* userInfo_ = nullptr;
    unsigned int userId_ = 0;
    DuiLib::CControlUI* panel_userInfo_ = nullptr;
    DuiLib::CLabelUI* lb_userName_ = nullptr;
    DuiLib::CLabelUI* lb_userNameHostInfo_ = nullptr;
    DuiLib::CControlUI* lb_videoStatus_ = nullptr;
    DuiLib::CControlUI* lb_audioStatus_ = nullptr;
    DuiLib::CControlUI* ctrl_bottom_line_ = nullptr;
    DuiLib::CControlUI* lb_raiseHand_ = nullptr;
    DuiLib::CControlUI* meeting_number_ = nullptr;
    DuiLib::CControlUI* meeting_topic_ = nullptr;
    DuiLib::CControlUI* meeting_start_time_ = nullptr;
    DuiLib::CControlUI* video_options_ = nullptr;
};
