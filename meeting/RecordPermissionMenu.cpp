/*
 * Keeps a one-item pop-up menu that allows or stops one participant's local recording.
 * PrepareForUser stores the participant id and relabels the item, Show tracks the menu, and
 * HandleCommand acts on the stored id once the owner passes the menu's WM_COMMAND on.
 */
#include "meeting/RecordPermissionMenu.h"

#include "meeting/CustomizedUIRecordMgr.h"
#include "meeting/InMeetingMessage.h"

CRecordPermissionMenu::CRecordPermissionMenu(UILanguage language) : language_(language), menu_(CreatePopupMenu())
{
    if (menu_)
        InsertMenuW(menu_.Get(), static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, IDM_RECORD_PERMISSION,
                    IsEnglish(language_) ? L"enable record" : L"允许录制");
}

void CRecordPermissionMenu::PrepareForUser(unsigned int userId)
{
    userId_ = userId;
    // The id is stored even without a menu, so HandleCommand still acts on it.
    if (!menu_)
        return;
    const bool mayRecord = CustomizedUIRecordMgr::GetRecordMgr().CanStartLocalRecording(userId);
    // Position 0 is the item the constructor inserted; its label follows the participant's current
    // permission.
    ModifyMenuW(menu_.Get(), 0, MF_BYPOSITION | MF_STRING, IDM_RECORD_PERMISSION,
                IsEnglish(language_) ? (mayRecord ? L"Disable Record" : L"Enable Record")
                                     : (mayRecord ? L"禁止录制" : L"允许录制"));
}

void CRecordPermissionMenu::Show(HWND owner, POINT point)
{
    if (menu_ && owner)
        TrackPopupMenu(menu_.Get(), TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
}

bool CRecordPermissionMenu::HandleCommand(UINT command)
{
    if (command != IDM_RECORD_PERMISSION)
        return false;
    CustomizedUIRecordMgr& recording = CustomizedUIRecordMgr::GetRecordMgr();
    // Without that right the command still counts as handled, and only a message is shown.
    if (!recording.CanAllowDisallowLocalRecording()) {
        ShowInMeetingMessage(IsEnglish(language_) ? L"you have no right to change others recording permission"
                                                  : L"您无权更改他人的录制权限。");
        return true;
    }
    if (recording.CanStartLocalRecording(userId_))
        recording.DisallowLocalRecording(userId_);
    else
        recording.AllowLocalRecording(userId_);
    return true;
}

std::wstring CRecordPermissionMenu::ItemText() const
{
    // Zeroed so that the result is empty when there is no menu.
    wchar_t text[64] = {};
    if (menu_)
        GetMenuStringW(menu_.Get(), 0, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    return text;
}
