// What the layout shares among its controls: fonts and the DCs they are
// measured in, default attributes per control kind, and the image cache.

#include "duilib/Manager.h"

#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "ManagerResources.h"

namespace DuiLib {

// ---- fonts -------------------------------------------------------------------------------

void WindowUiManager::AddFont(int id, std::wstring_view face, int size, bool bold, bool underline, bool italic,
                              bool makeDefault)
{
    // The font calls forward to the window's FontCache in m_resources, which owns the fonts, their
    // variants and metrics.
    m_resources->fonts.Add(id, face, size, bold, underline, italic, makeDefault);
}

bool WindowUiManager::HasFont(int id) const
{
    return m_resources->fonts.Has(id);
}

HFONT WindowUiManager::GetFont(int id)
{
    return m_resources->fonts.Get(id);
}

HFONT WindowUiManager::GetFontVariant(int id, bool bold, bool italic, bool underline)
{
    return m_resources->fonts.Variant(id, bold, italic, underline);
}

const TEXTMETRICW& WindowUiManager::GetFontMetrics(int id)
{
    return m_resources->fonts.Metrics(id);
}

// Text is measured in the font cache's DC, not in a window DC, so measuring works outside
// painting.
HDC WindowUiManager::GetDrawingContext() const
{
    return m_resources->fonts.MeasureDc();
}

HDC WindowUiManager::GetImageDc() const
{
    return m_resources->imageDc.Get();
}

SIZE WindowUiManager::MeasureText(std::wstring_view text, int font, UINT style, int width, bool html)
{
    return Render::MeasureText(GetDrawingContext(), this, text, font, style, width, html);
}

namespace {

// The kind key is lower-cased wchar_t by wchar_t, so "Button" and "button" share one default list.
std::wstring KindKey(std::wstring_view controlClass)
{
    std::wstring key(controlClass);
    for (auto& c : key)
        c = static_cast<wchar_t>(std::towlower(c));
    return key;
}

}  // namespace

void WindowUiManager::AddDefaultAttributeList(std::wstring_view controlClass, std::wstring_view attributes)
{
    // emplace keeps the first list stored for a kind, so a later call for the same kind changes
    // nothing.
    m_defaults.emplace(KindKey(controlClass), std::wstring(attributes));
}

const std::wstring* WindowUiManager::GetDefaultAttributeList(std::wstring_view controlClass) const
{
    const auto it = m_defaults.find(KindKey(controlClass));
    // The result is null when the kind has no defaults. Otherwise it points into the map and stays
    // valid while the entry does.
    return it == m_defaults.end() ? nullptr : &it->second;
}

// ---- images ------------------------------------------------------------------------------

const ImageData* WindowUiManager::GetImage(std::wstring_view name, std::wstring_view resourceType)
{
    if (name.empty())
        return nullptr;
    // The cache key joins resourceType and name with '|'. For example, type "PNG" and name
    // "logo.png" give "PNG|logo.png", so one name under two types makes two entries.
    std::wstring key(resourceType);
    key += L'|';
    key += name;
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        std::vector<uint8_t> bytes;
        std::shared_ptr<ImageData> image;
        if (ReadImageSource(name, resourceType, bytes))
            image = DecodeImage(bytes.data(), bytes.size());
        // A missing image is remembered too, so that painting does not look for it again.
        it = m_images.emplace(std::move(key), std::move(image)).first;
    }
    // The result is null for an empty name, or for an image that could not be read or decoded. The
    // cache owns the image.
    return it->second.get();
}

// Parsed specs are cached by the whole image string, so each distinct string is parsed once. The
// returned reference lives in the map entry.
const ImageSpec& WindowUiManager::GetImageSpec(std::wstring_view imageString)
{
    std::wstring key(imageString);
    auto it = m_imageSpecs.find(key);
    if (it == m_imageSpecs.end())
        it = m_imageSpecs.emplace(key, ParseImageSpec(imageString)).first;
    return it->second;
}

}  // namespace DuiLib
