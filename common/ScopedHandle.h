/*
 * A move-only owner whose traits name the empty value and the call that releases a handle, with
 * one traits type for each handle kind, plus a separate guard for an open clipboard. Ownership
 * passes by move or by Release. Reset closes the held handle before taking a new one, and Receive
 * empties the owner before handing out the address for an API to fill.
 */
#pragma once

#include <windows.h>
#include <wincrypt.h>
#include <wininet.h>

#include <utility>

// Small owners for Win32 handles, so that every early return releases what was
// opened before it. Each kind names its empty value and how it is released.
template <typename Traits>
class ScopedHandle {
public:
    using Handle = typename Traits::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : handle_(handle) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    // The source is left empty, so only one owner ever closes the handle.
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    Handle Get() const { return handle_; }
    bool Valid() const { return handle_ != Traits::Empty(); }
    explicit operator bool() const { return Valid(); }

    // For functions that hand a new handle out through a pointer.
    Handle* Receive()
    {
        // Any handle already held is closed first, so the one the API writes does not overwrite an
        // owned handle that was never released.
        Reset();
        return &handle_;
    }

    // Gives up ownership, e.g. when the clipboard takes the memory.
    Handle Release() { return std::exchange(handle_, Traits::Empty()); }

    void Reset(Handle handle = Traits::Empty())
    {
        // Only a non-empty handle is closed, so no Close function is ever passed the empty value.
        if (Valid())
            Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::Empty();
};

struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};

struct InternetHandleTraits {
    using Handle = HINTERNET;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { InternetCloseHandle(h); }
};

struct CryptProvTraits {
    using Handle = HCRYPTPROV;
    // The crypto handles are integers, with 0 as their empty value.
    static Handle Empty() { return 0; }
    static void Close(Handle h) { CryptReleaseContext(h, 0); }
};

struct CryptKeyTraits {
    using Handle = HCRYPTKEY;
    static Handle Empty() { return 0; }
    static void Close(Handle h) { CryptDestroyKey(h); }
};

struct CryptHashTraits {
    using Handle = HCRYPTHASH;
    static Handle Empty() { return 0; }
    static void Close(Handle h) { CryptDestroyHash(h); }
};

struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { GlobalFree(h); }
};

struct MenuTraits {
    using Handle = HMENU;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DestroyMenu(h); }
};

struct GdiObjectTraits {
    using Handle = HGDIOBJ;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};

using ScopedKernelHandle = ScopedHandle<KernelHandleTraits>;
using ScopedInternetHandle = ScopedHandle<InternetHandleTraits>;
using ScopedCryptProv = ScopedHandle<CryptProvTraits>;
using ScopedCryptKey = ScopedHandle<CryptKeyTraits>;
using ScopedCryptHash = ScopedHandle<CryptHashTraits>;
using ScopedGlobalMemory = ScopedHandle<GlobalMemoryTraits>;
using ScopedMenu = ScopedHandle<MenuTraits>;
using ScopedGdiObject = ScopedHandle<GdiObjectTraits>;

// An open clipboard, closed when the object goes.
class ScopedClipboard {
public:
    // open_ records whether OpenClipboard succeeded; the destructor closes the clipboard only
    // then, and callers check IsOpen before using it.
    explicit ScopedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~ScopedClipboard()
    {
        if (open_)
            CloseClipboard();
    }
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};
