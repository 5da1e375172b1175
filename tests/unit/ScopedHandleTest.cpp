#include <windows.h>

#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <platform/ScopedHandle.h>

#include "support/TestPaths.h"

using talvero::test::MakeTempDir;

namespace {

// Opened without sharing, so that a second open shows whether the first is still open.
HANDLE OpenAlone(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool OpenByOther(const std::wstring& path)
{
    const ScopedFileHandle other(OpenAlone(path));
    return other.Valid();
}

}  // namespace

// A file holder counts INVALID_HANDLE_VALUE as empty, so that callers test a
// failed open the same way as every other holder.
TEST(ScopedFileHandle, AFailedOpenHoldsNothing)
{
    const std::wstring missing = MakeTempDir(L"missing") + L"\\no such folder\\file.txt";
    const ScopedFileHandle file(OpenAlone(missing));
    EXPECT_FALSE(file.Valid());
    EXPECT_FALSE(file);
    EXPECT_EQ(file.Get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(ScopedFileHandle().Get(), INVALID_HANDLE_VALUE);
}

TEST(ScopedFileHandle, TheFileClosesWithItsLastOwner)
{
    const std::wstring path = MakeTempDir(L"owner") + L"\\held.txt";
    {
        ScopedFileHandle file(OpenAlone(path));
        ASSERT_TRUE(file.Valid());
        EXPECT_FALSE(OpenByOther(path));

        ScopedFileHandle taker(std::move(file));
        EXPECT_FALSE(file.Valid());
        EXPECT_FALSE(OpenByOther(path)) << "a move closed the file";

        taker.Reset();
        EXPECT_FALSE(taker.Valid());
        EXPECT_TRUE(OpenByOther(path)) << "Reset left the file open";

        file.Reset(OpenAlone(path));
        ASSERT_TRUE(file.Valid());
    }
    EXPECT_TRUE(OpenByOther(path)) << "the holder left the file open at the end of its scope";
}
