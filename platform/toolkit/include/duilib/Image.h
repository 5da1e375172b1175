#pragma once
// Decoded images: 32-bit top-down DIB sections with premultiplied alpha, ready
// for AlphaBlend. Sources are resources (type RAZOZARO unless the image string
// names another) looked up by file name, or files when the name is a path.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <platform/ScopedHandle.h>

namespace DuiLib {

class ImageData {
public:
    ImageData(ScopedBitmap bitmap, void* bits, int width, int height, bool hasAlpha);
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    HBITMAP Bitmap() const { return m_bitmap.Get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // True when some pixel is not fully opaque.
    bool HasAlpha() const { return m_hasAlpha; }
    // Premultiplied BGRA pixel at (x, y), as 0xAARRGGBB.
    DWORD PixelAt(int x, int y) const;

private:
    ScopedBitmap m_bitmap;
    const uint32_t* m_bits;
    int m_width;
    int m_height;
    bool m_hasAlpha;
};

// The resource type images come from when the image string names none.
inline constexpr wchar_t kDefaultImageResourceType[] = L"RAZOZARO";

// A name holding a path separator or a drive is a file (relative paths are
// taken from the executable's folder); a bare name is a resource.
bool IsImagePath(std::wstring_view name);

// Reads the encoded bytes of an image source (see IsImagePath). The resource
// is searched in the toolkit's module instance. False when it is missing.
bool ReadImageSource(std::wstring_view name, std::wstring_view resourceType, std::vector<uint8_t>& bytes);

// Decodes PNG, JPEG, BMP, GIF (first frame) and the other stb_image formats.
// Null for data that is not an image.
std::shared_ptr<ImageData> DecodeImage(const uint8_t* data, size_t size);

// A 32-bit top-down DIB section; bits (when given) receives its pixels. Null on failure.
HBITMAP CreateDib32(int width, int height, void** bits = nullptr);

// Premultiplied 32-bit bitmap from straight RGBA rows (stb_image's output).
std::shared_ptr<ImageData> ImageFromRgba(const uint8_t* rgba, int width, int height);

}  // namespace DuiLib
