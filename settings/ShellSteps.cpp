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

// The common dialogs' library maps the common controls and the print spooler
// with it (under Wine the printing system's own libraries too), a good part of
// a start, for a dialog that most runs never open: it is loaded the first time
// a file is picked, not imported, and then kept.
struct FileDialogLibrary {
    using OpenFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
    using ErrorFunction = DWORD(WINAPI*)();
    OpenFunction open = nullptr;
    ErrorFunction extendedError = nullptr;
    // Why the library or its functions are not there, when they are not.
    DWORD loadError = 0;
};

const FileDialogLibrary& FileDialog()
{
    static const FileDialogLibrary library = [] {
        FileDialogLibrary loaded;
        const HMODULE module = LoadLibraryW(L"comdlg32.dll");
        if (module) {
            loaded.open = reinterpret_cast<FileDialogLibrary::OpenFunction>(
                reinterpret_cast<void*>(GetProcAddress(module, "GetOpenFileNameW")));
            loaded.extendedError = reinterpret_cast<FileDialogLibrary::ErrorFunction>(
                reinterpret_cast<void*>(GetProcAddress(module, "CommDlgExtendedError")));
        }
        if (!loaded.open || !loaded.extendedError) {
            const DWORD lastError = GetLastError();
            loaded.loadError = lastError != 0 ? lastError : static_cast<DWORD>(ERROR_PROC_NOT_FOUND);
        }
        return loaded;
    }();
    return library;
}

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
    const FileDialogLibrary& library = FileDialog();
    if (library.loadError != 0) {
        error = library.loadError;
        return FilePick::Failed;
    }
    if (library.open(&dialog)) {
        path = file;
        return path.empty() ? FilePick::Cancelled : FilePick::Chosen;
    }
    // Cancel gives no error; a name too long for the buffer gives its own.
    error = library.extendedError();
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
