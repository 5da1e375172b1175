#pragma once
// A slider: a progress bar with a thumb that the mouse drags and the arrow
// keys move; the user's changes send "valuechanged".

#include "duilib/Controls.h"

namespace DuiLib {

class CSliderUI : public CProgressUI {
public:
    CSliderUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    UINT GetControlFlags() const override;

    // Keys and the wheel move by this much.
    int GetChangeStep() const { return m_step; }
    void SetChangeStep(int step) { m_step = step > 0 ? step : 1; }
    SIZE GetThumbSize() const { return m_thumbSize; }
    void SetThumbSize(SIZE size);
    void SetThumbImage(std::wstring_view image);
    void SetThumbHotImage(std::wstring_view image);
    void SetThumbPushedImage(std::wstring_view image);
    RECT GetThumbRect() const;

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void HandleEvent(UiEvent& event) override;
    void PaintBkColor(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;

private:
    int ValueAt(POINT pt) const;
    // A change by the user: the value moves and "valuechanged" goes out when it changed.
    void UserSetValue(long long value);

    int m_step = 1;
    SIZE m_thumbSize{14, 14};
    std::wstring m_thumbImage;
    std::wstring m_thumbHotImage;
    std::wstring m_thumbPushedImage;
    bool m_thumbHot = false;
    bool m_dragging = false;
    int m_dragStartValue = 0;
};

}  // namespace DuiLib
