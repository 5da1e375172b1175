#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "common/InstallSettings.h"
#include "common/UILanguage.h"
#include "common/WindowSlot.h"
#include "schedule/DialInCountryUIMgr.h"
#include "schedule/LanguageInterpretationMgr.h"
#include "schedule/MeetingDeleteFrameMgr.h"
#include "schedule/MeetingInvitedMgr.h"
#include "schedule/MenuWndMgr.h"
#include "schedule/SDKSheduleMeetingUIWorkFlow.h"

class CPUserItemEx;
class CSDKSheduleMeetingUIMgr;

// A request of the schedule window whose answer comes as an event.
enum class ScheduleRequest {
    None,
    Schedule,
    Edit,
    Delete,
};

// The controller inside the schedule window: the form's and the list's
// controls, the pre-meeting workflow and its events, every notification the
// window passes on, the form's default topic and reset, the host and
// attendee video choices, the form's pop-ups and the list's item menu,
// joining a listed meeting, and the SDK items' release when the window goes.
//
// The controls that the shipped layouts leave out (start_time,
// recurring_meeting, option_use_PMI, edit_set_alt_hosts, ...) are looked up
// all the same; each step that needs one is skipped while a layout lacks it.
class CSDKSheduleMeetingUIGroup : public CSDKSheduleMeetingUIEvent, public DuiLib::IDialogBuilderCallback {
public:
    explicit CSDKSheduleMeetingUIGroup(const CInstallSettings& settings = CInstallSettings::Get());
    virtual ~CSDKSheduleMeetingUIGroup();
    CSDKSheduleMeetingUIGroup(const CSDKSheduleMeetingUIGroup&) = delete;
    CSDKSheduleMeetingUIGroup& operator=(const CSDKSheduleMeetingUIGroup&) = delete;

    void BindControls(DuiLib::WindowUiManager& manager, CSDKSheduleMeetingUIMgr* window);
    void HandleNotification(DuiLib::UiNotification& msg);
    // The window goes: nothing of the SDK's is held from now on.
    void ReleaseGroup();

    void SetDefaultTopic();
    void SetHostVideoOn(bool on);
    void SetAttendeeVideoOn(bool on);
    bool IsHostVideoOn() const { return hostVideo_; }
    bool IsAttendeeVideoOn() const { return attendeeVideo_; }
    void ToggleRecurringPanel();
    void OpenPublicListPage();
    void HideInterpretationPopup();

    bool IsEditMode() const { return editMode_; }
    // The submission the service has not answered yet; Save waits for it.
    ScheduleRequest UnansweredSubmission() const { return unanswered_; }
    // Leaving the form without saving ends edit mode.
    void SetEditMode(bool on);

    // ---- the form and the SDK's items ----
    void LoadMeetingForEdit(UINT64 meetingNumber);
    // False, with the error shown, when the item could not be filled: nothing is submitted then.
    bool FillScheduleItem();
    bool FillEditItem();
    void ValidateAndSubmit();
    void ShowScheduleError(int code);
    void ShowMessage(const wchar_t* text);

    // ---- the list, the item menu and delete ----
    void ShowMeetingInvitation(UINT64 meetingNumber);
    void ShowDeleteConfirm(UINT64 meetingNumber);
    void RemoveMeeting(UINT64 meetingNumber);
    void CopyScheduleInvitation();

    // ---- the pop-ups ----
    void ShowDialInCountryPicker();
    // A fresh picker (no window yet) for the item in use; the one before goes.
    void InitDialInCountry();

    // CSDKSheduleMeetingUIEvent
    void HandleListMeetingResult(int result, ZOVIDER::IList<UINT64>* meetingNumbers) override;
    void HandleScheduleResult(int result, UINT64 meetingNumber) override;
    void HandleDeleteResult(int result) override;
    void HandleMeetingTextResult(int result, UINT64 meetingNumber, const wchar_t* text) override;

    // DuiLib::IDialogBuilderCallback: the list rows.
    std::unique_ptr<DuiLib::CControlUI> CreateCustomControl(const wchar_t* tag) override;

    CSDKSheduleMeetingUIWorkFlow& Workflow() { return workflow_; }
    // The workflow's items as they are now (never kept here, so none outlives its service).
    ZOVIDER::ScheduleItem* GetScheduleItem() { return workflow_.GetScheduleItem(); }
    ZOVIDER::ScheduleItem* GetEditItem() { return workflow_.GetEditItem(); }
    CMenuWndMgr* GetMenu() const { return menu_.Get(); }
    CMeetingInvitedMgr* GetInvitationWindow() const { return invitation_.Get(); }
    CMeetingDeleteFrameMgr* GetDeleteConfirm() const { return deleteConfirm_.Get(); }
    CLanguageInterpretationMgr* GetInterpretationPopup() const { return interpretation_.Get(); }
    CDialInCountryUIMgr* GetDialInPicker() const { return picker_.Get(); }
    const std::wstring& GetCheckImage() const { return checkImage_; }
    const std::wstring& GetNoCheckImage() const { return noCheckImage_; }
    // How a public-list page is opened (the shell); a test records it instead.
    void SetPageOpener(std::function<void(const wchar_t*)> opener) { openPage_ = std::move(opener); }
    // The local time the window reckons from (the date box's first day, the
    // new meeting's start, a start in the past, the personal meeting's next
    // full hour): the system's; a test sets one of its own.
    void SetClock(std::function<SYSTEMTIME()> clock) { clock_ = std::move(clock); }
    // The refusal of the window's list request, once the window shows.
    void ShowListRefusal();

private:
    UILanguage Language() const;
    CSDKDemoAppEvent* App() const;
    HWND WindowHandle() const;
    void MakeItemMenu();
    void ResetForNewMeeting();
    void TogglePasswordBox();
    void TogglePublicListButton();
    void ShowInterpretationPopup();
    void ShowItemMenuBeside(CPUserItemEx& row);
    void JoinListedMeeting(const CPUserItemEx& row);
    CPUserItemEx* RowOfButton(const DuiLib::CControlUI* button, bool menuButton) const;
    void AddMeetingRow(UINT64 number, ZOVIDER::MeetingItem& item);
    // The listed meeting of that number, from now on the one acted on; null,
    // with the error shown, when the service lists none of that number.
    ZOVIDER::MeetingItem* ActOnListedMeeting(UINT64 meetingNumber);
    // The invitation of a meeting in its window; scheduled: the service just
    // scheduled or edited it, which the usage report tells.
    void ShowInvitationOf(UINT64 meetingNumber, bool scheduled);
    std::wstring SignedInDisplayName() const;
    // The form's password is read only while its row shows.
    bool PasswordRowShown() const;
    bool FillItem(ZOVIDER::ScheduleItem& item, bool edit);
    // A write the SDK refused, told: false, which stops the fill.
    bool FillRefused(bool edit);
    bool WritePassword(ZOVIDER::ScheduleItem& item, bool edit);
    bool WriteOptions(ZOVIDER::ScheduleItem& item, bool edit);
    bool WriteAlternativeHosts(ZOVIDER::ScheduleItem& item, bool edit);
    ZOVIDER::ScheduleItem* ItemInUse();
    // The window's clock: the local time now, or the test's.
    SYSTEMTIME Now() const;

    CSDKSheduleMeetingUIMgr* window_ = nullptr;
    CSDKSheduleMeetingUIWorkFlow workflow_;
    WindowSlot<CDialInCountryUIMgr> picker_;
    DuiLib::WindowUiManager* manager_ = nullptr;
    const CInstallSettings& settings_;

    // The form, the invitation page and the list.
    DuiLib::CRichEditUI* topic_text_ = nullptr;
    DuiLib::CButtonUI* btn_schedule_ = nullptr;
    DuiLib::CControlUI* back_to_schedule_meeting_page_ = nullptr;
    DuiLib::CRichEditUI* schedule_meeting_info_ = nullptr;
    // What Copy puts on the clipboard: the invitation shown, with the texts of
    // the meeting as they stand.
    std::wstring invitationCopy_;
    DuiLib::CControlUI* schedule_or_edit_success_ = nullptr;
    DuiLib::CDateTimeUI* DateTime_ = nullptr;
    DuiLib::CListUI* meeting_id_list_ = nullptr;
    DuiLib::CControlUI* meeting_pwd_label_ = nullptr;
    DuiLib::CComboUI* duration_hours_ = nullptr;
    DuiLib::CRichEditUI* meeting_hours_ = nullptr;
    DuiLib::CRichEditUI* meeting_min_ = nullptr;
    DuiLib::CCheckBoxUI* option_set_meeting_pwd_ = nullptr;
    DuiLib::CCheckBoxUI* option_enable_join_before_host_ = nullptr;
    DuiLib::CCheckBoxUI* option_mute_meeting_ = nullptr;
    DuiLib::CCheckBoxUI* option_record_auto_ = nullptr;
    DuiLib::CRichEditUI* edit_set_meeting_pwd_ = nullptr;
    DuiLib::CControlUI* start_time_panel_ = nullptr;
    DuiLib::CCheckBoxUI* option_enable_waiting_room_ = nullptr;
    DuiLib::CCheckBoxUI* option_enable_language_interpreter_ = nullptr;
    DuiLib::CControlUI* btn_language_interpreter_notice_ = nullptr;
    DuiLib::CControlUI* btn_enable_waiting_room_ = nullptr;
    DuiLib::CControlUI* switch_to_edit_page_btn_ = nullptr;
    DuiLib::CControlUI* btn_close_invite_ = nullptr;
    DuiLib::CControlUI* btn_copy_invite_ = nullptr;
    DuiLib::CButtonUI* btn_host_open_ = nullptr;
    DuiLib::CButtonUI* btn_host_close_ = nullptr;
    DuiLib::CButtonUI* btn_attendee_open_ = nullptr;
    DuiLib::CButtonUI* btn_attendee_close_ = nullptr;
    // Held by no shipped layout.
    DuiLib::CControlUI* start_time_ = nullptr;
    DuiLib::CControlUI* duration_mins_ = nullptr;
    DuiLib::COptionUI* option_host_open_ = nullptr;
    DuiLib::COptionUI* option_host_close_ = nullptr;
    DuiLib::COptionUI* option_attendee_open_ = nullptr;
    DuiLib::COptionUI* option_attendee_close_ = nullptr;
    DuiLib::COptionUI* option_telephone_ = nullptr;
    DuiLib::COptionUI* option_voip_ = nullptr;
    DuiLib::COptionUI* option_both_ = nullptr;
    DuiLib::CCheckBoxUI* option_use_PMI_ = nullptr;
    DuiLib::CControlUI* input_meeting_id_ = nullptr;
    DuiLib::CControlUI* btn_edit_meeting_ = nullptr;
    DuiLib::CControlUI* btn_delete_meeting_ = nullptr;
    DuiLib::CControlUI* dial_in_country_lb_ = nullptr;
    DuiLib::CControlUI* edit_dial_in_country_btn_ = nullptr;
    DuiLib::CCheckBoxUI* recurring_meeting_ = nullptr;
    DuiLib::CControlUI* recurring_meeting_panel_ = nullptr;
    DuiLib::CCheckBoxUI* option_enable_meeting_to_public_ = nullptr;
    DuiLib::CControlUI* view_public_list_btn_ = nullptr;
    DuiLib::CRichEditUI* edit_set_alt_hosts_ = nullptr;

    UINT64 editedMeeting_ = 0;
    bool editMode_ = false;
    ScheduleRequest unanswered_ = ScheduleRequest::None;
    // This window switched a password on in the schedule item, which serves every new meeting.
    bool passwordOnScheduleItem_ = false;
    std::wstring checkImage_;
    std::wstring noCheckImage_;
    const wchar_t* publicListUrl_ = nullptr;
    WindowSlot<CMenuWndMgr> menu_;
    WindowSlot<CMeetingInvitedMgr> invitation_;
    WindowSlot<CMeetingDeleteFrameMgr> deleteConfirm_;
    bool hostVideo_ = false;
    bool attendeeVideo_ = false;
    WindowSlot<CLanguageInterpretationMgr> interpretation_;
    std::function<void(const wchar_t*)> openPage_;
    std::function<SYSTEMTIME()> clock_;
    std::wstring listRefusal_;
};
