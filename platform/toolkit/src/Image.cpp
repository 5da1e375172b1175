/*
 * Loads image bytes from a file or from a module resource and turns them into 32-bit top-down DIB
 * sections. Their pixels are stored premultiplied by alpha, ready for AlphaBlend. ReadImageSource
 * chooses the source: a name containing a slash or a drive colon is a file path, resolved against
 * the executable's folder when it is relative. Any other name is a resource. DecodeImage runs
 * stb_image over the bytes, and ImageFromRgba copies the RGBA result into the DIB. ImageData then
 * holds the bitmap together with a pointer to its pixels for direct reads.
 */
#include "duilib/Image.h"

#include "duilib/Manager.h"

// The one definition of stb_image in the program: everything else includes
// the header for its declarations only.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace DuiLib {

ImageData::ImageData(ScopedBitmap bitmap, void* bits, int width, int height, bool hasAlpha)
    : m_bitmap(std::move(bitmap)),
      m_bits(static_cast<const uint32_t*>(bits)),
      m_width(width),
      m_height(height),
      m_hasAlpha(hasAlpha)
{
}

DWORD ImageData::PixelAt(int x, int y) const
{
    // Coordinates outside the image, or an image without pixel memory, read as 0.
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // GdiFlush finishes any pending GDI drawing into the DIB first, so the read sees its current
    // pixels.
    GdiFlush();
    return m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

bool IsImagePath(std::wstring_view name)
{
    // Any name containing a slash or backslash, or with a colon as its second character (as in
    // "C:"), is a file path. Other names are looked up as resources.
    return name.find(L'\\') != std::wstring_view::npos || name.find(L'/') != std::wstring_view::npos ||
           (name.size() >= 2 && name[1] == L':');
}

namespace {

std::wstring ExecutableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A result equal to the buffer size means the path was cut short, so the buffer is doubled
        // and the call repeated. A smaller result is the full length.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    // Keeps the trailing separator, so a relative image path can be appended to it directly.
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool ReadFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes)
{
    ScopedFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    LARGE_INTEGER size{};
    // Images are small; anything above 64 MB is not one of ours.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > (64ll << 20))
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // A short read clears the buffer, so a false result never leaves partial data behind.
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadResourceBytes(std::wstring_view name, std::wstring_view type, std::vector<uint8_t>& bytes)
{
    HMODULE module = WindowUiManager::GetInstance();
    const std::wstring resourceName(name);
    // An empty type means the default image resource type.
    const std::wstring resourceType(type.empty() ? std::wstring_view(kDefaultImageResourceType) : type);
    HRSRC found = FindResourceW(module, resourceName.c_str(), resourceType.c_str());
    if (!found)
        return false;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    // The resource memory is copied into the vector rather than referenced.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size == 0)
        return false;
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes.assign(begin, begin + size);
    return true;
}

}  // namespace

bool ReadImageSource(std::wstring_view name, std::wstring_view resourceType, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (name.empty())
        return false;
    if (!IsImagePath(name))
        return ReadResourceBytes(name, resourceType, bytes);
    std::wstring path(name);
    // Only a drive-letter path or one starting with two backslashes counts as absolute. Everything
    // else is taken relative to the executable's folder.
    const bool absolute = path.size() >= 2 && (path[1] == L':' || (path[0] == L'\\' && path[1] == L'\\'));
    if (!absolute)
        path = ExecutableFolder() + path;
    return ReadFileBytes(path, bytes);
}

HBITMAP CreateDib32(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // A bitmap without pixel memory is treated as a failure and returns null.
    if (bitmap && !pixels)
        return nullptr;
    if (bits)
        *bits = pixels;
    return bitmap.Release();
}

std::shared_ptr<ImageData> ImageFromRgba(const uint8_t* rgba, int width, int height)
{
    // Each side is limited to 16384 pixels.
    if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return nullptr;
    void* bits = nullptr;
    ScopedBitmap bitmap(CreateDib32(width, height, &bits));
    if (!bitmap)
        return nullptr;
    auto* out = static_cast<uint32_t*>(bits);
    bool hasAlpha = false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Channel values are multiplied by alpha with rounding. For r = 200 and a = 128, (200 * 128 +
    // 127) / 255 = 100. Each value is packed as ARGB, which lies in memory in the BGRA order a
    // 32-bit DIB uses.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t r = rgba[i * 4 + 0];
        const uint32_t g = rgba[i * 4 + 1];
        const uint32_t b = rgba[i * 4 + 2];
        const uint32_t a = rgba[i * 4 + 3];
        // hasAlpha is set if any pixel is not fully opaque.
        if (a != 255)
            hasAlpha = true;
        // AlphaBlend with AC_SRC_ALPHA wants colours already multiplied by alpha.
        out[i] = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
    }
    return std::make_shared<ImageData>(std::move(bitmap), bits, width, height, hasAlpha);
}

std::shared_ptr<ImageData> DecodeImage(const uint8_t* data, size_t size)
{
    // stb_image takes the length as an int, so larger inputs are refused.
    if (!data || size == 0 || size > 0x7FFFFFFF)
        return nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Four channels are requested whatever the file holds, so ImageFromRgba always gets RGBA.
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (!rgba)
        return nullptr;
    auto image = ImageFromRgba(rgba, width, height);
    // The decoded buffer is freed once its pixels have been copied into the DIB.
    stbi_image_free(rgba);
    return image;
}

}  // namespace DuiLib
