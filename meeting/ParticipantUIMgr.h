#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/PUserItemEx.h"
#include "common/ProgramWindow.h"
#include "meeting/InMeetingPanelHost.h"
#include "meeting/RecordPermissionMenu.h"
#include "resources/ResourceIds.h"

class CSDKUserList;

// How the participants changed, as the meeting window tells the panel.
enum ParticipantChange {
    ParticipantChange_Joined = 0,
    ParticipantChange_Changed = 1,
    ParticipantChange_Left = 2,
};

// The participant panel of the meeting window: its caption counts the
// participants, and a row per participant shows name, host mark, raised hand,
// audio and video. A right-click on a participant other than the host offers
// to allow or stop that participant's local recording.
class CParticipantUIMgr : public CProgramWindow<CSDKDemoAppEvent>,
                          public DuiLib::IDialogBuilderCallback,
                          public IParticipantRowOwner {
public:
    static constexpr int kRowHeight = 41;
    static constexpr int kPanelHeight = 720;

    explicit CParticipantUIMgr(IInMeetingPanelHost* owner);
    ~CParticipantUIMgr() override;

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;
    std::unique_ptr<DuiLib::CControlUI> CreateCustomControl(const wchar_t* tag) override
    {
        return CPUserItemEx::CreateForTag(tag);
    }
    ZOVIDER::IUserInfo* GetUserInfoByID(unsigned int userId) override { return FindUserInfo(userId); }

    // Rows added for newcomers (and refreshed) or removed for those who left;
    // any other change only the caption.
    void UpdateUserList(int change);
    // Every row built again.
    void RefreshUserList();
    ZOVIDER::IUserInfo* FindUserInfo(unsigned int userId);
    // The caption the panel shows for that many participants.
    static std::wstring TitleFor(int count, UILanguage language = UILanguage_English);

    DuiLib::CListUI* GetList() const { return puserlist_; }
    CRecordPermissionMenu* GetPermissionMenu() const { return permissionMenu_.get(); }
    // The right-click on the row at that point of the window (client pixels).
    void OpenPermissionMenuAt(POINT client);

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void TakeStoreAndTitle();
    void AddMissingRows();
    void RemoveRowsOfLeavers();
    std::unique_ptr<CPUserItemEx> BuildRow(unsigned int userId);
    CPUserItemEx* RowAt(POINT client) const;

    IInMeetingPanelHost* owner_;
    CSDKUserList* store_ = nullptr;
    DuiLib::CListUI* puserlist_ = nullptr;
    std::unique_ptr<CRecordPermissionMenu> permissionMenu_;
};
