/*
 * Loads the program's icon group from the running module and checks that, for each size the shell
 * asks for, the chosen image has exactly that size.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "resources/ResourceIds.h"

// The program's icon is the program's icon in every size the shell asks for.
TEST(Resources, Icon123HoldsAnImageForEachShellSize)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDI_TALVERO), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(directory, nullptr);
    // LookupIconIdFromDirectoryEx picks the closest image, so the width and height checks below
    // are what prove an exact image exists for each size.
    for (int size : {16, 24, 32, 48, 256}) {
        const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0) << size;
        HRSRC entry = FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
        ASSERT_NE(entry, nullptr) << size;
        // 0x00030000 is the icon format version this call expects.
        HICON icon = CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(module, entry))),
                                              SizeofResource(module, entry), TRUE, 0x00030000, size, size, 0);
        ASSERT_NE(icon, nullptr) << size;
        // GetIconInfo hands back new colour and mask bitmaps, so both are deleted below together
        // with the icon.
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm{};
        GetObjectW(info.hbmColor, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, size);
        EXPECT_EQ(bm.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}
