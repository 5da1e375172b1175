// The schedule window controller's form: a listed meeting into the form, the
// form into the SDK's items, and the checks before a submission.

#include "schedule/SDKSheduleMeetingUIGroup.h"

#include <climits>
#include <functional>

#include "common/ControlHelpers.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "schedule/ScheduleErrorText.h"
#include "schedule/ScheduleFormInput.h"
#include "schedule/ScheduleTimes.h"
#include "schedule/StartTimeEntries.h"

using namespace ZOVIDER;

namespace {

// An option may be written when its query answers 0 and allows it.
template <typename Query>
bool Allowed(Query query)
{
    bool allowed = false;
    return query(allowed) == 0 && allowed;
}

}  // namespace

bool CSDKSheduleMeetingUIGroup::PasswordRowShown() const
{
    return option_set_meeting_pwd_ && edit_set_meeting_pwd_ && option_set_meeting_pwd_->IsVisible();
}

// ---- a listed meeting into the form ------------------------------------------------------

void CSDKSheduleMeetingUIGroup::LoadMeetingForEdit(UINT64 meetingNumber)
{
    if (meetingNumber == 0)
        return;
    MeetingItem* item = ActOnListedMeeting(meetingNumber);
    if (!item)
        return;
    if (window_)
        window_->SwitchToPage(SchedulePage_Form);
    IMeetingItemOptions* options = item->GetOptions();
    const std::wstring password = options ? TextOf(options->GetPassword()) : std::wstring();
    if (item->IsPersonalMeeting()) {
        ShowScheduleError(ScheduleError_PersonalMeetingNotEditable);
        return;
    }
    SetEditMode(true);
    if (btn_schedule_)
        btn_schedule_->SetText(SaveButtonText(Language()));

    const std::wstring topic = options ? TextOf(options->GetTopic()) : std::wstring();
    OutputDebugStringW((topic + L"\n").c_str());
    if (topic_text_)
        topic_text_->SetText(topic);

    // A time the SDK gives that no local time can show leaves the form's date as it was.
    if (const std::optional<tm> start = LocalTimeOf(item->GetStartTime())) {
        const std::wstring date = DateText(*start);
        if (start_time_)
            start_time_->SetText(date);
        if (DateTime_) {
            DateTime_->SetText(date);
            SYSTEMTIME value{};
            value.wYear = static_cast<WORD>(start->tm_year + 1900);
            value.wMonth = static_cast<WORD>(start->tm_mon + 1);
            value.wDay = static_cast<WORD>(start->tm_mday);
            value.wHour = static_cast<WORD>(start->tm_hour);
            value.wMinute = static_cast<WORD>(start->tm_min);
            DateTime_->SetTime(value);
            DateTime_->UpdateText();
        }
        if (duration_hours_) {
            duration_hours_->SelectItem(StartTimeIndex(start->tm_hour, start->tm_min), false, true);
            duration_hours_->NeedParentUpdate();
        }
    } else if (start_time_) {
        start_time_->SetText(L"");
    }

    const int minutes = item->GetDurationMinutes();
    if (meeting_hours_)
        meeting_hours_->SetText(std::to_wstring(minutes / 60));
    if (meeting_min_)
        meeting_min_->SetText(std::to_wstring(minutes % 60));

    SetChecked(recurring_meeting_, item->IsRecurring());

    // The video flags are what the fills write: they come from the item
    // whether or not the layout shows a choice for them.
    if (IMeetingItemVideo* video = item->GetVideo()) {
        const bool host = video->IsHostVideoOn();
        const bool attendee = video->IsAttendeeVideoOn();
        if (option_host_open_ && option_host_close_)
            (host ? option_host_open_ : option_host_close_)->SetOptionSelected(true);
        if (option_attendee_open_ && option_attendee_close_)
            (attendee ? option_attendee_open_ : option_attendee_close_)->SetOptionSelected(true);
        SetHostVideoOn(host);
        SetAttendeeVideoOn(attendee);
    }

    IMeetingItemAudio* audio = item->GetAudio();
    int audioType = MEETING_AUDIO_NONE;
    if (audio && option_telephone_ && option_voip_ && option_both_) {
        audio->GetAudioType(audioType);
        if (audioType == MEETING_AUDIO_TELEPHONE)
            option_telephone_->SetOptionSelected(true);
        else if (audioType == MEETING_AUDIO_COMPUTER)
            option_voip_->SetOptionSelected(true);
        else if (audioType == MEETING_AUDIO_BOTH)
            option_both_->SetOptionSelected(true);
    }

    bool locked = false;
    if (options && option_set_meeting_pwd_ && edit_set_meeting_pwd_) {
        const bool on = options->IsPasswordOn(locked);
        option_set_meeting_pwd_->SetCheckBoxChecked(on, true);
        edit_set_meeting_pwd_->SetVisible(on);
        edit_set_meeting_pwd_->SetText(password);
        if (meeting_pwd_label_) {
            meeting_pwd_label_->SetText(password);
            meeting_pwd_label_->SetVisible(true);
        }
    }
    if (options) {
        SetChecked(option_enable_join_before_host_, options->IsJoinBeforeHostOn(locked));
        SetChecked(option_enable_waiting_room_, options->IsWaitingRoomOn(locked));
        if (option_enable_meeting_to_public_) {
            const bool onList = options->IsPublicListOn(locked);
            option_enable_meeting_to_public_->SetCheckBoxChecked(onList, true);
            if (view_public_list_btn_)
                view_public_list_btn_->SetVisible(onList);
        }
        SetChecked(option_enable_language_interpreter_, options->IsLanguageInterpretationOn(locked));
        if (edit_set_alt_hosts_) {
            // Missing entries leave no separator behind, so saving adds no empty address.
            std::wstring hosts;
            bool first = true;
            IList<IAlternativeHostInfo*>* list = options->GetAlternativeHosts();
            for (int i = 0; list && i < list->GetCount(); ++i) {
                IAlternativeHostInfo* host = list->GetItem(i);
                if (!host)
                    continue;
                if (!first)
                    hosts += L";";
                hosts += TextOf(host->GetEmail());
                first = false;
            }
            edit_set_alt_hosts_->SetText(hosts);
        }
        SetChecked(option_mute_meeting_, options->IsMuteOnEntryOn(locked));
        SetChecked(option_use_PMI_, options->IsPersonalMeetingNumberUsed(locked));
        int recordType = 0;
        SetChecked(option_record_auto_, options->IsAutoRecordOn(locked, recordType));
    }

    workflow_.CreateEditItem(meetingNumber);
    // The picker edits the item in use: the new edit item.
    InitDialInCountry();
}

// ---- the form into the SDK's items ------------------------------------------------------

bool CSDKSheduleMeetingUIGroup::FillScheduleItem()
{
    ScheduleItem* item = GetScheduleItem();
    if (!item) {
        ShowScheduleError(ScheduleError_ScheduleFailed);
        return false;
    }
    return FillItem(*item, false);
}

bool CSDKSheduleMeetingUIGroup::FillEditItem()
{
    ScheduleItem* item = GetEditItem();
    if (!item) {
        ShowScheduleError(ScheduleError_EditFailed);
        return false;
    }
    return FillItem(*item, true);
}

// An edit writes only what the form shows, so that what the form cannot show
// (a recurrence, a telephone-only audio) stays as the meeting had it. Every
// write is checked: a meeting must not go out with other values than the
// form shows, so a write the SDK refuses stops the submission, as the user is told.
bool CSDKSheduleMeetingUIGroup::FillItem(ScheduleItem& item, bool edit)
{
    if (topic_text_) {
        if (IScheduleItemOptions* options = item.GetOptions();
            options && options->SetTopic(topic_text_->GetText().c_str()) != SDKERR_SUCCESS)
            return FillRefused(edit);
    }

    if (DateTime_ && duration_hours_ && duration_hours_->GetCurSel() >= 0) {
        int hour = 0, minute = 0;
        StartTimeOfIndex(duration_hours_->GetCurSel(), hour, minute);
        // A date the local clock cannot convert has no start to write: the
        // meeting would keep the item's start instead.
        const std::optional<INT64> start = CalendarTimeOf(DateTime_->GetTime(), hour, minute);
        if (!start || item.SetStartTime(*start) != SDKERR_SUCCESS)
            return FillRefused(edit);
    }
    if (meeting_hours_ && meeting_min_) {
        // Checked before a submission; held in range for any other caller.
        const long long minutes =
            60LL * LeadingNumber(meeting_hours_->GetText()) + LeadingNumber(meeting_min_->GetText());
        if (item.SetDurationMinutes(static_cast<int>(minutes < INT_MAX ? minutes : INT_MAX)) != SDKERR_SUCCESS)
            return FillRefused(edit);
    }

    SDKResult recurring = SDKERR_SUCCESS;
    if (!edit)
        recurring = item.SetRecurring(false);
    else if (recurring_meeting_)
        recurring = item.SetRecurring(recurring_meeting_->IsCheckBoxChecked());
    if (recurring != SDKERR_SUCCESS)
        return FillRefused(edit);

    if (IScheduleItemVideo* video = item.GetVideo()) {
        if (video->SetHostVideoOn(hostVideo_) != SDKERR_SUCCESS ||
            video->SetAttendeeVideoOn(attendeeVideo_) != SDKERR_SUCCESS)
            return FillRefused(edit);
    }

    if (IScheduleItemAudio* audio = item.GetAudio()) {
        int chosen = MEETING_AUDIO_NONE;
        if (!edit) {
            if (audio->CheckAudioType(MEETING_AUDIO_BOTH) == SDKERR_SUCCESS)
                chosen = MEETING_AUDIO_BOTH;
            else if (audio->CheckAudioType(MEETING_AUDIO_COMPUTER) == SDKERR_SUCCESS)
                chosen = MEETING_AUDIO_COMPUTER;
        } else if (option_telephone_ && option_voip_ && option_both_) {
            if (option_telephone_->IsSelected())
                chosen = MEETING_AUDIO_TELEPHONE;
            else if (option_voip_->IsSelected())
                chosen = MEETING_AUDIO_COMPUTER;
            else if (option_both_->IsSelected())
                chosen = MEETING_AUDIO_BOTH;
            if (chosen != MEETING_AUDIO_NONE && audio->CheckAudioType(chosen) != SDKERR_SUCCESS)
                chosen = MEETING_AUDIO_NONE;
        }
        if (chosen != MEETING_AUDIO_NONE && audio->SetAudioType(chosen) != SDKERR_SUCCESS)
            return FillRefused(edit);
    }

    return WritePassword(item, edit) && WriteOptions(item, edit) && WriteAlternativeHosts(item, edit);
}

bool CSDKSheduleMeetingUIGroup::FillRefused(bool edit)
{
    ShowScheduleError(edit ? ScheduleError_EditFailed : ScheduleError_ScheduleFailed);
    return false;
}

bool CSDKSheduleMeetingUIGroup::WritePassword(ScheduleItem& item, bool edit)
{
    IScheduleItemOptions* options = item.GetOptions();
    IScheduleItemPermissions* permissions = item.GetPermissions();
    if (!options || !permissions)
        return true;
    const bool shown = PasswordRowShown();
    const auto allowed = [permissions] {
        return Allowed([permissions](bool& flag) { return permissions->CanSetPassword(flag); });
    };
    if (!shown || !option_set_meeting_pwd_->IsCheckBoxChecked()) {
        bool off = false;
        if (edit) {
            // A hidden row shows no password: the meeting keeps its own. A
            // cleared box the user saw is the user's "no password".
            off = shown && allowed();
        } else {
            // What the SDK's item carries (its default, the account's policy)
            // stays, but a password this window put on the item for a meeting
            // before must not go out with the next one.
            off = passwordOnScheduleItem_;
        }
        if (!off)
            return true;
        if (options->SetPasswordOn(false) != SDKERR_SUCCESS)
            return FillRefused(edit);
        if (!edit)
            passwordOnScheduleItem_ = false;
        return true;
    }
    if (!allowed()) {
        ShowScheduleError(ScheduleError_PasswordNotAllowed);
        return false;
    }
    const std::wstring password = edit_set_meeting_pwd_->GetText();
    if (options->SetPasswordOn(true) != SDKERR_SUCCESS)
        return FillRefused(edit);
    if (!edit)
        passwordOnScheduleItem_ = true;
    if (password.empty()) {
        ShowScheduleError(ScheduleError_PasswordEmpty);
        return false;
    }
    if (options->SetPassword(password.c_str()) != SDKERR_SUCCESS)
        return FillRefused(edit);
    return true;
}

bool CSDKSheduleMeetingUIGroup::WriteOptions(ScheduleItem& item, bool edit)
{
    IScheduleItemOptions* options = item.GetOptions();
    IScheduleItemPermissions* can = item.GetPermissions();
    if (!options || !can)
        return true;
    // Each box's state into the item, when the layout holds the box and the item allows the option.
    struct Option {
        DuiLib::CCheckBoxUI* box;
        std::function<unsigned char(bool&)> query;
        std::function<SDKResult(bool)> set;
    };
    const Option written[] = {
        {option_enable_join_before_host_, [can](bool& a) { return can->CanSetJoinBeforeHost(a); },
         [options](bool on) { return options->SetJoinBeforeHost(on); }},
        {option_enable_waiting_room_, [can](bool& a) { return can->CanSetWaitingRoom(a); },
         [options](bool on) { return options->SetWaitingRoom(on); }},
        {option_enable_meeting_to_public_, [can](bool& a) { return can->CanSetPublicList(a); },
         [options](bool on) { return options->SetPublicList(on); }},
        {option_enable_language_interpreter_, [can](bool& a) { return can->CanSetLanguageInterpretation(a); },
         [options](bool on) { return options->SetLanguageInterpretation(on); }},
        {option_mute_meeting_, [can](bool& a) { return can->CanSetMuteOnEntry(a); },
         [options](bool on) { return options->SetMuteOnEntry(on); }},
        {option_use_PMI_, [can](bool& a) { return can->CanUsePersonalMeetingNumber(a); },
         [options](bool on) { return options->SetUsePersonalMeetingNumber(on); }},
        {option_record_auto_,
         [can](bool& a) {
             int recordType = 0;
             return can->CanSetAutoRecord(a, recordType);
         },
         [options](bool on) { return options->SetAutoRecord(on); }},
    };
    for (const Option& option : written) {
        if (option.box && Allowed(option.query) && option.set(option.box->IsCheckBoxChecked()) != SDKERR_SUCCESS)
            return FillRefused(edit);
    }
    return true;
}

bool CSDKSheduleMeetingUIGroup::WriteAlternativeHosts(ScheduleItem& item, bool edit)
{
    IScheduleItemOptions* options = item.GetOptions();
    // Without the box an edit keeps the meeting's hosts; a new meeting has none.
    if (!options || (edit && !edit_set_alt_hosts_))
        return true;
    const std::vector<std::wstring> emails =
        edit_set_alt_hosts_ ? SplitAlternativeHosts(edit_set_alt_hosts_->GetText()) : std::vector<std::wstring>();
    std::vector<TAlternativeHostInfo> hosts;
    hosts.reserve(emails.size());
    TListImpl<IAlternativeHostInfo*> list;
    for (const std::wstring& email : emails) {
        hosts.emplace_back(email);
        list.Add(&hosts.back());
    }
    // The SDK copies the list during the call.
    if (options->SetAlternativeHosts(&list) != SDKERR_SUCCESS)
        return FillRefused(edit);
    return true;
}

// ---- the checks before a submission -----------------------------------------------------------

SYSTEMTIME CSDKSheduleMeetingUIGroup::Now() const
{
    if (clock_)
        return clock_();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
}

void CSDKSheduleMeetingUIGroup::ValidateAndSubmit()
{
    // The service may still answer the last submission: another one now
    // would schedule the meeting twice.
    if (unanswered_ != ScheduleRequest::None) {
        if (window_)
            window_->ShowNotice(IsEnglish(Language()) ? L"The earlier request is still waiting for an answer"
                                                      : L"上一个请求仍在等待回复");
        return;
    }
    ScheduleFormInput form;
    if (topic_text_)
        form.topic = topic_text_->GetText();
    if (meeting_hours_)
        form.hours = meeting_hours_->GetText();
    if (meeting_min_)
        form.minutes = meeting_min_->GetText();
    form.hasStart = DateTime_ && duration_hours_ && duration_hours_->GetCurSel() >= 0;
    if (form.hasStart) {
        form.date = DateTime_->GetTime();
        form.startIndex = duration_hours_->GetCurSel();
    }
    // A password row the window hides is not the user's to correct.
    form.checkPassword = PasswordRowShown() && option_set_meeting_pwd_->IsCheckBoxChecked();
    if (form.checkPassword)
        form.password = edit_set_meeting_pwd_->GetText();
    const ScheduleFormCheck check = CheckScheduleForm(form, Now());
    if (check.error) {
        ShowScheduleError(*check.error);
        return;
    }
    if (check.defaultMinutes && meeting_min_)
        meeting_min_->SetText(L"45");

    // A fill that fails has shown why; nothing half filled is sent.
    SDKResult result = SDKERR_SUCCESS;
    ScheduleRequest request = ScheduleRequest::None;
    if (editMode_) {
        if (!FillEditItem())
            return;
        result = workflow_.SubmitEditItem();
        // Edit mode ends with the edit's success: a refused edit is tried
        // again on the same meeting, never saved as a new one.
        if (result != SDKERR_SUCCESS)
            ShowScheduleError(ScheduleError_EditFailed);
        request = ScheduleRequest::Edit;
    } else {
        if (!FillScheduleItem())
            return;
        result = workflow_.SubmitScheduleItem();
        if (result != SDKERR_SUCCESS)
            ShowScheduleError(ScheduleError_ScheduleFailed);
        request = ScheduleRequest::Schedule;
    }
    if (result != SDKERR_SUCCESS)
        return;
    unanswered_ = request;
    if (window_)
        window_->ShowWaiting(true, request);
}
