#pragma once
// Buttons with a selected state: Option (a tab or radio button; selecting one
// of a group clears the others) and CheckBox (toggles; grouped boxes behave
// like options).

#include <string>
#include <string_view>

#include "duilib/Controls.h"

namespace DuiLib {

class COptionUI : public CButtonUI {
public:
    COptionUI();
    ~COptionUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Options of one group in one window are exclusive.
    const std::wstring& GetGroup() const { return m_group; }
    void SetGroup(std::wstring_view group);
    bool IsSelected() const { return m_selected; }
    // Selecting clears the other options of the group; each option whose
    // state changes sends "selectchanged" when notify is true.
    void SetOptionSelected(bool selected, bool notify = true);

    // A click sends "click" first, then changes the state: a grouped option
    // becomes selected (and stays so when it already was), an option without
    // a group toggles.
    bool Activate() override;

    void SetSelectedImage(std::wstring_view image);
    void SetSelectedHotImage(std::wstring_view image);
    void SetSelectedForeImage(std::wstring_view image);
    void SetSelectedTextColor(DWORD argb);
    void SetSelectedBkColor(DWORD argb);

    void SetManager(WindowUiManager* manager, CControlUI* parent, bool init = true) override;
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void PaintBkColor(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintForeImage(HDC hdc) override;
    void PaintText(HDC hdc) override;

protected:
    // Changes the state without touching the group.
    bool ChangeState(bool selected, bool notify);

    std::wstring m_group;
    bool m_selected = false;
    std::wstring m_selectedImage;
    std::wstring m_selectedHotImage;
    std::wstring m_selectedForeImage;
    DWORD m_selectedTextColor = 0;
    DWORD m_selectedBkColor = 0;

private:
    void JoinGroup();
    void LeaveGroup();
    WindowUiManager* m_groupManager = nullptr;  // where the option is listed in its group
};

class CCheckBoxUI : public COptionUI {
public:
    CCheckBoxUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The state before a click handler's toggle: "click" arrives first.
    bool IsCheckBoxChecked() const { return IsSelected(); }
    void SetCheckBoxChecked(bool checked, bool notify = true) { SetOptionSelected(checked, notify); }

    // Without state images a box with a tick is drawn left of the text.
    void PaintStatusImage(HDC hdc) override;
    void PaintText(HDC hdc) override;

private:
    bool DrawsOwnBox() const;
    RECT BoxRect() const;
};

}  // namespace DuiLib
