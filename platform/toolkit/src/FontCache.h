#pragma once
// A window's fonts by id, their bold, italic and underlined variants made on
// first use, and the memory DC they are measured in.

#include <windows.h>

#include <map>
#include <optional>
#include <string_view>

#include <platform/ScopedHandle.h>

namespace DuiLib {

class FontCache {
public:
    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // size is the character height in pixels. The first font of an id is
    // kept, and so is the first one asked to be the default.
    void Add(int id, std::wstring_view face, int size, bool bold, bool underline, bool italic, bool makeDefault);
    bool Has(int id) const { return m_fonts.count(id) != 0; }
    // -1 and unknown ids give the default font: the system's message font
    // until a layout names one.
    HFONT Get(int id);
    HFONT Variant(int id, bool bold, bool italic, bool underline);
    const TEXTMETRICW& Metrics(int id);
    HDC MeasureDc() const { return m_measureDc.Get(); }

private:
    struct Entry {
        ScopedFont font;
        LOGFONTW logFont{};
        TEXTMETRICW metrics{};
        std::map<int, ScopedFont> variants;  // key: bold | italic << 1 | underline << 2
    };

    Entry& EntryFor(int id);
    void Measure(Entry& entry);

    // Declared first, so that it goes after the fonts that may be selected into it.
    ScopedMemoryDC m_measureDc;
    std::optional<Entry> m_defaultFont;
    std::map<int, Entry> m_fonts;
    bool m_defaultFontChosen = false;
};

}  // namespace DuiLib
