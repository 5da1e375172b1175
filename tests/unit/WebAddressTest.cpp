#include <string>

#include <gtest/gtest.h>

#include "common/WebAddress.h"

// The one check of the schedule window's public list and the settings'
// cloud recordings: what it refuses reaches no browser from either.
TEST(WebAddress, OnlyAnHttpsAddressOfOneWordWithAHostIsSecure)
{
    const struct {
        const wchar_t* address;
        bool secure;
    } cases[] = {
        {L"https://meeting.talvero.test/recording", true},
        {L"HTTPS://Meeting.Talvero.Test/r?x=1&y=2", true},
        {L"https://meeting.talvero.test/public", true},
        {L"HTTPS://x.test", true},
        {L"hTtPs://x.test", true},
        {L"https://x", true},
        {L"https://", false},
        {L"https:///path", false},
        {L"https://host/a b", false},
        {L"https://host/\" --new-window", false},
        {L"https://host/a\tb", false},
        {L"https://host/a\x7F", false},
        {L"https://host/\x1B[0m", false},
        {L"https://host/ ", false},
        {L"http://meeting.talvero.test/recording", false},
        {L"http://x.test", false},
        {L"https:/x.test", false},
        {L"file:///C:/Windows/system32/calc.exe", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"javascript:alert(1)", false},
        {L" https://x.test", false},
        {L"", false},
        // Letters beyond ASCII are not the scheme's, in whatever case.
        {L"\x0130ttps://x.test", false},
        // Past ASCII the address is the browser's to read.
        {L"https://会议.talvero.test/录制", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSecureWebAddress(c.address), c.secure) << testing::PrintToString(std::wstring(c.address));
    EXPECT_FALSE(IsSecureWebAddress(nullptr));
}
