/*
 * Finds the shell's folder pickers and answers them, either on the test's own thread through
 * FolderPickerWatcher or in another process through AnswerFolderPickerOf. Both read the picker's
 * title and OK button with PartsOf and wait until the folder tree has a root. They then ask the
 * picker to select the folder with BFFM_SETSELECTIONW and press OK only when the selection is an
 * item other than the root; otherwise they press Cancel. The watcher retries from a timer, keeping
 * the picker in pending_ and its start in firstTry_; the cross-process path polls with PumpUntil.
 */
#include "support/FolderPicker.h"

#include <shlobj.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

namespace talvero::test {
namespace {

constexpr wchar_t kAnsweredProp[] = L"talvero.test.picker.answered";
constexpr UINT_PTR kRetryTimer = 1;
// Interval of the retry timer; each retry reads the tree again until kFillMs has passed since
// Answer.
constexpr UINT kRetryMs = 20;
// How long a picker may take to fill its tree: Wine fills it slowly on a loaded machine.
constexpr DWORD kFillMs = 15000;

struct PickerParts {
    std::wstring title;
    HWND ok = nullptr;
};

// Visits every descendant of the picker: the first Static with non-empty text becomes the title,
// and returning TRUE keeps the enumeration going to the end.
BOOL CALLBACK CollectPart(HWND child, LPARAM param)
{
    auto* parts = reinterpret_cast<PickerParts*>(param);
    const std::wstring cls = WindowClassName(child);
    if (_wcsicmp(cls.c_str(), L"Static") == 0 && parts->title.empty())
        parts->title = WindowText(child);
    if (GetDlgCtrlID(child) == IDOK)
        parts->ok = child;
    return TRUE;
}

PickerParts PartsOf(HWND picker)
{
    PickerParts parts;
    EnumChildWindows(picker, CollectPart, reinterpret_cast<LPARAM>(&parts));
    return parts;
}

// Sends WM_COMMAND with BN_CLICKED, as a click on the button does; post returns at once instead of
// waiting for the picker's window procedure.
void PressButton(HWND dialog, int id, HWND button, bool post)
{
    const WPARAM command = MAKEWPARAM(id, BN_CLICKED);
    if (post)
        PostMessageW(dialog, WM_COMMAND, command, reinterpret_cast<LPARAM>(button));
    else
        SendMessageW(dialog, WM_COMMAND, command, reinterpret_cast<LPARAM>(button));
}

}  // namespace

void CreateDesktopFolder()
{
    wchar_t desktop[MAX_PATH] = {};
    // CSIDL_FLAG_CREATE makes the call create the desktop directory when it is missing; the path
    // written to the buffer is not used.
    SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY | CSIDL_FLAG_CREATE, nullptr, 0, desktop);
}

bool IsFolderPicker(HWND dialog)
{
    // Checks for a #32770 dialog with a SysTreeView32 child; MessageBoxWatcher uses the same test
    // to tell pickers apart from message boxes.
    return WindowClassName(dialog) == L"#32770" && FindWindowExW(dialog, nullptr, L"SysTreeView32", nullptr) != nullptr;
}

FolderPickerWatcher::FolderPickerWatcher(std::wstring folder)
    : DialogWatcher("FolderPickerWatcher", kAnsweredProp), folder_(std::move(folder))
{
    CreateDesktopFolder();
}

bool FolderPickerWatcher::Takes(HWND dialog)
{
    return IsFolderPicker(dialog);
}

void FolderPickerWatcher::Answer(HWND picker)
{
    // Each new picker restarts the fill deadline and records its title before any answer, so
    // Titles() also lists pickers that end up cancelled.
    firstTry_ = GetTickCount();
    titles_.push_back(PartsOf(picker).title);
    TryAnswer(picker);
}

void FolderPickerWatcher::OnTimer(UINT_PTR id)
{
    // The picker may have closed since the timer was set; IsWindow keeps a stale handle from being
    // used.
    if (id == kRetryTimer && IsWindow(pending_))
        TryAnswer(pending_);
}

void FolderPickerWatcher::TryAnswer(HWND picker)
{
    const PickerParts parts = PartsOf(picker);
    // An empty answer cancels at once, without waiting for the tree.
    if (folder_.empty()) {
        PressButton(picker, IDCANCEL, nullptr, false);
        return;
    }
    // The picker may still be filling its tree of folders: then once more, a little later.
    HWND tree = FindWindowExW(picker, nullptr, L"SysTreeView32", nullptr);
    HTREEITEM selected = nullptr;
    // With no root the tree is still empty, so no selection is asked for and found stays false.
    if (TreeView_GetRoot(tree)) {
        SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder_.c_str()));
        selected = TreeView_GetSelection(tree);
    }
    // A selection left at the root counts as not found.
    const bool found = selected && selected != TreeView_GetRoot(tree);
    // Unsigned subtraction keeps the deadline right across a tick-counter wrap: firstTry_
    // 4294967000 and a current tick of 200 give 496 ms.
    if (!found && GetTickCount() - firstTry_ < kFillMs) {
        pending_ = picker;
        SetTimer(Helper(), kRetryTimer, kRetryMs, nullptr);
        return;
    }
    // The picker selects nothing it cannot find: it would answer with the root.
    if (!found) {
        wchar_t text[MAX_PATH] = {};
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = selected;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        // With nothing selected, the failure message shows an empty name.
        if (selected)
            TreeView_GetItem(tree, &item);
        ADD_FAILURE() << "the folder picker found no folder " << Utf8(folder_) << " (selected: \"" << Utf8(text)
                      << "\")";
        PressButton(picker, IDCANCEL, nullptr, false);
        return;
    }
    PressButton(picker, IDOK, parts.ok, false);
}

std::wstring AnswerFolderPickerOf(HANDLE process, DWORD processId, const std::wstring& folder, DWORD timeoutMs)
{
    HWND picker = nullptr;
    const bool found = PumpUntil(
        [&] {
            WindowQuery query;
            query.className = L"#32770";
            query.processId = processId;
            query.visibleOnly = true;
            // When several pickers of the process are visible, the last one enumerated is
            // answered.
            for (HWND dialog : FindTopLevelWindows(query)) {
                if (IsFolderPicker(dialog))
                    picker = dialog;
            }
            return picker != nullptr;
        },
        timeoutMs, "a folder picker");
    if (!found)
        return L"";
    const PickerParts parts = PartsOf(picker);
    if (folder.empty()) {
        PressButton(picker, IDCANCEL, nullptr, true);
    } else {
        // The path is read in the picker's process: it goes there first.
        const SIZE_T bytes = (folder.size() + 1) * sizeof(wchar_t);
        void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        EXPECT_NE(remote, nullptr) << "memory in the picker's process";
        if (!remote)
            return L"";
        SIZE_T written = 0;
        WriteProcessMemory(process, remote, folder.c_str(), bytes, &written);
        // The picker may still be filling its tree of folders: selected once it has.
        HWND tree = FindWindowExW(picker, nullptr, L"SysTreeView32", nullptr);
        // SendMessageTimeoutW keeps a hung picker from blocking the test; on timeout answer stays
        // 0, which reads as no item.
        const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(tree, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer);
            return answer;
        };
        const bool selected = PumpUntil(
            [&] {
                // Item handles from the other process are only compared, never dereferenced.
                const DWORD_PTR root = send(TVM_GETNEXTITEM, TVGN_ROOT, 0);
                if (!root)
                    return false;
                DWORD_PTR ignored = 0;
                SendMessageTimeoutW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                                    timeoutMs, &ignored);
                const DWORD_PTR caret = send(TVM_GETNEXTITEM, TVGN_CARET, 0);
                return caret && caret != root;
            },
            timeoutMs, "the folder picker to select " + Utf8(folder));
        if (!selected) {
            SaveWindowScreenshot(picker, L"folder-picker-not-selected.png");
            PressButton(picker, IDCANCEL, nullptr, true);
            PumpUntil([&] { return !IsWindow(picker); }, timeoutMs, "the folder picker to close");
            // Freed only after waiting for the picker to close, so the path stays readable while
            // the picker may still use it.
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
            return L"";
        }
        PressButton(picker, IDOK, parts.ok, true);
        PumpUntil([&] { return !IsWindow(picker); }, timeoutMs, "the folder picker to close");
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        return parts.title;
    }
    // The Cancel branch still waits for the picker to close before returning its title.
    PumpUntil([&] { return !IsWindow(picker); }, timeoutMs, "the folder picker to close");
    return parts.title;
}

}  // namespace talvero::test
