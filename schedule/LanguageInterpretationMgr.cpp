/*
 * Fills the language interpretation notice's contact line with the support phone number and places
 * the notice beside the cursor.
 */
#include "schedule/LanguageInterpretationMgr.h"

CLanguageInterpretationMgr::CLanguageInterpretationMgr(DuiLib::WindowUiManager&, const CInstallSettings& settings)
    : CProgramWindow({IDR_LAYOUT_INTERPRETATION_NOTICE_EN, IDR_LAYOUT_INTERPRETATION_NOTICE_ZH}, {.ownFrame = true}),
      settings_(settings)
{
}

std::wstring InterpretationContactText(UILanguage language, const std::wstring& phone)
{
    if (IsEnglish(language))
        return L"please contact " + phone + L" to activate it.";
    return L"功能入口，请联系" + phone;
}

void CLanguageInterpretationMgr::InitControls()
{
    if (DuiLib::CControlUI* contact = manager_.FindControl(L"notice_contact"))
        contact->SetText(InterpretationContactText(Language(), settings_.SupportPhone()));
    POINT cursor{};
    GetCursorPos(&cursor);
    // The notice is 250 wide in English and 220 otherwise, 66 high, with its corner 10 pixels
    // right of and 32 above the cursor: a cursor at (500, 400) gives an English notice starting at
    // (510, 368).
    const int width = IsEnglish(Language()) ? 250 : 220;
    SetWindowPos(m_hWnd, nullptr, cursor.x + 10, cursor.y - 32, width, 66, SWP_SHOWWINDOW | SWP_NOZORDER);
}
