#include "login/LanguageChangeNoticeUI.h"

#include "common/ToolkitWindow.h"

namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 253;

}  // namespace

UINT LanguageChangeNoticeUI::GetLayoutResourceId() const
{
    return app_ && app_->GetLanguageID() == UILanguage_English ? 164 : 163;
}

LRESULT LanguageChangeNoticeUI::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT result = 0; AnswerOwnFrameMessage(m_hWnd, message, wParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        BuildWindowLayout(manager_, m_hWnd, GetLayoutResourceId(), this);
        InitControls();
        return 0;
    case WM_CLOSE:
        // The window goes, so the modal loop that runs it ends: a notice left
        // hidden would keep its loop running under the rest of the program,
        // where the meeting caption timer's ticks are lost.
        ShowWindow(m_hWnd, SW_HIDE);
        DestroyWindow(m_hWnd);
        return 0;
    default:
        break;
    }
    return PassToManager(*this, manager_, message, wParam, lParam);
}

void LanguageChangeNoticeUI::InitControls()
{
    SetWindowPos(m_hWnd, HWND_TOPMOST, GetSystemMetrics(SM_CXSCREEN) / 2 - 225, GetSystemMetrics(SM_CYSCREEN) / 2 - 150,
                 kWidth, kHeight, SWP_SHOWWINDOW);
    btn_cancel_ = manager_.FindControl(L"btn_cancel");
    btn_ok_ = manager_.FindControl(L"btn_ok");
    // No taskbar button: the creator never sets the bit, so toggling sets it.
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) ^ WS_EX_TOOLWINDOW);
}

void LanguageChangeNoticeUI::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    if (msg.sender == btn_cancel_)
        Close(1);
    else if (msg.sender == btn_ok_)
        OnOk();
}

void LanguageChangeNoticeUI::OnOk()
{
    Close(1);
    if (!app_ || chosen_ == app_->GetLanguageID())
        return;
    if (notifyWindow_)
        PostMessageW(notifyWindow_, LanguageRestartMessage, 0, 0);
    app_->SetLanguageID(chosen_ == UILanguage_English ? L"2" : L"1");
}
