// Images from resources and files, decoded once into premultiplied bitmaps.

#include <gtest/gtest.h>

#include <vector>

#include <duilib/Toolkit.h>

#include "support/TestPaths.h"

using namespace DuiLib;

// Checks how WindowUiManager::GetImage finds images and what it returns: pixels of a bitmap named
// strip.png found by name, the same pointer for a repeated name, and null for a wrong resource
// type, an unknown name or an empty one. A file on disk is read only when IsImagePath judges the
// name a path, and a bare name is never looked for on disk. ReadImageSource supplies the
// resource's bytes, which one test writes to a temporary file and another feeds, whole and cut
// short, to DecodeImage, which must give null for anything that is not a complete image.
TEST(Images, FromAResourceByFileName)
{
    WindowUiManager pm;
    const ImageData* strip = pm.GetImage(L"strip.png");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Width(), 90);
    EXPECT_EQ(strip->Height(), 30);
    EXPECT_FALSE(strip->HasAlpha());
    // PixelAt takes x then y; the probes at x 5, 45 and 85 sample the left, middle and right
    // thirds of the 90-pixel strip.
    EXPECT_EQ(strip->PixelAt(5, 5), 0xFFE53935u);
    EXPECT_EQ(strip->PixelAt(45, 5), 0xFF43A047u);
    EXPECT_EQ(strip->PixelAt(85, 29), 0xFF1E88E5u);
    // Names are the resource's, in any case; the type may be given.
    EXPECT_EQ(pm.GetImage(L"strip.png"), strip);
    // Matching ignores case, and the second argument names the resource type, so a wrong type
    // gives null.
    EXPECT_NE(pm.GetImage(L"STRIP.PNG", L"RAZOZARO"), nullptr);
    EXPECT_EQ(pm.GetImage(L"strip.png", L"OTHERTYPE"), nullptr);
    EXPECT_EQ(pm.GetImage(L"missing.png"), nullptr);
    EXPECT_EQ(pm.GetImage(L""), nullptr);
}

TEST(Images, AlphaIsPremultiplied)
{
    WindowUiManager pm;
    const ImageData* red = pm.GetImage(L"half_red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->HasAlpha());
    EXPECT_EQ(red->PixelAt(3, 3), 0x80800000u);
}

TEST(Images, FromAFileWhenTheNameIsAPath)
{
    std::vector<uint8_t> bytes;
    // The resource's bytes are written to check.png in a fresh folder, so the file's content is
    // known while its name matches no resource.
    ASSERT_TRUE(ReadImageSource(L"strip.png", L"", bytes));
    const std::wstring folder = talvero::test::MakeTempDir(L"images");
    const std::wstring path = folder + L"\\check.png";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);

    WindowUiManager pm;
    const ImageData* fromFile = pm.GetImage(path);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->Width(), 90);
    EXPECT_EQ(fromFile->PixelAt(45, 5), 0xFF43A047u);
    // A path is never looked for among the resources, nor a bare name on disk.
    EXPECT_EQ(pm.GetImage(folder + L"\\strip.png"), nullptr);
    EXPECT_EQ(pm.GetImage(L"check.png"), nullptr);
    // A name with a drive or a folder separator of either slash counts as a path; a bare file name
    // does not.
    EXPECT_TRUE(IsImagePath(L"C:\\x.png"));
    EXPECT_TRUE(IsImagePath(L"images/x.png"));
    EXPECT_FALSE(IsImagePath(L"x.png"));
}

TEST(Images, DataThatIsNoImageDecodesToNothing)
{
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_EQ(DecodeImage(junk, sizeof(junk)), nullptr);
    EXPECT_EQ(DecodeImage(nullptr, 0), nullptr);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadImageSource(L"strip.png", L"", bytes));
    // A third of a valid file must fail as a whole rather than give a partial image.
    EXPECT_EQ(DecodeImage(bytes.data(), bytes.size() / 3), nullptr);  // cut short
}
