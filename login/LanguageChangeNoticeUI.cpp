#include "login/LanguageChangeNoticeUI.h"

namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 253;

}  // namespace

bool LanguageChangeNoticeUI::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message != WM_CLOSE)
        return false;
    // The window goes, so the modal loop that runs it ends: a notice left
    // hidden would keep its loop running under the rest of the program,
    // where the meeting caption timer's ticks are lost.
    ShowWindow(m_hWnd, SW_HIDE);
    DestroyWindow(m_hWnd);
    result = 0;
    return true;
}

void LanguageChangeNoticeUI::OnLayoutBuilt()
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
    // Written first: the program ends only when the next start will find the
    // new language, otherwise the user would restart into the old one.
    // The notice, topmost and going, cannot own the box that says why not:
    // the notify window does, once the notice has gone.
    const bool stored = app_->SetLanguageID(IsEnglish(chosen_) ? L"2" : L"1");
    if (notifyWindow_)
        PostMessageW(notifyWindow_, stored ? LanguageRestartMessage : LanguageNotSavedMessage, 0, 0);
}

std::wstring LanguageNotSavedText(UILanguage language, const std::wstring& file)
{
    return IsEnglish(language) ? L"The language could not be saved in the file:\n" + file +
                                     L"\nThe program keeps running in the current language."
                               : L"无法将语言设置保存到文件：\n" + file + L"\n程序将继续以当前语言运行。";
}
