/*
 * Records the test executable's ShellExecuteW calls by rewriting that function's import table
 * slot. The constructor finds the slot, saves its pointer and writes Record into it, and the
 * destructor writes the saved pointer back. Record has no this, so it reaches the live recorder
 * through g_recorder, appends the call and returns the set answer.
 */
#include "support/ShellOpenRecorder.h"

#include <cstring>
#include <stdexcept>

namespace talvero::test {
namespace {

// The one live recorder; a non-null value makes a second constructor throw.
ShellOpenRecorder* g_recorder = nullptr;

std::wstring TextOf(LPCWSTR text)
{
    // A null argument is recorded as "(null)", so that it is told apart from an empty string.
    return text ? std::wstring(text) : std::wstring(L"(null)");
}

// The import address table entry of dll!function in module, or null.
void** FindImportSlot(HMODULE module, const char* dll, const char* function)
{
    // Walks the PE headers from the module's load address to the import directory. Its descriptors
    // end with one whose Name is zero.
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        // The DLL name is compared without case and the function name with case. A descriptor
        // without OriginalFirstThunk is skipped because its names cannot be read.
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), dll) != 0 || !entry->OriginalFirstThunk)
            continue;
        // The name list and the slot list run in parallel, so they advance together and the
        // match's index gives its slot.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void WriteSlot(void** slot, void* value)
{
    DWORD protection = 0;
    // The import table may be read-only after loading, so the slot is made writable for the one
    // write and its old protection is restored.
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof(void*), protection, &protection);
}

}  // namespace

ShellOpenRecorder::ShellOpenRecorder(INT_PTR answer) : answer_(answer)
{
    // Throws before anything is written, so the first recorder's redirection stays intact.
    if (g_recorder)
        throw std::logic_error("a ShellOpenRecorder already records");
    slot_ = FindImportSlot(GetModuleHandleW(nullptr), "shell32.dll", "ShellExecuteW");
    if (!slot_)
        throw std::runtime_error("the test executable does not import ShellExecuteW");
    original_ = *slot_;
    WriteSlot(slot_, reinterpret_cast<void*>(&ShellOpenRecorder::Record));
    g_recorder = this;
}

ShellOpenRecorder::~ShellOpenRecorder()
{
    WriteSlot(slot_, original_);
    g_recorder = nullptr;
}

HINSTANCE WINAPI ShellOpenRecorder::Record(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                           LPCWSTR directory, INT show)
{
    // With no live recorder the call fails with SE_ERR_NOASSOC and does not reach the shell.
    if (!g_recorder)
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
    g_recorder->calls_.push_back({owner, TextOf(verb), TextOf(file), TextOf(parameters), TextOf(directory), show});
    // answer_ is read on each call, so SetAnswer changes the result of later calls.
    return reinterpret_cast<HINSTANCE>(g_recorder->answer_);
}

}  // namespace talvero::test
