#pragma once

#include <string>

// The shell's folder picker, the common file dialog and "open", as the
// settings pages use them.

#include <windows.h>

enum class FolderPick {
    Chosen,
    Cancelled,
    // The user chose an item that is no folder of the file system.
    NotAFolder,
};

// The shell's folder picker without owner and root, with the title given,
// showing file-system folders; a chosen folder's path goes to folder.
FolderPick PickFolder(const wchar_t* title, std::wstring& folder);

enum class FilePick {
    Chosen,
    Cancelled,
    // The path chosen does not fit the dialog's buffer of MAX_PATH characters.
    TooLong,
    // The dialog could not open; error holds its code.
    Failed,
};

// The common dialog that opens a file that exists, in a folder that exists,
// owned by owner, with the title and filter given (pairs of description and
// patterns, each ending in a null, the whole in a second one); the first
// filter is chosen. A chosen file's path goes to path.
FilePick PickFile(HWND owner, const wchar_t* title, const std::wstring& filter, std::wstring& path, DWORD& error);

// True when path names a folder that exists now.
bool IsExistingFolder(const std::wstring& path);

// The shell's "open" of a folder or address, without owner, with empty
// parameters and directory, shown normally; false when the shell could not.
bool OpenWithShell(const std::wstring& target);
