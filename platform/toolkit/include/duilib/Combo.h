#pragma once
// A drop-down list: the Combo shows the selected item's text; its items
// (ListLabelElement, written inside the Combo tag or added in code) drop down
// in a pop-up window of their own.

#include <memory>
#include <string>
#include <string_view>

#include "duilib/List.h"

namespace DuiLib {

class ComboDropWindow;

class CComboUI : public CContainerUI, public IListOwnerUI {
public:
    CComboUI();
    ~CComboUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    UINT GetControlFlags() const override;

    // The items, owned. Adding and removing sends no notification; an item
    // marked selected becomes the selection.
    bool RemoveAt(int index) override;
    void RemoveAll() override;

    ListInfo& GetListInfo() override { return m_info; }
    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index, bool takeFocus = false, bool notify = true) override;

    // The selected item's text, or the text last set in code after the selection.
    std::wstring GetText() const override;
    // Shows this text (SetText("") empties the box) until the next selection.
    void SetText(std::wstring_view text) override;

    // Visibility as the window's page logic sees it: while false the drop-down stays closed.
    void SetInternVisible(bool visible);
    bool IsInternVisible() const { return m_internVisible; }

    // Width and height of the drop-down (width 0: the combo's width).
    SIZE GetDropBoxSize() const { return m_dropBox; }
    void SetDropBoxSize(SIZE size) { m_dropBox = size; }
    bool ShowDropDown();
    void CloseDropDown();
    // The pop-up while it is open, else null.
    HWND GetDropDownWindow() const;

    void SetTextPadding(RECT padding);
    void SetNormalImage(std::wstring_view image);
    void SetHotImage(std::wstring_view image);
    void SetPushedImage(std::wstring_view image);
    void SetDisabledImage(std::wstring_view image);

    void SetVisible(bool visible = true) override;
    void SetEnabled(bool enabled = true) override;
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void HandleEvent(UiEvent& event) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintText(HDC hdc) override;
    CControlUI* FindControlAt(POINT pt) override;

protected:
    bool InsertAt(CControlUI* control, int index) override;
    SIZE LayoutChildren(RECT inner, SIZE scrollPos) override;

private:
    friend class ComboDropWindow;
    // A row of the drop-down was chosen.
    void OnDropChoice(int index);
    void OnDropClosed();
    bool DrawsOwnArrow() const;

    ListInfo m_info;
    int m_curSel = -1;
    std::wstring m_shownText;  // set in code after the selection
    bool m_textFromCode = false;
    bool m_internVisible = true;
    bool m_hot = false;
    bool m_dropped = false;
    SIZE m_dropBox{0, 150};
    RECT m_textPadding{6, 0, 6, 0};
    int m_font = -1;
    DWORD m_textColor = 0;
    DWORD m_disabledTextColor = 0;
    std::wstring m_normalImage;
    std::wstring m_hotImage;
    std::wstring m_pushedImage;
    std::wstring m_disabledImage;
    std::unique_ptr<ComboDropWindow> m_drop;
};

}  // namespace DuiLib
