#include "settings/ShellSteps.h"

#include <windows.h>

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>

namespace {

// The picker needs COM on this thread; it is left as it was found.
class ScopedComApartment {
public:
    ScopedComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ScopedComApartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ScopedComApartment(const ScopedComApartment&) = delete;
    ScopedComApartment& operator=(const ScopedComApartment&) = delete;

private:
    HRESULT result_;
};

// The picker's item list belongs to the caller, who frees it with the COM allocator.
struct ItemListFree {
    void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListFree>;

}  // namespace

FolderPick PickFolder(const wchar_t* title, std::wstring& folder)
{
    ScopedComApartment com;
    wchar_t path[MAX_PATH] = {};
    BROWSEINFOW browse{};
    browse.hwndOwner = nullptr;
    browse.pidlRoot = nullptr;
    browse.pszDisplayName = path;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_RETURNFSANCESTORS;
    browse.lpfn = nullptr;
    ItemList chosen(SHBrowseForFolderW(&browse));
    if (!chosen)
        return FolderPick::Cancelled;
    if (!SHGetPathFromIDListW(chosen.get(), path) || !path[0])
        return FolderPick::NotAFolder;
    folder = path;
    return FolderPick::Chosen;
}

FilePick PickFile(HWND owner, const wchar_t* title, const std::wstring& filter, std::wstring& path, DWORD& error)
{
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrFileTitle = nullptr;
    dialog.lpstrInitialDir = nullptr;
    dialog.lpstrTitle = title;
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    error = 0;
    if (GetOpenFileNameW(&dialog)) {
        path = file;
        return path.empty() ? FilePick::Cancelled : FilePick::Chosen;
    }
    // Cancel gives no error; a name too long for the buffer gives its own.
    error = CommDlgExtendedError();
    if (error == 0)
        return FilePick::Cancelled;
    return error == FNERR_BUFFERTOOSMALL ? FilePick::TooLong : FilePick::Failed;
}

bool IsExistingFolder(const std::wstring& path)
{
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OpenWithShell(const std::wstring& target)
{
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", target.c_str(), L"", L"", SW_SHOW);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
