/*
 * Runs the viewer's options window over a share render that it does not own. Its buttons ask the
 * SDK's remote controller for control of the render's viewed user or give that control up, and
 * toggle an annotation bar kept in a WindowSlot. A failure posts a notice with its result code.
 * Closing the window hides it instead of destroying it.
 */
#include "meeting/share/ViewOptionsWindow.h"

#include "meeting/share/ShareNotices.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"text_title", L"View Options", L"查看选项"},
    {L"btn_request_remote_control", L"Request Remote Control", L"请求远程控制"},
    {L"btn_giveup_remote_control", L"Give Up Remote Control", L"放弃远程控制"},
    {L"btn_annotate", L"Annotate", L"批注"},
};

}  // namespace

ViewOptionsWindow::ViewOptionsWindow(ShareRender* render, CSDKDemoAppEvent* app)
    : CProgramWindow({IDR_LAYOUT_VIEW_OPTIONS, IDR_LAYOUT_VIEW_OPTIONS}, {.ownFrame = true}), render_(render)
{
    SetApp(app);
}

void ViewOptionsWindow::OnWindowEnd()
{
    // The annotation bar is dropped when this window ends.
    annotateBar_.Drop();
}

void ViewOptionsWindow::ForgetAnnotationObjects()
{
    // When no bar is open there is nothing to forget.
    if (annotateBar_)
        annotateBar_->ForgetAnnotationObject();
}

void ViewOptionsWindow::OnLayoutBuilt()
{
    btn_request_remote_control_ = manager_.FindControl(L"btn_request_remote_control");
    btn_giveup_remote_control_ = manager_.FindControl(L"btn_giveup_remote_control");
    btn_annotate_ = manager_.FindControl(L"btn_annotate");
    const bool english = IsEnglish(Language());
    for (const auto& text : kTexts) {
        if (DuiLib::CControlUI* control = manager_.FindControl(text.name))
            control->SetText(english ? text.english : text.chinese);
    }
    // At the screen's top-left corner, hidden until its creator shows it.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

unsigned int ViewOptionsWindow::ViewedUser() const
{
    // With no render the viewed user is 0, and that 0 is still passed to the remote controller.
    return render_ ? render_->GetViewedUser() : 0;
}

void ViewOptionsWindow::ToggleAnnotateBar()
{
    ::ToggleAnnotateBar(annotateBar_, m_hWnd, render_, app_);
}

void ViewOptionsWindow::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click")
        return;
    IMeetingRemoteController* remote = SDKInterfaceWrap::GetInst().GetMeetingRemoteController();
    const UILanguage language = Language();
    if (msg.sender == btn_request_remote_control_) {
        // Any nonzero result counts as a failure and is posted with its code. That includes the
        // missing-object code used when there is no remote controller.
        if (const SDKResult result = remote ? remote->RequestControl(ViewedUser()) : SDKERR_HOST_OBJECT_MISSING)
            PostShareFailure(ShareNotice_RequestControlFailed, language, result);
    } else if (msg.sender == btn_giveup_remote_control_) {
        if (const SDKResult result = remote ? remote->GiveUpControl(ViewedUser()) : SDKERR_HOST_OBJECT_MISSING)
            PostShareFailure(ShareNotice_GiveUpControlFailed, language, result);
    } else if (msg.sender == btn_annotate_) {
        ToggleAnnotateBar();
    }
}

bool ViewOptionsWindow::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message != WM_CLOSE)
        return false;
    // The window is hidden, not destroyed, and returning true keeps the default handling out, so
    // the window can be shown again.
    ShowWindow(m_hWnd, SW_HIDE);
    result = 0;
    return true;
}
