/*
 * Options and check boxes are buttons with a selected state, painted with their own selected
 * images and colours, and grouped so that selecting one clears the rest of its group. Group
 * membership lives in a file-static table keyed by manager and group name. An option joins when it
 * has both a manager and a group name, and it leaves on a group change, a manager change or
 * destruction. Selecting goes through SetOptionSelected, which clears the others through
 * ChangeState before notifying for itself. It checks after each notification that the options
 * still exist. A check box with no images draws its own box and tick and moves its text past it.
 */
#include "duilib/Option.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"

namespace DuiLib {
namespace {

// The options of each group, per window. The manager pointer is only a key:
// options leave their group before they leave their window.
using GroupTable = std::map<const WindowUiManager*, std::map<std::wstring, std::vector<COptionUI*>>>;

GroupTable& Groups()
{
    // The table is a function-local static, built on first use.
    static GroupTable table;
    return table;
}

}  // namespace

COptionUI::COptionUI() = default;

COptionUI::~COptionUI()
{
    // Leaving on destruction keeps the table from holding a pointer to a deleted option.
    LeaveGroup();
}

const wchar_t* COptionUI::GetClass() const
{
    return L"Option";
}

void* COptionUI::GetInterface(std::wstring_view name)
{
    return name == L"Option" ? this : CButtonUI::GetInterface(name);
}

// Duplicates are ignored. m_groupManager records the key used, which LeaveGroup needs even after
// m_manager changes.
void COptionUI::JoinGroup()
{
    if (!m_manager || m_group.empty())
        return;
    auto& members = Groups()[m_manager][m_group];
    if (std::find(members.begin(), members.end(), this) == members.end())
        members.push_back(this);
    m_groupManager = m_manager;
}

void COptionUI::LeaveGroup()
{
    // m_groupManager is cleared before the lookup, so a second call does nothing. Emptied group
    // and window entries are removed, so the table holds only non-empty groups.
    if (!m_groupManager)
        return;
    auto window = Groups().find(m_groupManager);
    m_groupManager = nullptr;
    if (window == Groups().end())
        return;
    auto group = window->second.find(m_group);
    if (group == window->second.end())
        return;
    auto& members = group->second;
    members.erase(std::remove(members.begin(), members.end(), this), members.end());
    if (members.empty())
        window->second.erase(group);
    if (window->second.empty())
        Groups().erase(window);
}

// The same name changes nothing. An empty name leaves the group and joins none, so the option then
// toggles on its own.
void COptionUI::SetGroup(std::wstring_view group)
{
    if (m_group == group)
        return;
    LeaveGroup();
    m_group.assign(group);
    JoinGroup();
}

void COptionUI::SetManager(WindowUiManager* manager, CControlUI* parent, bool init)
{
    // The option leaves the old window's group before the base class switches manager, then
    // rejoins under the new one. JoinGroup's duplicate check covers an unchanged manager.
    if (manager != m_groupManager)
        LeaveGroup();
    CButtonUI::SetManager(manager, parent, init);
    JoinGroup();
}

// ChangeState sets the flag with no group handling. It returns false when nothing changed, and
// notifies only when asked.
bool COptionUI::ChangeState(bool selected, bool notify)
{
    if (m_selected == selected)
        return false;
    m_selected = selected;
    Invalidate();
    if (notify && m_manager)
        m_manager->SendNotify(this, L"selectchanged");
    return true;
}

void COptionUI::SetOptionSelected(bool selected, bool notify)
{
    if (m_selected == selected)
        return;
    const std::weak_ptr<void> life = WatchLife();
    m_selected = selected;
    Invalidate();
    // Only selecting clears the others; deselecting leaves the group alone. Members and their
    // lives are copied before any notification, because a receiver may delete options or regroup
    // them.
    if (selected && m_groupManager) {
        const auto window = Groups().find(m_groupManager);
        std::vector<COptionUI*> others;
        if (window != Groups().end()) {
            const auto group = window->second.find(m_group);
            if (group != window->second.end())
                others = group->second;
        }
        std::vector<std::weak_ptr<void>> lives;
        for (COptionUI* other : others)
            lives.push_back(other->WatchLife());
        for (size_t i = 0; i < others.size(); ++i) {
            // A receiver of an earlier "selectchanged" may have deleted options.
            if (life.expired())
                return;
            // The option itself and options deleted meanwhile are skipped.
            if (others[i] != this && !lives[i].expired())
                others[i]->ChangeState(false, notify);
        }
    }
    // The option's own "selectchanged" comes after those of the options it cleared.
    if (!life.expired() && notify && m_manager)
        m_manager->SendNotify(this, L"selectchanged");
}

bool COptionUI::Activate()
{
    // If the base Activate refuses, for instance for a disabled control, there is no click and no
    // state change.
    if (!CControlUI::Activate())
        return false;
    const std::weak_ptr<void> life = WatchLife();
    if (m_manager)
        m_manager->SendNotify(this, L"click");
    // The click handler reads the state before the change, and may delete the option.
    if (life.expired())
        return true;
    // An option with no group toggles. A grouped one only selects, so clicking a selected grouped
    // option changes nothing and sends no "selectchanged".
    SetOptionSelected(m_group.empty() ? !m_selected : true, true);
    return true;
}

void COptionUI::SetSelectedImage(std::wstring_view image)
{
    m_selectedImage.assign(image);
    Invalidate();
}

void COptionUI::SetSelectedHotImage(std::wstring_view image)
{
    m_selectedHotImage.assign(image);
    Invalidate();
}

void COptionUI::SetSelectedForeImage(std::wstring_view image)
{
    m_selectedForeImage.assign(image);
    Invalidate();
}

void COptionUI::SetSelectedTextColor(DWORD argb)
{
    m_selectedTextColor = argb;
    Invalidate();
}

void COptionUI::SetSelectedBkColor(DWORD argb)
{
    m_selectedBkColor = argb;
    Invalidate();
}

void COptionUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    // "selected" set from attributes sends no notification. Names not listed here go to the
    // button.
    if (name == L"group")
        SetGroup(value);
    else if (name == L"selected")
        SetOptionSelected(ParseBool(value), false);
    else if (name == L"selectedimage")
        SetSelectedImage(value);
    else if (name == L"selectedhotimage")
        SetSelectedHotImage(value);
    else if (name == L"selectedforeimage")
        SetSelectedForeImage(value);
    else if (name == L"selectedtextcolor")
        SetSelectedTextColor(ParseColour(value));
    else if (name == L"selectedbkcolor")
        SetSelectedBkColor(ParseColour(value));
    else
        CButtonUI::SetAttribute(name, value);
}

void COptionUI::PaintBkColor(HDC hdc)
{
    // The selected background is used only when its alpha is nonzero and the option is enabled;
    // otherwise the button paints its own.
    if (m_selected && AlphaOf(m_selectedBkColor) != 0 && IsEnabled())
        Render::FillColour(hdc, m_rcItem, m_selectedBkColor);
    else
        CButtonUI::PaintBkColor(hdc);
}

void COptionUI::PaintStatusImage(HDC hdc)
{
    if (m_selected) {
        // The hot selected image is tried first, then the selected image. If both are missing or
        // fail to draw, the button's state image is used.
        if ((GetButtonState() & UISTATE_HOT) && !m_selectedHotImage.empty() && DrawImage(hdc, m_selectedHotImage))
            return;
        if (!m_selectedImage.empty() && DrawImage(hdc, m_selectedImage))
            return;
    }
    CButtonUI::PaintStatusImage(hdc);
}

void COptionUI::PaintForeImage(HDC hdc)
{
    // While the option is selected with a fore image set, that image replaces the button's fore
    // image.
    if (m_selected && !m_selectedForeImage.empty())
        DrawImage(hdc, m_selectedForeImage);
    else
        CButtonUI::PaintForeImage(hdc);
}

void COptionUI::PaintText(HDC hdc)
{
    // A selected text colour of 0 counts as unset, and so does a disabled option, so the button's
    // text colour is used.
    if (m_selected && m_selectedTextColor && IsEnabled())
        DrawLabelText(hdc, m_selectedTextColor);
    else
        CButtonUI::PaintText(hdc);
}

// ---- CCheckBoxUI ----------------------------------------------------------------------

namespace {
// kBoxSize is the side of the drawn box in pixels, and kBoxGap is the space between the box and
// the text.
constexpr int kBoxSize = 14;
constexpr int kBoxGap = 6;
}  // namespace

CCheckBoxUI::CCheckBoxUI()
{
    m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
}

const wchar_t* CCheckBoxUI::GetClass() const
{
    return L"CheckBox";
}

void* CCheckBoxUI::GetInterface(std::wstring_view name)
{
    return name == L"CheckBox" ? this : COptionUI::GetInterface(name);
}

bool CCheckBoxUI::DrawsOwnBox() const
{
    // The box is drawn by code only when the normal, selected and background images are all unset;
    // any image gives the option's own painting.
    return m_normalImage.empty() && m_selectedImage.empty() && m_bkImage.empty();
}

RECT CCheckBoxUI::BoxRect() const
{
    // The box is centred vertically and starts 1 pixel in from the left. An item from top 100 to
    // bottom 130 gives a box from 108 to 122.
    const int top = m_rcItem.top + (m_rcItem.bottom - m_rcItem.top - kBoxSize) / 2;
    return RECT{m_rcItem.left + 1, top, m_rcItem.left + 1 + kBoxSize, top + kBoxSize};
}

void CCheckBoxUI::PaintStatusImage(HDC hdc)
{
    if (!DrawsOwnBox()) {
        COptionUI::PaintStatusImage(hdc);
        return;
    }
    const RECT box = BoxRect();
    const UINT state = GetButtonState();
    const bool enabled = IsEnabled();
    const DWORD accent = enabled ? 0xFF179FF5 : 0xFFC8C8C8;
    if (m_selected) {
        Render::FillColour(hdc, box, accent);
        // The tick, two strokes.
        ScopedPen pen(CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
        ScopedSelection select(hdc, pen.Get());
        // The tick's points are offsets inside the 14-pixel box.
        const POINT tick[3] = {{box.left + 3, box.top + 7}, {box.left + 6, box.top + 10}, {box.left + 11, box.top + 4}};
        Polyline(hdc, tick, 3);
    } else {
        Render::FillColour(hdc, box, enabled ? 0xFFFFFFFF : 0xFFF2F2F2);
        // The edge is grey when the box is disabled, the accent colour when hot or focused, and
        // dark grey otherwise.
        const DWORD edge = !enabled ? 0xFFC8C8C8 : (state & (UISTATE_HOT | UISTATE_FOCUSED)) ? accent : 0xFF8A8A8A;
        Render::DrawBorder(hdc, box, RECT{1, 1, 1, 1}, edge, SIZE{});
    }
}

void CCheckBoxUI::PaintText(HDC hdc)
{
    if (!DrawsOwnBox()) {
        COptionUI::PaintText(hdc);
        return;
    }
    // The text starts after the drawn box.
    const RECT padding = m_textPadding;
    // The left padding is raised to at least 21 (1 + 14 + 6) so the text starts after the box. A
    // padding of 4 paints at 21, and the stored padding is put back afterwards.
    m_textPadding.left = std::max<LONG>(padding.left, 1 + kBoxSize + kBoxGap);
    COptionUI::PaintText(hdc);
    m_textPadding = padding;
}

}  // namespace DuiLib
