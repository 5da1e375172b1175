#pragma once
// Lists: a List holds a header (ListHeader with ListHeaderItem columns) and a
// scrolling body of rows. Rows are ListLabelElement (one text),
// ListTextElement (a text per column) and ListContainerElement (a row that is
// a container of controls). Combos use the same label rows and item looks.

#include <string>
#include <string_view>
#include <vector>

#include "duilib/Container.h"
#include "duilib/Controls.h"

namespace DuiLib {

// How the rows of a list or combo look: the item* attributes.
struct ListInfo {
    int font = -1;
    UINT textStyle = DT_VCENTER | DT_SINGLELINE | DT_LEFT | DT_END_ELLIPSIS;
    RECT textPadding{4, 0, 4, 0};
    DWORD textColor = 0;
    DWORD bkColor = 0;
    DWORD hotTextColor = 0;
    DWORD hotBkColor = 0xFFE9F5FF;
    DWORD selectedTextColor = 0;
    DWORD selectedBkColor = 0xFFC1E3FF;
    DWORD disabledTextColor = 0;
    DWORD disabledBkColor = 0;
    DWORD lineColor = 0;  // a line under each row
    bool showHtml = false;
    // Left and right of each column in client coordinates (scrolling included).
    std::vector<std::pair<int, int>> columns;

    // Reads one item* attribute; false for any other name.
    bool SetAttribute(std::wstring_view name, std::wstring_view value);
};

// The list or combo that rows belong to.
class IListOwnerUI {
public:
    virtual ListInfo& GetListInfo() = 0;
    virtual int GetCurSel() const = 0;
    // Out of range: nothing happens and nothing is sent (false). Selecting the
    // selected row again changes nothing. "itemselect" is delivered before
    // the call returns when notify is true.
    virtual bool SelectItem(int index, bool takeFocus = false, bool notify = true) = 0;

protected:
    ~IListOwnerUI() = default;
};

// What a row is to its owner: position, selection, owner.
class IListItemUI {
public:
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual IListOwnerUI* GetOwner() const = 0;
    virtual void SetOwner(IListOwnerUI* owner) = 0;
    virtual bool IsSelected() const = 0;
    // Only the row's state; the owner keeps its own index (SelectItem).
    virtual void SetSelectedState(bool selected) = 0;

protected:
    ~IListItemUI() = default;
};

// The row of a list holding a control, or null.
IListItemUI* AsListItem(CControlUI* control);

// State and mouse handling that every kind of row shares.
class ListItemCore : public IListItemUI {
public:
    int GetIndex() const override { return m_index; }
    void SetIndex(int index) override { m_index = index; }
    IListOwnerUI* GetOwner() const override { return m_owner; }
    void SetOwner(IListOwnerUI* owner) override { m_owner = owner; }
    bool IsSelected() const override { return m_selected; }

protected:
    // "selected": selects the row in its owner, or marks it until it joins one.
    bool ReadSelectedAttribute(std::wstring_view name, std::wstring_view value);
    // A press selects the row; a release over it sends "itemclick", a
    // double-click "itemactivate", a right press selects the row. True when used.
    bool HandleRowEvent(CControlUI& row, UiEvent& event);
    // The background and text colours for the row's state.
    DWORD StateBkColor(const CControlUI& row, bool hot) const;
    DWORD StateTextColor(const CControlUI& row, bool hot) const;
    ListInfo* Info() const { return m_owner ? &m_owner->GetListInfo() : nullptr; }

    IListOwnerUI* m_owner = nullptr;
    int m_index = -1;
    bool m_selected = false;
    bool m_pressed = false;
};

class CListLabelElementUI : public CControlUI, public ListItemCore {
public:
    CListLabelElementUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void SetSelectedState(bool selected) override;
    // "selected" in a layout selects the row once it joins its list or combo.
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    SIZE EstimateSize(SIZE available) override;
    void HandleEvent(UiEvent& event) override;
    void PaintBkColor(HDC hdc) override;
    void PaintText(HDC hdc) override;

protected:
    bool IsHot() const;
    void DrawItemText(HDC hdc, RECT rc, std::wstring_view text);
    bool m_hot = false;
};

class CListTextElementUI : public CListLabelElementUI {
public:
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Column 0 is the row's text.
    std::wstring GetText() const override;
    void SetText(std::wstring_view text) override;
    std::wstring GetText(int column) const;
    void SetText(int column, std::wstring_view text);

    void PaintText(HDC hdc) override;

private:
    std::vector<std::wstring> m_columns;
};

class CListContainerElementUI : public CContainerUI, public ListItemCore {
public:
    CListContainerElementUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void SetSelectedState(bool selected) override;
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void HandleEvent(UiEvent& event) override;
    void PaintBkColor(HDC hdc) override;

private:
    bool IsHot() const;
};

class CListHeaderItemUI : public CLabelUI {
public:
    CListHeaderItemUI();
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void PaintBorder(HDC hdc) override;

private:
    DWORD m_sepColor = 0xFFDADDE1;
};

class CListHeaderUI : public CHorizontalLayoutUI {
public:
    CListHeaderUI();
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    // The sum of the columns' fixed widths.
    int GetColumnsWidth() const;
};

class CListUI;

// The rows' container: scrolls, and is as wide as the columns when they are wider.
class CListBodyUI : public CVerticalLayoutUI {
public:
    explicit CListBodyUI(CListUI& owner);
    const wchar_t* GetClass() const override;
    void SetScrollPos(SIZE pos) override;

protected:
    SIZE LayoutChildren(RECT inner, SIZE scrollPos) override;

private:
    friend class CListUI;  // the list's rows are the body's children
    CListUI& m_owner;
};

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
public:
    CListUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    UINT GetControlFlags() const override;

    CListHeaderUI* GetHeader() const { return m_header; }
    CListBodyUI* GetList() const { return m_body; }

    // The rows (the header is not one). Rows are owned: removing one deletes it.
    // None of these sends a notification.
    int GetCount() const override;
    CControlUI* GetItemAt(int index) const override;
    int GetItemIndex(const CControlUI* control) const override;
    bool Remove(CControlUI* control) override;
    bool RemoveAt(int index) override;
    // The list stays scrolled where it was, as far as the rows added before
    // the next layout reach: rows replaced in one go do not send it to the top.
    void RemoveAll() override;

    ListInfo& GetListInfo() override { return m_info; }
    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index, bool takeFocus = false, bool notify = true) override;
    // Scrolls the row into view.
    void EnsureVisible(int index);

    void SetScrollPos(SIZE pos) override;
    SIZE GetScrollPos() const;
    SIZE GetScrollRange() const;

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void HandleEvent(UiEvent& event) override;

protected:
    bool InsertAt(CControlUI* control, int index) override;
    SIZE LayoutChildren(RECT inner, SIZE scrollPos) override;

private:
    friend class CListBodyUI;
    bool HeaderShown() const;
    // Places the header over the body's horizontal scrolling and updates the columns.
    void PlaceHeader();

    CListHeaderUI* m_header = nullptr;  // child 0, owned as a child
    CListBodyUI* m_body = nullptr;      // child 1, owned as a child
    ListInfo m_info;
    int m_curSel = -1;
    int m_pendingVisible = -1;
    // The scroll position RemoveAll keeps for the next layout; cy -1: none.
    SIZE m_keptScroll{0, -1};
};

}  // namespace DuiLib
