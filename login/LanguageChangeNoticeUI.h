#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"

// Asks whether the program may restart in the other language. OK stores the
// language for the next start and tells the notify window (the login window)
// to end the program; Cancel changes nothing. The login window runs it modally.
class LanguageChangeNoticeUI : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    const wchar_t* WindowClassName() const override { return L"Ostrel"; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void HandleNotification(DuiLib::UiNotification& msg) override;
    UINT GetLayoutResourceId() const;

    void SetApp(CSDKDemoAppEvent* app) { app_ = app; }
    void SetChosenLanguage(UILanguage language) { chosen_ = language; }
    void SetNotifyWindow(HWND window) { notifyWindow_ = window; }
    UILanguage GetChosenLanguage() const { return chosen_; }
    DuiLib::WindowUiManager& GetManager() { return manager_; }

private:
    void InitControls();
    void OnOk();

    DuiLib::WindowUiManager manager_;
    DuiLib::CControlUI* btn_ok_ = nullptr;
    DuiLib::CControlUI* btn_cancel_ = nullptr;
    UILanguage chosen_ = UILanguage_Chinese;
    CSDKDemoAppEvent* app_ = nullptr;
    HWND notifyWindow_ = nullptr;
};
