// The schedule window controller's list: the meetings as the service lists
// them, a row's item menu and what it opens, joining a listed meeting, and
// delete.

#include "schedule/SDKSheduleMeetingUIGroup.h"

#include "common/ControlHelpers.h"
#include "common/PUserItemEx.h"
#include "resources/ResourceIds.h"
#include "schedule/MeetingTopics.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "schedule/ScheduleErrorText.h"
#include "schedule/ScheduleTimes.h"
#include "sdk/SDKLastErrorHelper.h"

using namespace ZOVIDER;

// ---- the list --------------------------------------------------------------------------

void CSDKSheduleMeetingUIGroup::HandleListMeetingResult(int result, IList<UINT64>* meetingNumbers)
{
    // A failed listing shows the SDK's last error and leaves the rows already shown in place.
    if (result != PREMEETING_RESULT_SUCCESS) {
        ShowMessage(CSDKLastErrorHelper::GetInstance().FormatLastError());
        return;
    }
    // Clearing before adding keeps a second listing from doubling the rows; after the clear, a
    // null number list leaves the list empty.
    if (meeting_id_list_)
        meeting_id_list_->RemoveAll();
    if (!meetingNumbers)
        return;
    for (int i = 0; i < meetingNumbers->GetCount(); ++i) {
        const UINT64 number = meetingNumbers->GetItem(i);
        // A number the service cannot resolve to an item gets no row, so the list can hold fewer
        // rows than the service listed.
        if (MeetingItem* item = workflow_.FindMeetingItem(number))
            AddMeetingRow(number, *item);
    }
}

void CSDKSheduleMeetingUIGroup::AddMeetingRow(UINT64 number, MeetingItem& item)
{
    const UILanguage language = Language();
    // The start_time_ label takes the item's own start time, set before the personal-meeting
    // override below, and each row added overwrites it.
    std::wstring start = ListTimeText(item.GetStartTime(), language);
    SetText(start_time_, start);
    if (!manager_ || !meeting_id_list_)
        return;
    // The row layout is chosen by language; a row that cannot be built is skipped without a
    // message.
    auto row = DuiLib::OwnedAs<CPUserItemEx>(manager_->BuildLayoutFromResource(
        IsEnglish(language) ? IDR_LAYOUT_MEETING_ROW_EN : IDR_LAYOUT_MEETING_ROW_ZH, L"XML", this));
    if (!row)
        return;
    row->BindControls();
    row->SetFixedHeight(78);
    IMeetingItemOptions* options = item.GetOptions();
    std::wstring topic = options ? TextOf(options->GetTopic()) : std::wstring();
    const bool personal = item.IsPersonalMeeting();
    // A personal meeting's row shows a topic built from the signed-in user's name and, as its
    // start, the next full hour from now instead of the item's time.
    if (personal) {
        topic = PersonalMeetingRowTopic(SignedInDisplayName(), language);
        start = ListTimeText(NextFullHour(BrokenDownTime(Now())), language);
    }
    const std::wstring password = options ? TextOf(options->GetPassword()) : std::wstring();
    row->SetMeetingInfo(number, start, topic, personal, password);
    // The list takes ownership of the row here.
    meeting_id_list_->Add(std::move(row));
}

std::unique_ptr<DuiLib::CControlUI> CSDKSheduleMeetingUIGroup::CreateCustomControl(const wchar_t* tag)
{
    return CPUserItemEx::CreateForTag(tag);
}

void CSDKSheduleMeetingUIGroup::ShowListRefusal()
{
    // Moving the text out and then clearing leaves the member certainly empty, so each refusal is
    // shown once and a second call shows nothing.
    const std::wstring text = std::move(listRefusal_);
    listRefusal_.clear();
    if (!text.empty())
        ShowMessage(text.c_str());
}

CPUserItemEx* CSDKSheduleMeetingUIGroup::RowOfButton(const DuiLib::CControlUI* button, bool menuButton) const
{
    if (!meeting_id_list_ || !button)
        return nullptr;
    // Rows are searched in order, comparing the row's menu or enter button, as menuButton chooses,
    // with button by pointer; null when no row holds it.
    for (int i = 0; i < meeting_id_list_->GetCount(); ++i) {
        auto* row = DuiLib::ControlAs<CPUserItemEx>(meeting_id_list_->GetItemAt(i));
        if (row && (menuButton ? row->GetMenuButton() : row->GetEnterButton()) == button)
            return row;
    }
    return nullptr;
}

void CSDKSheduleMeetingUIGroup::JoinListedMeeting(const CPUserItemEx& row)
{
    MeetingItem* item = workflow_.FindMeetingItem(row.GetMeetingNumber());
    if (!item)
        return;
    IMeetingItemOptions* options = item->GetOptions();
    const std::wstring password = options ? TextOf(options->GetPassword()) : std::wstring();
    const std::wstring number = std::to_wstring(row.GetMeetingNumber());
    // The join is asked for even without window_; only in that case does the window stay open.
    if (CSDKDemoAppEvent* app = App())
        app->JoinMeetingDirectly(number, password);
    if (!window_)
        return;
    // Hiding first takes the window off screen at once; WM_CLOSE is then sent synchronously to end
    // it.
    window_->ShowOrHideWindow(false);
    SendMessageW(window_->GetHWND(), WM_CLOSE, 0, 0);
}

// ---- the item menu ---------------------------------------------------------------------

void CSDKSheduleMeetingUIGroup::MakeItemMenu()
{
    // menu_.Open calls the factory only when it must make the menu, which is given the application
    // object before its window exists.
    auto make = [this] {
        auto made = std::make_unique<CMenuWndMgr>(*manager_);
        made->SetApp(App());
        return made;
    };
    // The menu window starts hidden as a 1 by 1 window at 0,0; ShowItemMenuBeside gives it its
    // place and size.
    CMenuWndMgr* menu = menu_.Open(make, nullptr, L"菜单", kPopupWindowStyle, WS_EX_WINDOWEDGE, 0, 0, 1, 1);
    if (!menu)
        return;
    menu->ShowOrHideWindow(false);
    menu->SetWindowIconFromResource(IDI_TALVERO);
    menu->SetOwner(this);
    // No taskbar button: the creator never sets the bit, so toggling sets it.
    const HWND hwnd = menu->GetHWND();
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) ^ WS_EX_TOOLWINDOW);
}

void CSDKSheduleMeetingUIGroup::ShowItemMenuBeside(CPUserItemEx& row)
{
    RECT window{};
    if (!menu_ || !GetWindowRect(WindowHandle(), &window))
        return;
    const RECT& place = row.GetPos();
    // Example: a window at left 100, top 200 and a row at top 156 put the menu at x 370, y 434;
    // English takes the wider 100, and a personal row gets a menu 30 high instead of 91.
    const int x = window.left + 270;
    const int y = window.top + place.top + 78;
    const int width = IsEnglish(Language()) ? 100 : 72;
    const int height = row.IsPersonalMeeting() ? 30 : 91;
    // The menu is given this row's number, kind and password before it shows, so what it opens
    // works on this row.
    menu_->SetMeetingData(row.GetMeetingNumber(), row.IsPersonalMeeting(), row.GetMeetingPassword());
    SetWindowPos(menu_->GetHWND(), HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
    menu_->ShowOrHideWindow(true);
}

void CSDKSheduleMeetingUIGroup::ShowMeetingInvitation(UINT64 meetingNumber)
{
    // Nothing was scheduled: the invitation without its usage report.
    ShowInvitationOf(meetingNumber, false);
}

// ---- delete ----------------------------------------------------------------------------

void CSDKSheduleMeetingUIGroup::ShowDeleteConfirm(UINT64 meetingNumber)
{
    const wchar_t* title = IsEnglish(Language()) ? L"Schedule Meeting" : L"删除会议";
    // The confirm window is owned by this window's handle, so it stays over the schedule window.
    CMeetingDeleteFrameMgr* confirm = deleteConfirm_.Open(WindowFor<CMeetingDeleteFrameMgr>(App()), WindowHandle(),
                                                          title, kPopupWindowStyle, WS_EX_WINDOWEDGE);
    if (!confirm)
        return;
    confirm->SetWindowIconFromResource(IDI_TALVERO);
    confirm->SetOwner(this);
    confirm->SetMeetingNumber(meetingNumber);
    confirm->InitControls();
    confirm->ShowOrHideWindow(true);
    confirm->ShowWindowModal();
}

MeetingItem* CSDKSheduleMeetingUIGroup::ActOnListedMeeting(UINT64 meetingNumber)
{
    // The number is recorded even when no item is found for it.
    editedMeeting_ = meetingNumber;
    MeetingItem* item = workflow_.FindMeetingItem(meetingNumber);
    // A missing item shows the not-found error and the caller gets null.
    if (!item)
        ShowScheduleError(ScheduleError_MeetingNotFound);
    return item;
}

void CSDKSheduleMeetingUIGroup::RemoveMeeting(UINT64 meetingNumber)
{
    // Zero is ignored without a message.
    if (meetingNumber == 0)
        return;
    MeetingItem* item = ActOnListedMeeting(meetingNumber);
    if (!item)
        return;
    // A personal meeting is never deleted; the user is told why instead.
    if (item->IsPersonalMeeting()) {
        ShowScheduleError(ScheduleError_PersonalMeetingNotDeletable);
        return;
    }
    // SDKERR_SUCCESS only means the request went out; the waiting page, its timer armed for a
    // delete, stays until HandleDeleteResult or the timeout.
    if (workflow_.DeleteMeetingById(meetingNumber) == SDKERR_SUCCESS) {
        if (window_)
            window_->ShowWaiting(true, ScheduleRequest::Delete);
    } else {
        ShowScheduleError(ScheduleError_DeleteFailed);
    }
}

void CSDKSheduleMeetingUIGroup::HandleDeleteResult(int result)
{
    // Success hides the waiting page and asks for a fresh list; without window_, a failure shows
    // nothing.
    if (result == PREMEETING_RESULT_SUCCESS) {
        if (window_)
            window_->ShowWaiting(false);
        OutputDebugStringW(L"delete meeting success !\n");
        // The deleted meeting's row goes with the list as the service has it now.
        workflow_.RequestMeetingList();
        return;
    }
    if (!window_)
        return;
    // The failure text is posted before the waiting page is taken down.
    ShowMessage(IsEnglish(Language()) ? L"Failed to delete meeting" : L"删除会议失败");
    window_->ShowWaiting(false);
}
