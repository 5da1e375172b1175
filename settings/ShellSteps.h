#pragma once

#include <string>

// The shell's folder picker and "open", as the settings pages use them.

enum class FolderPick {
    Chosen,
    Cancelled,
    // The user chose an item that is no folder of the file system.
    NotAFolder,
};

// The shell's folder picker without owner and root, with the title given,
// showing file-system folders; a chosen folder's path goes to folder.
FolderPick PickFolder(const wchar_t* title, std::wstring& folder);

// True when path names a folder that exists now.
bool IsExistingFolder(const std::wstring& path);

// True for an "https://" address of printable characters without blanks or
// quotes, so that it reaches the browser as the one address it is.
bool IsSecureWebAddress(const std::wstring& address);

// The shell's "open" of a folder or address, without owner, with empty
// parameters and directory, shown normally; false when the shell could not.
bool OpenWithShell(const std::wstring& target);
