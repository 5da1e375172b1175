#pragma once
// The plain controls: Label, Text (a label that wraps), Button and Progress.

#include "duilib/Control.h"

namespace DuiLib {

class CLabelUI : public CControlUI {
public:
    CLabelUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Font id of the window (-1: the default font).
    int GetFont() const { return m_font; }
    void SetFont(int font);
    // DT_* flags: DT_LEFT/DT_CENTER/DT_RIGHT, DT_TOP/DT_VCENTER/DT_BOTTOM,
    // DT_SINGLELINE or DT_WORDBREAK, DT_END_ELLIPSIS.
    UINT GetTextStyle() const { return m_textStyle; }
    void SetTextStyle(UINT style);
    DWORD GetTextColor() const { return m_textColor; }
    void SetTextColor(DWORD argb);
    DWORD GetDisabledTextColor() const { return m_disabledTextColor; }
    void SetDisabledTextColor(DWORD argb);
    RECT GetTextPadding() const { return m_textPadding; }
    void SetTextPadding(RECT padding);
    bool IsShowHtml() const { return m_showHtml; }
    void SetShowHtml(bool showHtml);
    // Width of the text in the label's font and style, in pixels.
    int MeasureTextWidth() const;

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void PaintText(HDC hdc) override;

protected:
    // Draws text with the label's font, style and padding in the colour given.
    void DrawLabelText(HDC hdc, DWORD argb);

    int m_font = -1;
    UINT m_textStyle = DT_VCENTER | DT_SINGLELINE;
    DWORD m_textColor = 0;
    DWORD m_disabledTextColor = 0;
    RECT m_textPadding{};
    bool m_showHtml = false;
};

class CTextUI : public CLabelUI {
public:
    CTextUI();
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

// Visual state of a button-like control.
inline constexpr UINT UISTATE_HOT = 0x01;
inline constexpr UINT UISTATE_PUSHED = 0x02;
inline constexpr UINT UISTATE_FOCUSED = 0x04;
inline constexpr UINT UISTATE_DISABLED = 0x08;
inline constexpr UINT UISTATE_SELECTED = 0x10;  // for option-like controls built on the button

class CButtonUI : public CLabelUI {
public:
    CButtonUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    UINT GetControlFlags() const override;

    UINT GetButtonState() const;

    void SetNormalImage(std::wstring_view image);
    void SetHotImage(std::wstring_view image);
    void SetPushedImage(std::wstring_view image);
    void SetFocusedImage(std::wstring_view image);
    void SetDisabledImage(std::wstring_view image);
    void SetHotForeImage(std::wstring_view image);
    void SetPushedForeImage(std::wstring_view image);
    const std::wstring& GetNormalImage() const { return m_normalImage; }
    const std::wstring& GetHotImage() const { return m_hotImage; }
    const std::wstring& GetPushedImage() const { return m_pushedImage; }
    const std::wstring& GetHotForeImage() const { return m_hotForeImage; }

    void SetHotBkColor(DWORD argb);
    void SetPushedBkColor(DWORD argb);
    void SetFocusedBkColor(DWORD argb);
    void SetDisabledBkColor(DWORD argb);
    void SetHotTextColor(DWORD argb);
    void SetPushedTextColor(DWORD argb);
    void SetFocusedTextColor(DWORD argb);

    // Sends "click" when enabled and visible.
    bool Activate() override;

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void HandleEvent(UiEvent& event) override;
    void PaintBkColor(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintForeImage(HDC hdc) override;
    void PaintText(HDC hdc) override;

protected:
    bool m_hot = false;
    bool m_pushed = false;     // the left button went down on the control
    bool m_pressedIn = false;  // ... and the cursor is still over it

    std::wstring m_normalImage;
    std::wstring m_hotImage;
    std::wstring m_pushedImage;
    std::wstring m_focusedImage;
    std::wstring m_disabledImage;
    std::wstring m_hotForeImage;
    std::wstring m_pushedForeImage;
    DWORD m_hotBkColor = 0;
    DWORD m_pushedBkColor = 0;
    DWORD m_focusedBkColor = 0;
    DWORD m_disabledBkColor = 0;
    DWORD m_hotTextColor = 0;
    DWORD m_pushedTextColor = 0;
    DWORD m_focusedTextColor = 0;
};

class CProgressUI : public CLabelUI {
public:
    CProgressUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal);
    int GetMinValue() const { return m_min; }
    void SetMinValue(int min);
    int GetMaxValue() const { return m_max; }
    void SetMaxValue(int max);
    int GetValue() const { return m_value; }
    // Any value: the bar keeps it within [min, max].
    void SetValue(long long value);
    // Fill colour of the done part when there is no fore image (green by default,
    // on a light grey background).
    void SetForeColor(DWORD argb);

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void PaintForeImage(HDC hdc) override;

protected:
    RECT DonePart() const;
    bool m_horizontal = true;
    bool m_stretchFore = false;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    // A level bar's look until a layout gives its own colours or images.
    DWORD m_foreColor = 0xFF46B450;
};

}  // namespace DuiLib
