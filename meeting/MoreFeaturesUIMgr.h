#pragma once

#include <windows.h>

#include <memory>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "common/WindowSlot.h"
#include "meeting/InMeetingPanelHost.h"
#include "meeting/MoreFeaturesWorkFlow.h"
#include "meeting/UtilWnd.h"
#include "resources/ResourceIds.h"
#include "sdk/EventSinkPool.h"

// The More menu's second popup: the host's actions (mute on entry, everyone's
// audio, attendee video, expel, co-hosts, hands, names) and everyone's (make
// host, reclaim host, raise hand). Actions on the whole meeting run at once;
// those on one participant open the action dialog. The rows follow the own
// role.
class CMoreFeaturesUIMgr : public CProgramWindow<CSDKDemoAppEvent>, public ZOVIDER::IMeetingParticipantsCtrlEvent {
public:
    static constexpr int kWidth = 160;
    static constexpr int kRowHeight = 22;

    CMoreFeaturesUIMgr(int x, int y, IInMeetingPanelHost* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SizeAndPlace(int x, int y);
    // The row's work, as a click on it does it.
    void RunRow(const std::wstring& row);
    void OpenActionDialog(const std::wstring& title, ParticipantActionCode action);

    DuiLib::CListUI* GetList() const { return menu_list_; }
    CUtilWnd* GetActionDialog() const { return actionDialog_.Get(); }

    // ZOVIDER::IMeetingParticipantsCtrlEvent
    void OnParticipantsJoined(ZOVIDER::IList<unsigned int>*, const wchar_t*) override {}
    void OnParticipantsLeft(ZOVIDER::IList<unsigned int>*, const wchar_t*) override {}
    void OnHostChanged(unsigned int userId) override;
    void OnHandStateChanged(unsigned int userId, bool raised) override;
    void OnUserNameChanged(unsigned int userId, const wchar_t* userName) override;
    void OnCoHostChanged(unsigned int userId, bool isCoHost) override;

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    void FillItems();
    void RebuildRows();

    CMoreFeaturesWorkFlow workflow_;
    DuiLib::CListUI* menu_list_ = nullptr;
    int x_;
    int y_;
    IInMeetingPanelHost* owner_;
    WindowSlot<CUtilWnd> actionDialog_;
    PoolSubscription<ZOVIDER::IMeetingParticipantsCtrlEvent> participantsEvents_;
};
