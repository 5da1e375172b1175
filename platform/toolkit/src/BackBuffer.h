#pragma once
// The bitmaps windows paint into before their pixels go to the screen.

#include <windows.h>

#include <optional>

#include <platform/ScopedHandle.h>

namespace DuiLib {

// One back buffer for all the windows of the UI thread: windows paint one at
// a time, and a buffer per window would keep a copy of every window's pixels
// (and make each new window touch fresh memory on its first paint).
class BackBuffer {
public:
    static BackBuffer& Shared();

    BackBuffer() = default;
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // A DC holding a bitmap of at least width by height; null while another
    // paint uses it.
    HDC Acquire(int width, int height);
    void Release() { m_busy = false; }

private:
    // Declared in this order so that the DC gets its own bitmap back before
    // the buffer's bitmap and then the DC are deleted.
    ScopedMemoryDC m_dc;
    ScopedBitmap m_bitmap;
    std::optional<ScopedSelection> m_selection;
    SIZE m_size{};
    bool m_busy = false;
};

// The buffer of one paint: the shared back buffer, or for a paint inside
// another one (rare) a buffer of its own. Dc() is null when neither could be
// made; the paint then draws straight onto its target.
class PaintBuffer {
public:
    PaintBuffer(int width, int height);
    ~PaintBuffer();
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    HDC Dc() const { return m_dc; }

private:
    BackBuffer* m_shared = nullptr;
    HDC m_dc = nullptr;
    ScopedMemoryDC m_ownDc;
    ScopedBitmap m_ownBitmap;
    std::optional<ScopedSelection> m_ownSelection;
};

}  // namespace DuiLib
