/*
 * Keeps one GDI font per numeric id, built from a LOGFONTW and measured once in a shared memory
 * DC, plus a default font used for -1 and unknown ids. The default comes from the first Add asked
 * to be default; if no such Add succeeds before the first lookup, it is built from the system
 * message font. Each entry also caches its bold, italic and underlined variants, made on first
 * request and keyed by those three style bits.
 */
#include "FontCache.h"

#include <algorithm>

namespace DuiLib {

FontCache::FontCache() : m_measureDc(CreateCompatibleDC(nullptr)) {}

void FontCache::Measure(Entry& entry)
{
    ScopedSelection select(m_measureDc.Get(), entry.font.Get());
    GetTextMetricsW(m_measureDc.Get(), &entry.metrics);
}

void FontCache::Add(int id, std::wstring_view face, int size, bool bold, bool underline, bool italic, bool makeDefault)
{
    // Only the first Add for an id counts; later calls with the same id change nothing, even when
    // they ask to be the default.
    if (m_fonts.count(id))
        return;
    Entry entry;
    LOGFONTW& lf = entry.logFont;
    // A negative height asks GDI for the character height rather than the cell height. Clamping
    // keeps it between 1 and 500 pixels, so a size of 0 gives -1 and 900 gives -500.
    lf.lfHeight = -std::clamp(size, 1, 500);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    // One slot of lfFaceName is kept for the terminator, so a longer face name is cut to
    // LF_FACESIZE - 1 characters.
    const size_t length = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
    face.copy(lf.lfFaceName, length);
    lf.lfFaceName[length] = L'\0';
    entry.font.Reset(CreateFontIndirectW(&lf));
    // When creation fails the id is not stored, so Get and Metrics for it fall back to the default
    // font.
    if (!entry.font)
        return;
    Measure(entry);
    // m_defaultFontChosen is set only here, so a system default that EntryFor built earlier is
    // still replaced by the first font added with makeDefault.
    if (makeDefault && !m_defaultFontChosen) {
        // The default font is a copy, so that it never shares a handle with an id.
        Entry copy;
        copy.logFont = lf;
        copy.font.Reset(CreateFontIndirectW(&lf));
        copy.metrics = entry.metrics;
        if (copy.font) {
            m_defaultFont = std::move(copy);
            m_defaultFontChosen = true;
        }
    }
    m_fonts.emplace(id, std::move(entry));
}

FontCache::Entry& FontCache::EntryFor(int id)
{
    const auto it = m_fonts.find(id);
    if (it != m_fonts.end())
        return it->second;
    // Built on the first lookup that misses: from the message font of the non-client metrics, or
    // from the stock GUI font when that query fails, and always with ClearType quality.
    if (!m_defaultFont) {
        Entry& entry = m_defaultFont.emplace();
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            entry.logFont = metrics.lfMessageFont;
        else
            GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTW), &entry.logFont);
        entry.logFont.lfQuality = CLEARTYPE_QUALITY;
        entry.font.Reset(CreateFontIndirectW(&entry.logFont));
        Measure(entry);
    }
    return *m_defaultFont;
}

HFONT FontCache::Get(int id)
{
    HFONT font = EntryFor(id).font.Get();
    // If even the default font failed to create, the stock GUI font stands in, so callers always
    // get a usable handle.
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT FontCache::Variant(int id, bool bold, bool italic, bool underline)
{
    Entry& entry = EntryFor(id);
    const LOGFONTW& base = entry.logFont;
    // Each flag can only add a style to the base font, never remove one. For a bold base,
    // Variant(id, false, true, false) still wants bold and gives key 1 | 2 = 3.
    const bool wantBold = bold || base.lfWeight >= FW_BOLD;
    const bool wantItalic = italic || base.lfItalic;
    const bool wantUnderline = underline || base.lfUnderline;
    // If the request adds nothing to the base font, the base handle is returned and no variant is
    // cached.
    if (wantBold == (base.lfWeight >= FW_BOLD) && wantItalic == (base.lfItalic != 0) &&
        wantUnderline == (base.lfUnderline != 0))
        return Get(id);
    const int key = (wantBold ? 1 : 0) | (wantItalic ? 2 : 0) | (wantUnderline ? 4 : 0);
    auto it = entry.variants.find(key);
    if (it != entry.variants.end())
        return it->second.Get();
    LOGFONTW lf = base;
    lf.lfWeight = wantBold ? FW_BOLD : base.lfWeight;
    lf.lfItalic = wantItalic ? TRUE : FALSE;
    lf.lfUnderline = wantUnderline ? TRUE : FALSE;
    ScopedFont variant(CreateFontIndirectW(&lf));
    // A failed variant is not cached, so the next call tries to create it again; until then the
    // base font is used.
    if (!variant)
        return Get(id);
    return entry.variants.emplace(key, std::move(variant)).first->second.Get();
}

const TEXTMETRICW& FontCache::Metrics(int id)
{
    return EntryFor(id).metrics;
}

}  // namespace DuiLib
