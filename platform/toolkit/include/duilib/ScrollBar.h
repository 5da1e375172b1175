#pragma once
// A scroll bar: a rail and a thumb that can be dragged; clicks on the rail
// page. A container owns one per direction; the bar moves its owner.

#include <functional>

#include "duilib/Control.h"

namespace DuiLib {

class CScrollBarUI : public CControlUI {
public:
    CScrollBarUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    UINT GetControlFlags() const override;

    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal);
    // The content length beyond the visible part (0: nothing to scroll).
    int GetScrollRange() const { return m_range; }
    void SetScrollRange(int range);
    int GetScrollPos() const { return m_pos; }
    void SetScrollPos(int pos);
    int GetLineSize() const { return m_lineSize; }
    void SetLineSize(int size) { m_lineSize = size > 0 ? size : 1; }
    // The visible length, for the thumb size and paging.
    void SetPageSize(int size) { m_page = size > 0 ? size : 1; }
    int GetPageSize() const { return m_page; }
    // Thickness of the bar (width of a vertical one).
    int GetThickness() const;

    // Called with the new position when the user moves the bar.
    void SetOnScroll(std::function<void(int)> onScroll) { m_onScroll = std::move(onScroll); }

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void HandleEvent(UiEvent& event) override;
    RECT GetThumbRect() const;

private:
    void MoveTo(int pos);
    int TrackLength() const;

    bool m_horizontal = false;
    int m_range = 0;
    int m_pos = 0;
    int m_lineSize = 20;
    int m_page = 1;
    int m_thickness = 10;
    DWORD m_thumbColor = 0xFFC7C7C7;
    DWORD m_thumbHotColor = 0xFFA8A8A8;
    DWORD m_thumbPushedColor = 0xFF8C8C8C;
    std::wstring m_thumbImage;
    std::wstring m_thumbHotImage;
    std::wstring m_thumbPushedImage;
    std::wstring m_railImage;
    bool m_thumbHot = false;
    bool m_dragging = false;
    int m_dragOffset = 0;
    std::function<void(int)> m_onScroll;
};

}  // namespace DuiLib
