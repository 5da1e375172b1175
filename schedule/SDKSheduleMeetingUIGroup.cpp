/*
 * Drives the schedule window's form, meeting list and invitation page. BindControls finds the
 * controls, makes this object the workflow's UI event and asks for the meeting list.
 * HandleNotification turns clicks into form changes, submissions, pop-ups and list actions, then
 * passes every notification to the item menu. The form edits the new schedule item, or in edit
 * mode the edited one, and the dial-in picker is remade when that changes. Schedule and meeting
 * text results from the workflow fill the invitation page, the modal invitation and the copy text.
 * ReleaseGroup detaches the workflow, drops the pop-ups and then frees the items.
 */
#include "schedule/SDKSheduleMeetingUIGroup.h"

#include <shellapi.h>

#include <cwchar>

#include "common/ControlHelpers.h"
#include "common/PUserItemEx.h"
#include "common/ReportsInFlight.h"
#include "common/WebAddress.h"
#include "resources/ResourceIds.h"
#include "schedule/MeetingTopics.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "schedule/ScheduleErrorText.h"
#include "schedule/ScheduleFormInput.h"
#include "schedule/ScheduleTimes.h"
#include "schedule/ScheduledInvitation.h"
#include "schedule/StartTimeEntries.h"
#include "sdk/MeetingInvitationText.h"
#include "sdk/SDKInterfaceWrap.h"
#include "sdk/SDKLastErrorHelper.h"

using namespace ZOVIDER;

namespace {

// This is the default page opener held in openPage_; the result of ShellExecuteW is not looked at.
void OpenWithShell(const wchar_t* url)
{
    ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOW);
}

}  // namespace

CSDKSheduleMeetingUIGroup::CSDKSheduleMeetingUIGroup(const CInstallSettings& settings)
    : settings_(settings), openPage_(&OpenWithShell)
{
    // A schedule item exists from construction, so the form has something to edit before any
    // control is bound.
    workflow_.RenewScheduleItem();
    const std::wstring folder = CInstallSettings::ExecutableFolder();
    // Both images sit next to the executable; the video buttons swap between them to show which
    // choice is on.
    checkImage_ = folder + L"check.png";
    noCheckImage_ = folder + L"no_checkout.png";
}

CSDKSheduleMeetingUIGroup::~CSDKSheduleMeetingUIGroup() = default;

UILanguage CSDKSheduleMeetingUIGroup::Language() const
{
    // The language is Chinese until a window is bound, and the window's language afterwards.
    return window_ ? window_->Language() : UILanguage_Chinese;
}

CSDKDemoAppEvent* CSDKSheduleMeetingUIGroup::App() const
{
    return window_ ? window_->GetApp() : nullptr;
}

HWND CSDKSheduleMeetingUIGroup::WindowHandle() const
{
    return window_ ? window_->GetHWND() : nullptr;
}

void CSDKSheduleMeetingUIGroup::BindControls(DuiLib::WindowUiManager& manager, CSDKSheduleMeetingUIMgr* window)
{
    manager_ = &manager;
    topic_text_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"topic_text");
    btn_schedule_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_schedule");
    // window_ must be set before the list request below, because WindowHandle reads it to post the
    // refusal.
    window_ = window;

    // Results of the request below come back to this object only once it is the workflow's UI
    // event.
    workflow_.SetUIEvent(this);
    // The one list request of the window's life; a refused one says why once the window shows.
    if (workflow_.RequestMeetingList() != SDKERR_SUCCESS && WindowHandle()) {
        // Posting, rather than showing the message now, defers it until the window's loop handles
        // it; without a window the refusal is dropped.
        listRefusal_ = CSDKLastErrorHelper::GetInstance().FormatLastError();
        PostMessageW(WindowHandle(), ScheduleListRefusedMessage, 0, 0);
    }

    back_to_schedule_meeting_page_ = manager.FindControl(L"back_to_schedule_meeting_page");
    schedule_meeting_info_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"schedule_meeting_info");
    schedule_or_edit_success_ = manager.FindControl(L"schedule_or_edit_success");
    DateTime_ = manager.FindControlOf<DuiLib::CDateTimeUI>(L"DateTime");
    // Its first day is the window's clock's, as every time the window reckons.
    if (DateTime_) {
        DateTime_->SetTime(Now());
        DateTime_->UpdateText();
    }
    meeting_id_list_ = manager.FindControlOf<DuiLib::CListUI>(L"meeting_id_list");
    meeting_pwd_label_ = manager.FindControl(L"meeting_pwd_label");
    duration_hours_ = manager.FindControlOf<DuiLib::CComboUI>(L"duration_hours");
    meeting_hours_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"meeting_hours");
    meeting_min_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"meeting_min");
    option_set_meeting_pwd_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_set_meeting_pwd");
    option_enable_join_before_host_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_enable_join_before_host");
    option_mute_meeting_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_mute_meeting");
    option_record_auto_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_record_auto");
    edit_set_meeting_pwd_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_set_meeting_pwd");
    start_time_panel_ = manager.FindControl(L"start_time_panel");
    option_enable_waiting_room_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_enable_waiting_room");
    option_enable_language_interpreter_ =
        manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_enable_language_interpreter");
    btn_language_interpreter_notice_ = manager.FindControl(L"btn_language_interpreter_notice");
    btn_enable_waiting_room_ = manager.FindControl(L"btn_enable_waiting_room");
    switch_to_edit_page_btn_ = manager.FindControl(L"switch_to_edit_page_btn");
    btn_close_invite_ = manager.FindControl(L"btn_close_invite");
    btn_copy_invite_ = manager.FindControl(L"btn_copy_invite");
    btn_host_open_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_host_open");
    btn_host_close_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_host_close");
    btn_attendee_open_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_attendee_open");
    btn_attendee_close_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_attendee_close");
    start_time_ = manager.FindControl(L"start_time");
    duration_mins_ = manager.FindControl(L"duration_mins");
    option_host_open_ = manager.FindControlOf<DuiLib::COptionUI>(L"option_host_open");
    option_host_close_ = manager.FindControlOf<DuiLib::COptionUI>(L"option_host_close");
    option_attendee_open_ = manager.FindControlOf<DuiLib::COptionUI>(L"option_attendee_open");
    option_attendee_close_ = manager.FindControlOf<DuiLib::COptionUI>(L"option_attendee_close");
    option_telephone_ = manager.FindControlOf<DuiLib::COptionUI>(L"option_telephone");
    option_voip_ = manager.FindControlOf<DuiLib::COptionUI>(L"option_voip");
    option_both_ = manager.FindControlOf<DuiLib::COptionUI>(L"option_both");
    option_use_PMI_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_use_PMI");
    input_meeting_id_ = manager.FindControl(L"input_meeting_id");
    btn_edit_meeting_ = manager.FindControl(L"btn_edit_meeting");
    btn_delete_meeting_ = manager.FindControl(L"btn_delete_meeting");
    dial_in_country_lb_ = manager.FindControl(L"dial_in_country_lb");
    edit_dial_in_country_btn_ = manager.FindControl(L"edit_dial_in_country_btn");
    recurring_meeting_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"recurring_meeting");
    recurring_meeting_panel_ = manager.FindControl(L"recurring_meeting_panel");
    option_enable_meeting_to_public_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"option_enable_meeting_to_public");
    view_public_list_btn_ = manager.FindControl(L"view_public_list_btn");
    edit_set_alt_hosts_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_set_alt_hosts");

    SetVisible(btn_enable_waiting_room_, false);
    SetDefaultTopic();
    // The menu is made only once; binding again keeps the menu that already exists.
    if (!menu_)
        MakeItemMenu();
    SetDefaultTopic();
    // The picker is made for the item in use, which is the new item here unless edit mode was
    // already on.
    InitDialInCountry();
}

std::wstring CSDKSheduleMeetingUIGroup::SignedInDisplayName() const
{
    IAuthService* auth = SDKInterfaceWrap::GetInst().GetAuthService();
    IAccountInfo* account = auth ? auth->GetAccountInfo() : nullptr;
    // The name is empty when there is no auth service or account, which gives the topic its
    // nameless form.
    return account ? TextOf(account->GetDisplayName()) : std::wstring();
}

void CSDKSheduleMeetingUIGroup::SetDefaultTopic()
{
    SetText(topic_text_, DefaultMeetingTopic(SignedInDisplayName(), Language()));
    if (start_time_)
        start_time_->SetText(SecondsClockText(BrokenDownTime(Now())));
}

void CSDKSheduleMeetingUIGroup::SetEditMode(bool on)
{
    // Setting the same mode again returns early, so the picker is not remade for an unchanged
    // item.
    if (editMode_ == on)
        return;
    editMode_ = on;
    // The picker edits the item in use, which has just changed.
    InitDialInCountry();
}

ScheduleItem* CSDKSheduleMeetingUIGroup::ItemInUse()
{
    // In edit mode this is the edit item; otherwise it is the new meeting's schedule item.
    return editMode_ ? GetEditItem() : GetScheduleItem();
}

// ---- notifications -------------------------------------------------------------

void CSDKSheduleMeetingUIGroup::HandleNotification(DuiLib::UiNotification& msg)
{
    DuiLib::CControlUI* sender = msg.sender;
    // A null control never matches. This matters for the itemselect branch, where the sender is
    // not checked for null.
    const auto is = [sender](const DuiLib::CControlUI* control) { return control && sender == control; };
    if (msg.type == L"click" && sender) {
        if (is(btn_schedule_)) {
            ValidateAndSubmit();
        } else if (is(btn_language_interpreter_notice_)) {
            ShowInterpretationPopup();
        } else if (is(btn_close_invite_)) {
            // Nothing: the invitation page is left with the list's own buttons.
        } else if (is(btn_copy_invite_)) {
            CopyScheduleInvitation();
        } else if (is(back_to_schedule_meeting_page_)) {
            if (window_)
                window_->SwitchToPage(SchedulePage_NewMeeting);
        } else if (is(btn_edit_meeting_)) {
            // Edit and delete from these buttons pass 0 rather than a listed meeting's number.
            LoadMeetingForEdit(0);
        } else if (is(switch_to_edit_page_btn_)) {
            ResetForNewMeeting();
        } else if (is(btn_host_close_) || is(btn_host_open_)) {
            // Either button of a pair sets the state: open means on, close means off.
            SetHostVideoOn(is(btn_host_open_));
        } else if (is(btn_attendee_open_) || is(btn_attendee_close_)) {
            SetAttendeeVideoOn(is(btn_attendee_open_));
        } else if (is(btn_delete_meeting_)) {
            RemoveMeeting(0);
        } else if (is(option_set_meeting_pwd_)) {
            TogglePasswordBox();
        } else if (is(edit_dial_in_country_btn_)) {
            ShowDialInCountryPicker();
        } else if (is(option_enable_meeting_to_public_)) {
            TogglePublicListButton();
        } else if (is(view_public_list_btn_)) {
            OpenPublicListPage();
        } else if (is(option_enable_language_interpreter_)) {
            // The box changes itself.
        } else if (CPUserItemEx* row = RowOfButton(sender, true)) {
            // A row's button found with true opens the item menu beside that row.
            ShowItemMenuBeside(*row);
        } else if (CPUserItemEx* entered = RowOfButton(sender, false)) {
            // A row's button found with false joins that row's meeting.
            JoinListedMeeting(*entered);
            // The window is gone with the meeting joined: its menu is not told.
            return;
        }
    } else if (msg.type == L"itemselect" && is(meeting_id_list_)) {
        // The meeting chosen in the list, for a layout that shows its number.
        if (input_meeting_id_ && meeting_id_list_) {
            auto* row = DuiLib::ControlAs<CPUserItemEx>(meeting_id_list_->GetItemAt(meeting_id_list_->GetCurSel()));
            // The text is empty when no row is selected or the selection is not a meeting row.
            input_meeting_id_->SetText(row ? std::to_wstring(row->GetMeetingNumber()) : std::wstring());
        }
    } else if (msg.type == L"selectchanged" && is(recurring_meeting_)) {
        // selectchanged arrives after the box toggles, so the panel reads the new state, unlike
        // the boxes handled on click.
        ToggleRecurringPanel();
    }
    // Every notification also reaches the menu, so a lost focus here can close it.
    if (menu_)
        menu_->HandleNotification(msg);
}

void CSDKSheduleMeetingUIGroup::ResetForNewMeeting()
{
    // Edit mode is left first, so the picker is remade for the new item before the form is reset.
    SetEditMode(false);
    SetChecked(option_set_meeting_pwd_, false);
    SetText(meeting_pwd_label_, L"");
    if (edit_set_meeting_pwd_) {
        edit_set_meeting_pwd_->SetText(L"");
        edit_set_meeting_pwd_->SetVisible(false);
    }
    SetText(meeting_hours_, L"0");
    // A new meeting starts at 0 hours 45 minutes, with both videos off and the three options
    // cleared.
    SetText(meeting_min_, L"45");
    SetHostVideoOn(false);
    SetAttendeeVideoOn(false);
    SetChecked(option_enable_join_before_host_, false);
    SetChecked(option_mute_meeting_, false);
    SetChecked(option_record_auto_, false);
    if (window_)
        window_->SwitchToPage(SchedulePage_NewMeeting);
    if (duration_hours_) {
        const SYSTEMTIME now = Now();
        // The start-hour combo moves to the index that NextFullHourIndex gives for the current
        // hour.
        duration_hours_->SelectItem(NextFullHourIndex(now.wHour), false, true);
        // After 23:00 the next full hour is tomorrow's midnight: a date of
        // today would put the start in the past, and the form would refuse it.
        if (NextFullHourIsTomorrow(now.wHour) && DateTime_) {
            const SYSTEMTIME& shown = DateTime_->GetTime();
            // The lambda turns a date into a single number that orders dates: months stay under 13
            // and days under 32, so 2024-03-05 gives (2024*13+3)*32+5 = 842085, which is below the
            // number of any later day.
            const auto day = [](const SYSTEMTIME& t) { return (t.wYear * 13 + t.wMonth) * 32 + t.wDay; };
            // Only a shown date of today or earlier is moved on; a later date the user set is
            // kept.
            if (day(shown) <= day(now)) {
                DateTime_->SetTime(DayAfter(now));
                DateTime_->UpdateText();
            }
        }
    }
}

void CSDKSheduleMeetingUIGroup::SetHostVideoOn(bool on)
{
    if (btn_host_open_ && btn_host_close_) {
        btn_host_open_->SetNormalImage(on ? checkImage_ : noCheckImage_);
        btn_host_close_->SetNormalImage(on ? noCheckImage_ : checkImage_);
    }
    // The state is kept even when the buttons are missing; only the images depend on them.
    hostVideo_ = on;
}

void CSDKSheduleMeetingUIGroup::SetAttendeeVideoOn(bool on)
{
    if (btn_attendee_open_ && btn_attendee_close_) {
        btn_attendee_open_->SetNormalImage(on ? checkImage_ : noCheckImage_);
        btn_attendee_close_->SetNormalImage(on ? noCheckImage_ : checkImage_);
    }
    attendeeVideo_ = on;
}

// A check box sends "click" before it toggles: its state is the one before the click.
void CSDKSheduleMeetingUIGroup::TogglePasswordBox()
{
    const bool wasChecked = option_set_meeting_pwd_ && option_set_meeting_pwd_->IsCheckBoxChecked();
    // When the box was unchecked, this click checks it: the password box shows and the label
    // hides. Unchecking does the reverse.
    SetVisible(edit_set_meeting_pwd_, !wasChecked);
    SetVisible(meeting_pwd_label_, wasChecked);
}

void CSDKSheduleMeetingUIGroup::TogglePublicListButton()
{
    const bool wasChecked = option_enable_meeting_to_public_ && option_enable_meeting_to_public_->IsCheckBoxChecked();
    // The same rule applies here: the list button shows as the box becomes checked.
    SetVisible(view_public_list_btn_, !wasChecked);
}

void CSDKSheduleMeetingUIGroup::OpenPublicListPage()
{
    // This is always the new meeting's schedule item, whatever the mode.
    ScheduleItem* item = GetScheduleItem();
    if (!item) {
        ShowScheduleError(ScheduleError_ScheduleFailed);
        return;
    }
    if (!view_public_list_btn_)
        return;
    IScheduleItemPermissions* permissions = item->GetPermissions();
    // The address is kept in publicListUrl_, which ReleaseGroup clears along with the items.
    publicListUrl_ = permissions ? permissions->GetPublicListUrl() : nullptr;
    // Only a secure web address goes to the shell: any other text from the
    // SDK (a path, a program, another scheme) could start something else.
    if (IsSecureWebAddress(publicListUrl_) && openPage_)
        openPage_(publicListUrl_);
}

void CSDKSheduleMeetingUIGroup::ToggleRecurringPanel()
{
    if (!recurring_meeting_ || !start_time_panel_ || !recurring_meeting_panel_)
        return;
    const bool recurring = recurring_meeting_->IsCheckBoxChecked();
    start_time_panel_->SetVisible(!recurring);
    recurring_meeting_panel_->SetVisible(recurring);
}

// ---- pop-ups -------------------------------------------------------------------------

void CSDKSheduleMeetingUIGroup::ShowInterpretationPopup()
{
    // The pop-up needs the schedule window's manager, so nothing opens before BindControls has
    // run.
    if (!manager_)
        return;
    // The factory gives the notice this group's settings and the window's app.
    auto make = [this] {
        auto made = std::make_unique<CLanguageInterpretationMgr>(*manager_, settings_);
        made->SetApp(App());
        return made;
    };
    const wchar_t* title = IsEnglish(Language()) ? L"Schedule Meeting" : L"删除会议";
    CLanguageInterpretationMgr* popup =
        interpretation_.Open(make, WindowHandle(), title, kPopupWindowStyle, WS_EX_WINDOWEDGE);
    // A null pop-up leaves nothing to set up.
    if (!popup)
        return;
    popup->SetWindowIconFromResource(IDI_TALVERO);
}

void CSDKSheduleMeetingUIGroup::HideInterpretationPopup()
{
    if (interpretation_)
        interpretation_->ShowOrHideWindow(false);
}

void CSDKSheduleMeetingUIGroup::InitDialInCountry()
{
    // Replace gets a factory, so the picker is built for whatever ItemInUse returns at this
    // moment.
    picker_.Replace([this] { return std::make_unique<CDialInCountryUIMgr>(this, ItemInUse()); });
}

void CSDKSheduleMeetingUIGroup::ShowDialInCountryPicker()
{
    // Made for the item in use each time, so that it never edits another.
    CDialInCountryUIMgr* picker =
        picker_.Open([this] { return std::make_unique<CDialInCountryUIMgr>(this, ItemInUse()); }, nullptr,
                     L"Select a global dialing country or region", kPopupWindowStyle, WS_EX_WINDOWEDGE);
    if (!picker)
        return;
    picker->SetWindowIconFromResource(IDI_TALVERO);
}

void CSDKSheduleMeetingUIGroup::ReleaseGroup()
{
    // The workflow is detached first, so no result reaches this object while its parts are torn
    // down.
    workflow_.SetUIEvent(nullptr);
    // The pop-ups that edit or show the items go before the items do.
    picker_.Drop();
    menu_.Drop();
    interpretation_.Drop();
    workflow_.ReleaseItems();
    workflow_.LeavePreMeetingServicePool();
    // The address came from an item's permissions and is not kept past the items.
    publicListUrl_ = nullptr;
}

void CSDKSheduleMeetingUIGroup::ShowScheduleError(int code)
{
    if (window_)
        window_->ShowScheduleError(code);
}

void CSDKSheduleMeetingUIGroup::ShowMessage(const wchar_t* text)
{
    if (window_)
        window_->ShowMessage(text);
}

// ---- the invitation after scheduling -------------------------------------------------------

// Also an answer that comes after the waiting page gave up on it: it is shown as it comes.
void CSDKSheduleMeetingUIGroup::HandleScheduleResult(int result, UINT64 meetingNumber)
{
    // Any answer, failed or not, ends the wait for the pending request.
    unanswered_ = ScheduleRequest::None;
    if (result != PREMEETING_RESULT_SUCCESS) {
        // A failed edit leaves the form in edit mode, for another try on the same meeting.
        if (!window_)
            return;
        // The waiting page goes before the last SDK error is shown.
        window_->ShowWaiting(false);
        ShowMessage(CSDKLastErrorHelper::GetInstance().FormatLastError());
        return;
    }
    // The form is left for the list, on which the new or changed meeting shows behind the invitation.
    SetEditMode(false);
    // The list is asked for again after every success; the result of this request is not checked
    // here.
    workflow_.RequestMeetingList();
    // Passing true marks the meeting as just scheduled, so the report is sent after the invitation
    // closes.
    ShowInvitationOf(meetingNumber, true);
}

void CSDKSheduleMeetingUIGroup::ShowInvitationOf(UINT64 meetingNumber, bool scheduled)
{
    // The page and the copy text are cleared first, so a meeting number the workflow cannot find
    // leaves an empty invitation rather than the previous one.
    SetText(schedule_meeting_info_, L"");
    invitationCopy_.clear();
    MeetingItem* item = workflow_.FindMeetingItem(meetingNumber);
    const std::wstring name = SignedInDisplayName();
    const UILanguage language = Language();
    ScheduledInvitation invitation;
    std::wstring topic;
    if (item) {
        ScheduledMeetingFacts facts;
        facts.startTime = item->GetStartTime();
        facts.durationMinutes = item->GetDurationMinutes();
        facts.personal = item->IsPersonalMeeting();
        facts.number = item->GetMeetingNumber();
        facts.joinLink = TextOf(item->GetJoinLink());
        if (IMeetingItemOptions* options = item->GetOptions()) {
            facts.topic = TextOf(options->GetTopic());
            facts.password = TextOf(options->GetPassword());
        }
        topic = facts.topic;
        // The invitation is built only from a found item; the topic is kept for the report.
        invitation =
            BuildScheduledInvitation(facts, name, language, settings_.MainInviteHost(), settings_.SecondInviteHost());
    }
    SetText(schedule_meeting_info_, invitation.shownText);
    invitationCopy_ = invitation.text;
    if (window_) {
        window_->ShowWaiting(false);
        window_->SwitchToPage(SchedulePage_MeetingList);
    }
    // The schedule button now reads as a save button.
    if (btn_schedule_)
        btn_schedule_->SetText(SaveButtonText(language));

    const wchar_t* title = IsEnglish(language) ? L"Meeting invitation" : L"会议邀请";
    CMeetingInvitedMgr* shown = invitation_.Open(WindowFor<CMeetingInvitedMgr>(App()), WindowHandle(), title,
                                                 kPopupWindowStyle, WS_EX_WINDOWEDGE);
    if (!shown) {
        // Told once the event or click that got here is over; nobody saw an
        // invitation, so none is reported.
        if (WindowHandle())
            PostMessageW(WindowHandle(), ScheduleInvitationFailedMessage, 0, 0);
        return;
    }
    shown->SetWindowIconFromResource(IDI_TALVERO);
    shown->SetOwner(this);
    // The pop-up is kept hidden while its text is set and its controls are placed; the modal run
    // then shows it and blocks until it closes.
    shown->ShowOrHideWindow(false);
    shown->SetInvitationText(invitation.shownText, invitation.text);
    // InitControls runs again with the text in place, finding the controls and centring the window
    // once more.
    shown->InitControls();
    shown->ShowWindowModal();
    // Only a freshly scheduled meeting is reported, and only after the user has seen and closed
    // the invitation.
    if (!scheduled)
        return;
    const ReportPayload payload = ScheduledMeetingReportPayload(meetingNumber, topic, invitation.reportTime);
    // The payload carries the meeting number, topic and report time, and goes base64-encoded to
    // the configured endpoint.
    CReportsInFlight::Send(settings_.ReportEndpoint(), PingbackEvent_MeetingScheduled, payload.Base64());
}

void CSDKSheduleMeetingUIGroup::CopyScheduleInvitation()
{
    if (!schedule_meeting_info_)
        return;
    // The label changes to Copied only when the clipboard took invitationCopy_.
    if (CopyInvitationTextToClipboard(invitationCopy_) && btn_copy_invite_)
        btn_copy_invite_->SetText(CopiedText(Language()));
}

void CSDKSheduleMeetingUIGroup::HandleMeetingTextResult(int result, UINT64, const wchar_t* text)
{
    // A failed request only shows the last SDK error and leaves the page text untouched.
    if (result != PREMEETING_RESULT_SUCCESS) {
        ShowMessage(CSDKLastErrorHelper::GetInstance().FormatLastError());
        return;
    }
    if (!schedule_meeting_info_ || !text)
        return;
    // WM_CLEAR goes to the control first. The text is then rebuilt with the new part on its own
    // line, so "A" and "B" give "A", a newline, then "B".
    schedule_meeting_info_->SendControlMessage(WM_CLEAR);
    schedule_meeting_info_->SetText(schedule_meeting_info_->GetText() + L"\n" + text);
    // The copy text grows by the same new line.
    invitationCopy_ += L"\n" + std::wstring(text);
}
