#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

// The small dark notice beside the cursor when the user clicks the
// information icon next to "Language Interpretation": whom to call when the
// function does not show in the meeting.
class CLanguageInterpretationMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    // The schedule window's manager is not kept.
    explicit CLanguageInterpretationMgr(DuiLib::WindowUiManager& scheduleManager,
                                        const CInstallSettings& settings = CInstallSettings::Get());

    const wchar_t* WindowClassName() const override { return kPopupWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification&) override {}
    void InitControls();

private:
    void OnLayoutBuilt() override { InitControls(); }

    const CInstallSettings& settings_;
};

// The notice's line with the support telephone number.
std::wstring InterpretationContactText(UILanguage language, const std::wstring& phone);
