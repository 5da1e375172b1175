/*
 * Runs the schedule window itself. Once its layout is built it binds the controller, finds the
 * frame's controls, and then switches between the form, invitation, list and waiting pages. It
 * keeps the last real page in currentPage_ so the waiting page can give way back to it, and a
 * waiting period may arm a timer that ends it with a notice. Characters typed into the hour,
 * minute and password boxes are refused at their limit and the text is filtered afterwards, and
 * message boxes are posted through boxes_. Tab, close and cancel clicks are handled here and every
 * other notification goes to group_; when the window ends, pending boxes are dropped, the timer is
 * stopped and the controller is released.
 */
#include "schedule/SDKSheduleMeetingUIMgr.h"

#include "common/ControlHelpers.h"
#include "common/WindowUtils.h"
#include "schedule/ScheduleErrorText.h"
#include "schedule/ScheduleFormInput.h"

namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 590;

}  // namespace

const wchar_t* SaveButtonText(UILanguage language)
{
    return IsEnglish(language) ? L"Save" : L"保存";
}

// Both language layouts are given, and the controller takes the install settings.
CSDKSheduleMeetingUIMgr::CSDKSheduleMeetingUIMgr(const CInstallSettings& settings)
    : CProgramWindow({IDR_LAYOUT_SCHEDULE_EN, IDR_LAYOUT_SCHEDULE_ZH}, {.ownFrame = false}), group_(settings)
{
}

void CSDKSheduleMeetingUIMgr::InitControls()
{
    // The controller is bound before the frame's own controls are looked up.
    group_.BindControls(manager_, this);
    // If the window cannot be centred for the 380 by 590 client area, no control is looked up and
    // every pointer stays null, so most methods here do nothing.
    if (!CentreWindowForClientSize(m_hWnd, kClientWidth, kClientHeight))
        return;
    schedule_meeting_panel_ = manager_.FindControl(L"schedule_meeting_panel");
    show_schedule_meeting_info_ = manager_.FindControl(L"show_schedule_meeting_info");
    edit_meeting_panel_ = manager_.FindControl(L"edit_meeting_panel");
    tabbtn_schedule_meeting_ = manager_.FindControlOf<DuiLib::COptionUI>(L"tabbtn_schedule_meeting");
    tabbtn_edit_meeting_ = manager_.FindControl(L"tabbtn_edit_meeting");
    btn_schedule_ = manager_.FindControl(L"btn_schedule");
    gif_waiting_ = manager_.FindControlOf<DuiLib::CGifAnimUI>(L"gif_waiting");
    waiting_panel_ = manager_.FindControl(L"waiting_panel");
    btn_close_ = manager_.FindControl(L"btn_close");
    meeting_hours_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"meeting_hours");
    meeting_min_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"meeting_min");
    btn_cancel_ = manager_.FindControl(L"btn_cancel");
    edit_set_meeting_pwd_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"edit_set_meeting_pwd");
    schedule_title_notice_ = manager_.FindControl(L"schedule_title_notice");
    btn_language_interpreter_notice_ = manager_.FindControl(L"btn_language_interpreter_notice");
    btn_enable_waiting_room_ = manager_.FindControl(L"btn_enable_waiting_room");
    // The form is the first page, and the edit tab starts hidden.
    currentPage_ = schedule_meeting_panel_;
    SetVisible(tabbtn_edit_meeting_, false);
}

void CSDKSheduleMeetingUIMgr::SetTitle(const wchar_t* english, const wchar_t* chinese)
{
    // The same text goes to the title label, when there is one, and to the window caption.
    const wchar_t* title = IsEnglish(Language()) ? english : chinese;
    if (schedule_title_notice_)
        schedule_title_notice_->SetText(title);
    SetWindowTextW(m_hWnd, title);
}

void CSDKSheduleMeetingUIMgr::SwitchToPage(unsigned int page)
{
    DuiLib::CControlUI* target = nullptr;
    switch (page) {
    case SchedulePage_NewMeeting:
        // The new-meeting page needs btn_schedule_, which is written to below, so without it the
        // call does nothing.
        target = btn_schedule_ ? schedule_meeting_panel_ : nullptr;
        break;
    case SchedulePage_Form:
        target = schedule_meeting_panel_;
        break;
    case SchedulePage_Invitation:
        target = show_schedule_meeting_info_;
        break;
    case SchedulePage_MeetingList:
        target = edit_meeting_panel_;
        break;
    case SchedulePage_Waiting:
        target = waiting_panel_;
        break;
    default:
        break;
    }
    // An unknown page, or a page or current page that was not found, leaves everything as it is.
    if (!currentPage_ || !target)
        return;
    if (page == SchedulePage_MeetingList)
        SetTitle(L"Schedule Meeting List", L"预定会议列表");
    SetVisible(currentPage_, false);
    target->SetVisible(true);
    // The waiting page takes the place of the page under it, which comes back after it.
    if (page != SchedulePage_Waiting)
        currentPage_ = target;
    // Unlike SchedulePage_Form, which shows the form as it is, the new-meeting page resets the
    // topic and the Save text, selects its tab and retitles the window.
    if (page == SchedulePage_NewMeeting) {
        btn_schedule_->SetText(SaveButtonText(Language()));
        group_.SetDefaultTopic();
        if (tabbtn_schedule_meeting_)
            tabbtn_schedule_meeting_->SetOptionSelected(true);
        SetTitle(L"Schedule Meeting", L"预定会议");
    }
}

void CSDKSheduleMeetingUIMgr::ShowWaiting(bool on, ScheduleRequest request)
{
    if (!waiting_panel_)
        return;
    // Killing first stops an earlier wait's timer from ending this one; arming again restarts the
    // full period, 30000 ms unless SetWaitingTimeout changed it.
    KillTimer(m_hWnd, kWaitingTimerId);
    waiting_ = on;
    if (on) {
        SwitchToPage(SchedulePage_Waiting);
        if (gif_waiting_)
            gif_waiting_->PlayGif();
        // The SDK may never answer: the page must not stay up for ever.
        if (request != ScheduleRequest::None)
            SetTimer(m_hWnd, kWaitingTimerId, waitingTimeoutMs_, nullptr);
        return;
    }
    // The waiting panel is hidden directly and the page it covered, kept in currentPage_, is shown
    // again; for example list, then waiting, then off brings the list back.
    waiting_panel_->SetVisible(false);
    if (gif_waiting_)
        gif_waiting_->StopGif();
    SetVisible(currentPage_, true);
}

// The request may still succeed: its answer is shown whenever it comes.
void CSDKSheduleMeetingUIMgr::OnWaitingTimeout()
{
    ShowWaiting(false);
    ShowNotice(IsEnglish(Language()) ? L"No answer has come yet; the result will be shown when it arrives"
                                     : L"尚未收到结果，收到后将立即显示");
}

void CSDKSheduleMeetingUIMgr::ShowScheduleError(int code)
{
    // The text is looked up by error code and window language, then posted with the product title.
    ShowNotice(GetScheduleErrorText(code, Language()));
}

void CSDKSheduleMeetingUIMgr::ShowNotice(const std::wstring& text)
{
    boxes_.Post(text, ProductTitle(Language()));
}

void CSDKSheduleMeetingUIMgr::ShowMessage(const wchar_t* text)
{
    // A null text is posted as an empty one, with a caption fixed per language rather than the
    // product title.
    boxes_.Post(text ? text : L"", IsEnglish(Language()) ? L"Ostrel·Cloud Meeting" : L"鹭汀·云会议");
}

// A box full to its limit takes no further character, unless the character
// replaces a selection; editing keys and Ctrl shortcuts always pass.
bool CSDKSheduleMeetingUIMgr::RefusesCharacter(wchar_t c) const
{
    // Control characters, such as backspace and Ctrl combinations, and DEL are never refused.
    if (c < 0x20 || c == 0x7F)
        return false;
    struct Box {
        DuiLib::CRichEditUI* edit;
        int limit;
    };
    const Box boxes[] = {
        {meeting_hours_, 2}, {meeting_min_, 2}, {edit_set_meeting_pwd_, static_cast<int>(kPasswordLongest)}};
    // Only the focused box of the three is checked, and the first match decides.
    for (const Box& box : boxes) {
        if (!box.edit || manager_.GetFocus() != box.edit)
            continue;
        int start = 0, end = 0;
        box.edit->GetSel(start, end);
        // Example: the hours box holding "12" with nothing selected gives 2 - 0 >= 2, refused;
        // with both digits selected it gives 2 - 2 = 0, accepted.
        return box.edit->GetTextLength() - (end - start) >= box.limit;
    }
    return false;
}

// What was typed or pasted is filtered once it is in the box, and the box is
// written only when the filter changed something.
void CSDKSheduleMeetingUIMgr::FilterTypedText(DuiLib::CControlUI* box)
{
    // Text changes in any other box are left alone.
    if (!box || (box != meeting_hours_ && box != meeting_min_ && box != edit_set_meeting_pwd_))
        return;
    const std::wstring text = box->GetText();
    std::wstring kept;
    if (box == meeting_hours_)
        kept = FilterDurationText(text, kHoursLimit);
    else if (box == meeting_min_)
        kept = FilterDurationText(text, kMinutesLimit);
    else
        kept = FilterPasswordText(text);
    // A box whose text is already valid is not written.
    if (kept != text)
        box->SetText(kept);
}

void CSDKSheduleMeetingUIMgr::OnWindowEnd()
{
    // What waits would speak for a window that is gone.
    boxes_.DropWaiting();
    // Killing the timer keeps a timeout from firing after the window ends.
    KillTimer(m_hWnd, kWaitingTimerId);
    group_.ReleaseGroup();
}

bool CSDKSheduleMeetingUIMgr::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_CHAR:
        // Returning true with result 1 swallows the refused character, so the box never gets it.
        if (!RefusesCharacter(static_cast<wchar_t>(wParam)))
            return false;
        result = 1;
        return true;
    case WM_MOUSELEAVE:
        // The pop-up is hidden but the message still goes on to default handling.
        group_.HideInterpretationPopup();
        return false;
    case ScheduleListRefusedMessage:
        group_.ShowListRefusal();
        result = 0;
        return true;
    case ScheduleInvitationFailedMessage:
        ShowMessage(IsEnglish(Language()) ? L"The meeting invitation cannot be shown" : L"无法显示会议邀请");
        result = 0;
        return true;
    case WM_TIMER:
        // Timers other than the waiting one are left to other handlers.
        if (wParam != kWaitingTimerId)
            return false;
        OnWaitingTimeout();
        result = 0;
        return true;
    default:
        return false;
    }
}

void CSDKSheduleMeetingUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    // Text changes are filtered here and never reach the controller.
    if (msg.type == L"textchanged") {
        FilterTypedText(msg.sender);
        return;
    }
    // Mouse-enter and value-changed notifications are dropped and not forwarded.
    if (msg.type == L"mouseenter" || msg.type == L"valuechanged")
        return;
    if (msg.type == L"click" && msg.sender) {
        // The pointer test on tabbtn_edit_meeting_ keeps a null sender from matching a control
        // that was not found.
        if (msg.sender == tabbtn_schedule_meeting_ || (msg.sender == tabbtn_edit_meeting_ && tabbtn_edit_meeting_)) {
            // Leaving edit mode by a tab only warns: the page still switches and edit mode is
            // cleared.
            if (group_.IsEditMode())
                ShowScheduleError(ScheduleError_LeaveEditWithoutSaving);
            SwitchToPage(msg.sender == tabbtn_edit_meeting_ ? SchedulePage_MeetingList : SchedulePage_NewMeeting);
            group_.SetEditMode(false);
            return;
        }
        if (msg.sender == btn_close_ && btn_close_) {
            SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
            return;
        }
        if (msg.sender == btn_cancel_ && btn_cancel_) {
            // Cancel returns to the list and leaves edit mode.
            SwitchToPage(SchedulePage_MeetingList);
            group_.SetEditMode(false);
            return;
        }
    }
    // Clicks not handled above, and all other notifications, go to the controller.
    group_.HandleNotification(msg);
}
