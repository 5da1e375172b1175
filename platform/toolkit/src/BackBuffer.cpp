/*
 * Hands out the memory DC that a paint draws into. PaintBuffer first asks the one shared
 * BackBuffer, which keeps a single bitmap and grows it only when asked for more. When the shared
 * buffer is busy or cannot be made, PaintBuffer makes a DC and bitmap of its own. Its destructor
 * gives the shared buffer back.
 */
#include "BackBuffer.h"

#include <algorithm>

#include "duilib/Image.h"

namespace DuiLib {

BackBuffer& BackBuffer::Shared()
{
    static BackBuffer buffer;
    return buffer;
}

HDC BackBuffer::Acquire(int width, int height)
{
    if (m_busy)
        return nullptr;
    if (!m_dc)
        m_dc.Reset(CreateCompatibleDC(nullptr));
    if (!m_dc)
        return nullptr;
    // Each side grows to the larger of the request and the current size, and the buffer never
    // shrinks: holding 800x600, a request for 1000x400 makes a 1000x600 bitmap.
    if (m_size.cx < width || m_size.cy < height) {
        const int w = std::max<int>(width, m_size.cx);
        const int h = std::max<int>(height, m_size.cy);
        ScopedBitmap bitmap(CreateDib32(w, h));
        if (!bitmap)
            return nullptr;
        // The smaller bitmap leaves the DC before it is deleted.
        m_selection.reset();
        m_bitmap = std::move(bitmap);
        m_selection.emplace(m_dc.Get(), m_bitmap.Get());
        m_size = SIZE{w, h};
    }
    m_busy = true;
    return m_dc.Get();
}

PaintBuffer::PaintBuffer(int width, int height)
{
    BackBuffer& shared = BackBuffer::Shared();
    if ((m_dc = shared.Acquire(width, height))) {
        m_shared = &shared;
        return;
    }
    m_ownDc.Reset(CreateCompatibleDC(nullptr));
    m_ownBitmap.Reset(CreateDib32(width, height));
    if (m_ownDc && m_ownBitmap) {
        m_ownSelection.emplace(m_ownDc.Get(), m_ownBitmap.Get());
        m_dc = m_ownDc.Get();
    }
}

PaintBuffer::~PaintBuffer()
{
    if (m_shared)
        m_shared->Release();
}

}  // namespace DuiLib
