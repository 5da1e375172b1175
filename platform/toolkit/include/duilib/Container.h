#pragma once
// Containers and the layouts: Container (children fill the inner rectangle),
// VerticalLayout, HorizontalLayout, TabLayout (one child shown) and
// ChildLayout (its children come from another layout resource), with inset,
// child padding, child alignment and scrolling.

#include <memory>
#include <vector>

#include "duilib/Control.h"
#include "duilib/ScrollBar.h"

namespace DuiLib {

enum class ChildAlign { Start, Center, End };

class CContainerUI : public CControlUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Children, owned: removing one deletes it, and the container deletes
    // them all at the end.
    // A container whose items live deeper (a list's rows) answers for them;
    // GetChildCount and GetChildAt always give the direct children.
    virtual int GetCount() const { return static_cast<int>(m_items.size()); }
    virtual CControlUI* GetItemAt(int index) const;
    virtual int GetItemIndex(const CControlUI* control) const;
    // Adds the control and answers it, now owned by the container; a refused
    // control (say, an index out of range) is freed and null answered, so no
    // caller is left with a control to clean up.
    template <class T>
    T* Add(std::unique_ptr<T> control)
    {
        return AddAt(std::move(control), GetCount());
    }
    template <class T>
    T* AddAt(std::unique_ptr<T> control, int index)
    {
        T* added = control.get();
        if (!added || !InsertAt(added, index))
            return nullptr;
        control.release();
        return added;
    }
    virtual bool Remove(CControlUI* control);
    virtual bool RemoveAt(int index);
    virtual void RemoveAll();
    int GetChildCount() const override { return CContainerUI::GetCount(); }
    CControlUI* GetChildAt(int index) const override { return CContainerUI::GetItemAt(index); }
    // A control of that name among the descendants (first in tree order), or null.
    CControlUI* FindSubControl(std::wstring_view name) const;

    RECT GetInset() const { return m_inset; }
    void SetInset(RECT inset);
    int GetChildPadding() const { return m_childPadding; }
    void SetChildPadding(int padding);
    ChildAlign GetChildAlign() const { return m_childAlign; }
    void SetChildAlign(ChildAlign align);
    ChildAlign GetChildVAlign() const { return m_childVAlign; }
    void SetChildVAlign(ChildAlign align);
    bool IsMouseChildEnabled() const { return m_mouseChildEnabled; }
    void SetMouseChildEnabled(bool enabled) { m_mouseChildEnabled = enabled; }

    // Scrolling: with a scroll bar enabled, content larger than the inner
    // rectangle scrolls; the bar shows only while it is needed.
    void EnableScrollBar(bool vertical, bool horizontal = false);
    CScrollBarUI* GetVerticalScrollBar() const { return m_vScroll.get(); }
    CScrollBarUI* GetHorizontalScrollBar() const { return m_hScroll.get(); }
    SIZE GetScrollPos() const;
    SIZE GetScrollRange() const;
    virtual void SetScrollPos(SIZE pos);
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    void ScrollToTop();
    void ScrollToBottom();

    void SetPos(RECT rc, bool needInvalidate = true) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void SetManager(WindowUiManager* manager, CControlUI* parent, bool init = true) override;
    CControlUI* FindControlAt(POINT pt) override;
    void HandleEvent(UiEvent& event) override;

protected:
    // Takes the control as a child at index, or refuses it (false) and leaves
    // it to the caller; the containers that place children their own way
    // (a list's rows, a combo's items, a tab's shown page) hook in here.
    virtual bool InsertAt(CControlUI* control, int index);
    void DoInit() override;
    // The rectangle children live in: the control's rectangle without inset
    // and the visible scroll bars.
    RECT GetInnerRect() const;
    // Places the children in inner (scrolled by scrollPos); returns the size
    // the content needs.
    virtual SIZE LayoutChildren(RECT inner, SIZE scrollPos);
    void PlaceFloat(CControlUI* control);
    // Children one after the other (vertical: top to bottom), sharing the
    // room left by fixed sizes among the flexible ones.
    SIZE LayoutAsBox(RECT inner, SIZE scroll, bool vertical, ChildAlign mainAlign, ChildAlign crossAlign);
    // Lays out, showing a scroll bar when the content does not fit.
    void ArrangeChildren();
    void UpdateScrollBars(SIZE needed, RECT inner);
    void PaintChildren(HDC hdc, const RECT& rcPaint);

    std::vector<CControlUI*> m_items;
    RECT m_inset{};
    int m_childPadding = 0;
    ChildAlign m_childAlign = ChildAlign::Start;
    ChildAlign m_childVAlign = ChildAlign::Start;
    bool m_mouseChildEnabled = true;
    std::unique_ptr<CScrollBarUI> m_vScroll;
    std::unique_ptr<CScrollBarUI> m_hScroll;
    std::wstring m_vScrollStyle;
    std::wstring m_hScrollStyle;
    SIZE m_scrollLine{0, 20};
};

class CVerticalLayoutUI : public CContainerUI {
public:
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

protected:
    SIZE LayoutChildren(RECT inner, SIZE scrollPos) override;
};

class CHorizontalLayoutUI : public CContainerUI {
public:
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

protected:
    SIZE LayoutChildren(RECT inner, SIZE scrollPos) override;
};

class CTabLayoutUI : public CContainerUI {
public:
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    int GetCurSel() const { return m_selected; }
    // Shows the child at index and hides the others; false when out of range.
    bool SelectItem(int index);
    bool SelectItem(CControlUI* control);

    bool Remove(CControlUI* control) override;
    void RemoveAll() override;
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;

protected:
    bool InsertAt(CControlUI* control, int index) override;

private:
    void ShowSelected();
    int m_selected = 0;
};

class CChildLayoutUI : public CContainerUI {
public:
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The layout resource (numeric id, type "xml") whose root becomes the
    // only child, built when the control joins a window.
    void SetChildLayoutResource(UINT resourceId);
    UINT GetChildLayoutResource() const { return m_resourceId; }
    void SetAttribute(std::wstring_view name, std::wstring_view value) override;

protected:
    void DoInit() override;

private:
    UINT m_resourceId = 0;
};

}  // namespace DuiLib
