/*
 * Keeps the participant list control in step with the user store the owner supplies:
 * UpdateUserList adds or refreshes rows on joins and changes and removes rows of leavers, while
 * RefreshUserList rebuilds every row. Each update fetches the store again and retitles the window
 * with the participant count. A right-click on the list opens the record permission menu for the
 * row under the cursor, and the menu's WM_COMMAND choices come back through OnOwnMessage.
 */
#include "meeting/ParticipantUIMgr.h"

#include <windowsx.h>

#include <cwchar>
#include <vector>

#include "meeting/SDKUserList.h"

using namespace ZOVIDER;

CParticipantUIMgr::CParticipantUIMgr(IInMeetingPanelHost* owner)
    : CProgramWindow({IDR_LAYOUT_PARTICIPANTS, IDR_LAYOUT_PARTICIPANTS}, {.ownFrame = false}), owner_(owner)
{
    if (owner_)
        SetApp(owner_->GetApp());
}

// Both pointers are only borrowed, so clearing them is all the destructor does.
CParticipantUIMgr::~CParticipantUIMgr()
{
    owner_ = nullptr;
    store_ = nullptr;
}

void CParticipantUIMgr::OnLayoutBuilt()
{
    // The width passed is the frame width derived from the client rect by AdjustWindowRectEx; the
    // height passed is kPanelHeight itself.
    RECT client{};
    if (GetClientRect(m_hWnd, &client)) {
        client.bottom = client.top + kPanelHeight;
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
        if (AdjustWindowRectEx(&client, style, FALSE, exStyle))
            SetWindowPos(m_hWnd, HWND_TOP, client.left, client.top, client.right - client.left, kPanelHeight,
                         SWP_SHOWWINDOW);
    }
    puserlist_ = manager_.FindControlOf<DuiLib::CListUI>(L"puserlist");
    // This attribute makes the list send the menu notification that HandleNotification turns into
    // the permission menu.
    if (puserlist_)
        puserlist_->SetAttribute(L"menu", L"true");
}

bool CParticipantUIMgr::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    // Always returns false, so the frame still handles the message; commands reach the menu only
    // once it exists.
    if (message == WM_COMMAND && permissionMenu_)
        permissionMenu_->HandleCommand(LOWORD(wParam));
    return false;
}

// Example: a count of 3 gives two leading spaces, the plural word and "(3)"; 0 or 1 gives the
// singular word with no number.
std::wstring CParticipantUIMgr::TitleFor(int count, UILanguage language)
{
    const bool english = IsEnglish(language);
    wchar_t title[64] = {};
    if (count <= 1)
        swprintf(title, std::size(title), L"  %ls", english ? L"Pariticipant" : L"参会者");
    else
        swprintf(title, std::size(title), L"  %ls (%d)", english ? L"Pariticipants" : L"参会者", count);
    return title;
}

void CParticipantUIMgr::TakeStoreAndTitle()
{
    // With a null owner the previously taken store stays in use.
    if (owner_)
        store_ = owner_->GetUserList();
    if (store_ && m_hWnd)
        SetWindowTextW(m_hWnd, TitleFor(store_->GetCount(), Language()).c_str());
}

IUserInfo* CParticipantUIMgr::FindUserInfo(unsigned int userId)
{
    return store_ ? store_->GetUserById(userId) : nullptr;
}

void CParticipantUIMgr::UpdateUserList(int change)
{
    TakeStoreAndTitle();
    // Joins and changes share AddMissingRows, which refreshes rows already present; any other
    // change value only retitles the window.
    if (change == ParticipantChange_Joined || change == ParticipantChange_Changed)
        AddMissingRows();
    else if (change == ParticipantChange_Left)
        RemoveRowsOfLeavers();
}

std::unique_ptr<CPUserItemEx> CParticipantUIMgr::BuildRow(unsigned int userId)
{
    // The row layout follows the run's language, so rows built before and after a language change
    // can differ.
    const UINT layout = IsEnglish(Language()) ? IDR_LAYOUT_MEETING_ROW_EN : IDR_LAYOUT_MEETING_ROW_ZH;
    auto row = DuiLib::OwnedAs<CPUserItemEx>(manager_.BuildLayoutFromResource(layout, L"XML", this));
    if (!row)
        return nullptr;
    row->BindControls();
    row->SetFixedHeight(kRowHeight);
    row->AttachToParticipantWindow(this);
    row->SetUserId(userId);
    return row;
}

void CParticipantUIMgr::AddMissingRows()
{
    if (!puserlist_ || !store_)
        return;
    // Each user is matched against every row, and each row with that id is refreshed; a row is
    // added only when none matches.
    for (int i = 0; i < store_->GetCount(); ++i) {
        IUserInfo* user = store_->GetItem(static_cast<unsigned int>(i));
        if (!user)
            continue;
        const unsigned int id = user->GetUserId();
        bool found = false;
        for (int r = 0; r < puserlist_->GetCount(); ++r) {
            auto* row = DuiLib::ControlAs<CPUserItemEx>(puserlist_->GetItemAt(r));
            if (row && row->GetUserId() == id) {
                row->Refresh();
                found = true;
            }
        }
        if (!found)
            puserlist_->Add(BuildRow(id));
    }
}

void CParticipantUIMgr::RemoveRowsOfLeavers()
{
    if (!puserlist_ || !store_)
        return;
    std::vector<int> gone;
    // Walking backwards collects indices in descending order. Example: leavers at rows 1 and 3
    // give gone = [3, 1]; removing row 3 first keeps index 1 pointing at the same row.
    for (int r = puserlist_->GetCount() - 1; r >= 0; --r) {
        auto* row = DuiLib::ControlAs<CPUserItemEx>(puserlist_->GetItemAt(r));
        if (row && !store_->GetUserById(row->GetUserId()))
            gone.push_back(r);
    }
    for (int position : gone) {
        // Guards each stored index against the current count before removing.
        if (position < puserlist_->GetCount())
            puserlist_->RemoveAt(position);
    }
}

void CParticipantUIMgr::RefreshUserList()
{
    TakeStoreAndTitle();
    if (!store_ || !puserlist_)
        return;
    // A full rebuild drops every row, selection included, before adding one per user.
    puserlist_->RemoveAll();
    for (int i = 0; i < store_->GetCount(); ++i) {
        IUserInfo* user = store_->GetItem(static_cast<unsigned int>(i));
        if (!user)
            continue;
        puserlist_->Add(BuildRow(user->GetUserId()));
    }
}

CPUserItemEx* CParticipantUIMgr::RowAt(POINT client) const
{
    // Climbs from the control under the point to its first CPUserItemEx ancestor, so a click on a
    // row's child still resolves to the row.
    for (DuiLib::CControlUI* control = manager_.FindControl(client); control; control = control->GetParent()) {
        if (auto* row = DuiLib::ControlAs<CPUserItemEx>(control))
            return row;
    }
    return nullptr;
}

void CParticipantUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"menu")
        return;
    OpenPermissionMenuAt({GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
}

// The row under the cursor, not the list's selection: a right-click on
// another row than the selected one acts on the row it was made on.
void CParticipantUIMgr::OpenPermissionMenuAt(POINT client)
{
    CPUserItemEx* row = RowAt(client);
    // With no row under the point, the list's current selection is used instead.
    if (!row && puserlist_)
        row = DuiLib::ControlAs<CPUserItemEx>(puserlist_->GetItemAt(puserlist_->GetCurSel()));
    if (!row)
        return;
    const unsigned int id = row->GetUserId();
    IUserInfo* info = FindUserInfo(id);
    // No menu for a user the store no longer knows, nor for the host.
    if (!info || info->IsHost())
        return;
    // Created once with the language of that moment and reused for every later right-click.
    if (!permissionMenu_)
        permissionMenu_ = std::make_unique<CRecordPermissionMenu>(Language());
    permissionMenu_->PrepareForUser(id);
    POINT cursor = client;
    // The point arrives in client coordinates; Show is given it in screen coordinates.
    ClientToScreen(m_hWnd, &cursor);
    permissionMenu_->Show(m_hWnd, cursor);
}
