#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

// Asks whether the program may restart in the other language. OK stores the
// language for the next start and, once it is stored, tells the notify window
// (the login window) to end the program, or else that it could not be stored;
// Cancel changes nothing. The login window runs it modally.
class LanguageChangeNoticeUI : public CProgramWindow<CSDKDemoAppEvent> {
public:
    LanguageChangeNoticeUI()
        : CProgramWindow({IDR_LAYOUT_LANGUAGE_NOTICE_EN, IDR_LAYOUT_LANGUAGE_NOTICE_ZH}, {.ownFrame = true})
    {
    }

    const wchar_t* WindowClassName() const override { return kPopupWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SetChosenLanguage(UILanguage language) { chosen_ = language; }
    void SetNotifyWindow(HWND window) { notifyWindow_ = window; }
    UILanguage GetChosenLanguage() const { return chosen_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOk();

    DuiLib::CControlUI* btn_ok_ = nullptr;
    DuiLib::CControlUI* btn_cancel_ = nullptr;
    UILanguage chosen_ = UILanguage_Chinese;
    HWND notifyWindow_ = nullptr;
};

// Shown when the chosen language could not be written (a read-only or locked
// configuration file, a folder that cannot be made), naming the file; the
// program then keeps running.
std::wstring LanguageNotSavedText(UILanguage language, const std::wstring& file);
