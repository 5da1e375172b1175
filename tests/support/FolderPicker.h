#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/DialogWatcher.h"

namespace talvero::test {

// Watches the shell's folder pickers (SHBrowseForFolderW) of the calling
// thread (a DialogWatcher, as MessageBoxWatcher is): each picker is read and
// answered from its own modal loop, with a folder chosen in it or with
// Cancel, so that code which opens one runs on in a test. One watcher per
// thread at a time.
class FolderPickerWatcher : public DialogWatcher {
public:
    // folder: the folder each picker is answered with; empty: Cancel.
    explicit FolderPickerWatcher(std::wstring folder = L"");

    void SetAnswer(std::wstring folder) { folder_ = std::move(folder); }
    // The title shown above the folders of each picker answered, in order.
    const std::vector<std::wstring>& Titles() const { return titles_; }
    size_t Count() const { return titles_.size(); }

private:
    bool Takes(HWND dialog) override;
    void Answer(HWND picker) override;
    void OnTimer(UINT_PTR id) override;
    // An answer, or a retry a little later while the picker fills its tree.
    void TryAnswer(HWND picker);

    HWND pending_ = nullptr;  // the picker being answered
    DWORD firstTry_ = 0;
    std::wstring folder_;
    std::vector<std::wstring> titles_;
};

// The picker's tree starts at the user's desktop folder, which a fresh test
// user does not have yet: without it the tree stays empty.
void CreateDesktopFolder();

// True for a folder picker: a dialog with the tree of folders.
bool IsFolderPicker(HWND dialog);

// Waits for the folder picker of another process (a program the test
// started, as the same user: call CreateDesktopFolder first) and answers it
// with folder (empty: Cancel); returns its title, or "" with a test failure
// when none came or it did not close.
std::wstring AnswerFolderPickerOf(HANDLE process, DWORD processId, const std::wstring& folder, DWORD timeoutMs);

}  // namespace talvero::test
