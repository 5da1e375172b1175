/*
 * Tests the text shown and copied for a meeting invitation. RewriteInviteLink puts the main host
 * in place of the second host inside a link. BuildJoinedInvitation turns meeting facts and a
 * language into labels and one copy text. The text goes to the clipboard in the system ANSI code
 * page. ClipboardHolder keeps the clipboard open from another thread, so a copy can be tried while
 * the clipboard is busy.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "sdk/MeetingInvitationText.h"
#include "support/TestText.h"

using talvero::test::ClipboardAnsiText;

namespace {

// The host that links are rewritten to, and the host it replaces; both are passed to the functions
// under test.
constexpr wchar_t kMain[] = L"web.talvero.test/meeting";
constexpr wchar_t kSecond[] = L"meeting.talvero.test";

// Holds the clipboard open for a window of another thread, as another program would.
class ClipboardHolder {
public:
    // Both events are manual-reset and start unsignalled. The constructor starts the holding
    // thread and waits up to five seconds for it to report whether it opened the clipboard.
    ClipboardHolder()
        : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), release_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        thread_ = CreateThread(nullptr, 0, &ClipboardHolder::Hold, this, 0, nullptr);
        WaitForSingleObject(opened_, 5000);
    }
    // Signals release and waits for the thread to close the clipboard and exit, so the clipboard
    // is free again once the holder's scope ends. Each wait is bounded at five seconds.
    ~ClipboardHolder()
    {
        SetEvent(release_);
        WaitForSingleObject(thread_, 5000);
        CloseHandle(thread_);
        CloseHandle(opened_);
        CloseHandle(release_);
    }
    // Read only after the constructor's wait, because the thread sets it before it signals
    // opened_.
    bool Holding() const { return holding_; }

private:
    static DWORD WINAPI Hold(void* self)
    {
        auto* holder = static_cast<ClipboardHolder*>(self);
        // A message-only window on this thread gives OpenClipboard an owner, so this thread holds
        // the clipboard until release is signalled.
        HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        holder->holding_ = window && OpenClipboard(window) != FALSE;
        SetEvent(holder->opened_);
        WaitForSingleObject(holder->release_, 5000);
        // Closes the clipboard only if it was opened, and does so on the thread that opened it.
        if (holder->holding_)
            CloseClipboard();
        if (window)
            DestroyWindow(window);
        return 0;
    }

    HANDLE opened_;
    HANDLE release_;
    HANDLE thread_ = nullptr;
    bool holding_ = false;
};

// Builds facts from the four values the cases vary.
RunningMeetingFacts Facts(UINT64 number, const wchar_t* link, const wchar_t* password, unsigned int ownId)
{
    RunningMeetingFacts facts;
    facts.number = number;
    facts.joinLink = link;
    facts.password = password;
    facts.ownUserId = ownId;
    return facts;
}

}  // namespace

// The second host is replaced wherever it appears, including inside the query. A link on another
// host is left alone, and an empty second host or an empty link leaves the link as it is.
TEST(InvitationText, JoinLinksCarryTheMainBrandsHost)
{
    const struct {
        const wchar_t* link;
        const wchar_t* second;
        const wchar_t* rewritten;
    } cases[] = {
        {L"https://meeting.talvero.test/j/1?pwd=2", kSecond, L"https://web.talvero.test/meeting/j/1?pwd=2"},
        {L"https://meeting.talvero.test/j/1?back=meeting.talvero.test", kSecond,
         L"https://web.talvero.test/meeting/j/1?back=web.talvero.test/meeting"},
        {L"https://other.test/j/1", kSecond, L"https://other.test/j/1"},
        {L"https://meeting.talvero.test/j/1", L"", L"https://meeting.talvero.test/j/1"},
        {L"", kSecond, L""},
        // The main host holds the second one: what is put in is not looked at again.
        {L"a/web.talvero.test/meeting", L"meeting", L"a/web.talvero.test/web.talvero.test/meeting"},
    };
    // The failure message prints the link of the case that failed.
    for (const auto& c : cases)
        EXPECT_EQ(RewriteInviteLink(c.link, kMain, c.second), c.rewritten)
            << testing::PrintToString(std::wstring(c.link));
}

// Each case checks the four labels and the copy text. The label cuts the link at its query, while
// the copy text keeps the whole link. A meeting number or own id of 0 leaves its field empty, and
// the password shows only under the rules the case comments give.
TEST(InvitationText, TheInMeetingInvitationShowsTheFactsItHas)
{
    const std::wstring link = L"https://meeting.talvero.test/j/123";
    const std::wstring shown = L"https://web.talvero.test/meeting/j/123";
    const struct {
        RunningMeetingFacts facts;
        UILanguage language;
        JoinedInvitation expected;
    } cases[] = {
        // A link with a query: the label shows it cut short, the copy whole on one line.
        {Facts(123, (link + L"?pwd=9").c_str(), L"9", 4000000000u),
         UILanguage_English,
         {L"Meeting ID : 123", L"Invite link : " + shown + L"\r\n...", L"Password : 9", L"Attende ID : 4000000000",
          L"Meeting ID : 123\r\nInvite link : " + shown +
              L"?pwd=9\r\n\r\nPassword : 9\r\nAttende ID : 4000000000\r\n\r\n"}},
        // No "?": the whole link and two line breaks; no password without "pwd" in the link; no id 0.
        {Facts(0, link.c_str(), L"9", 0),
         UILanguage_English,
         {L"Meeting ID : ", L"Invite link : " + shown + L"\r\n\r\n", L"", L"",
          L"Meeting ID : \r\nInvite link : " + shown + L"\r\n\r\n"}},
        // A link that starts with "?" counts as one without; "pwd" first does not count; no password, no line.
        {Facts(5, L"?pwd=1", L"", 7),
         UILanguage_Chinese,
         {L"会议号：5", L"邀请链接：?pwd=1\r\n\r\n", L"", L"参会者id：7",
          L"会议号：5\r\n邀请链接：?pwd=1\r\n\r\n参会者id：7\r\n\r\n"}},
        {Facts(5, L"pwd", L"x", 0),
         UILanguage_Chinese,
         {L"会议号：5", L"邀请链接：pwd\r\n\r\n", L"", L"", L"会议号：5\r\n邀请链接：pwd\r\n\r\n"}},
        {Facts(5, (link + L"?pwd=1").c_str(), L"1", 0),
         UILanguage_Chinese,
         {L"会议号：5", L"邀请链接：" + shown + L"\r\n...", L"密码：1", L"",
          L"会议号：5\r\n邀请链接：" + shown + L"?pwd=1\r\n\r\n密码：1\r\n"}},
    };
    // Compares each field on its own, so a failure names the part that differs along with the
    // case's link.
    for (const auto& c : cases) {
        const JoinedInvitation got = BuildJoinedInvitation(c.facts, c.language, kMain, kSecond);
        const std::string which = testing::PrintToString(c.facts.joinLink);
        EXPECT_EQ(got.meetingId, c.expected.meetingId) << which;
        EXPECT_EQ(got.inviteUrl, c.expected.inviteUrl) << which;
        EXPECT_EQ(got.password, c.expected.password) << which;
        EXPECT_EQ(got.joinId, c.expected.joinId) << which;
        EXPECT_EQ(got.copyText, c.expected.copyText) << which;
    }
    // The copied notice follows the language as well.
    EXPECT_STREQ(CopiedText(UILanguage_English), L"Copied");
    EXPECT_STREQ(CopiedText(UILanguage_Chinese), L"已复制");
}

TEST(CodePage, TheInvitationTextGoesToTheClipboardInTheAnsiCodePage)
{
    // The expected bytes depend on the system ANSI code page, so the check picks its expectation
    // from GetACP.
    const std::string ansi = WideToAnsiString(L"会议号：é");
    if (GetACP() == 936)
        EXPECT_EQ(ansi, "\xBB\xE1\xD2\xE9\xBA\xC5\xA3\xBA\xA8\xA6");
    else
        EXPECT_EQ(ansi, "???:\xE9");  // the full-width colon's best fit
    // The length passed is the byte count without a terminating zero.
    ASSERT_TRUE(CopyAnsiTextToClipboard(ansi.c_str(), ansi.size()));
    // Reading back gives the same bytes that were converted.
    EXPECT_EQ(ClipboardAnsiText(), ansi);
    // An empty wide string converts to an empty string rather than failing.
    EXPECT_EQ(WideToAnsiString(L""), "");
}

TEST(AnsiClipboard, CopiesExactlyTheLengthItIsGiven)
{
    // Only the first three bytes are copied; the rest of the string is ignored.
    ASSERT_TRUE(CopyAnsiTextToClipboard("abcdef", 3));
    EXPECT_EQ(ClipboardAnsiText(), "abc");
    // A zero length puts empty text on the clipboard and still succeeds.
    ASSERT_TRUE(CopyAnsiTextToClipboard("", 0));
    EXPECT_EQ(ClipboardAnsiText(), "");
}

TEST(AnsiClipboard, AFailedCopySaysSoAndLeavesTheClipboardAsItWas)
{
    // Puts known text on the clipboard, so the later checks can tell whether a failed copy touched
    // it.
    ASSERT_TRUE(CopyAnsiTextToClipboard("kept", 4));
    {
        ClipboardHolder other;
        ASSERT_TRUE(other.Holding());
        // Another thread holds the clipboard open, so the copy reports failure.
        EXPECT_FALSE(CopyAnsiTextToClipboard("new", 3));
    }
    // The holder has let go by now, and the earlier text is still there.
    EXPECT_EQ(ClipboardAnsiText(), "kept");

    // A null text fails, whatever length comes with it.
    EXPECT_FALSE(CopyAnsiTextToClipboard(nullptr, 3));
    // SIZE_MAX plus one terminator byte wraps to 0 in size_t.
    EXPECT_FALSE(CopyAnsiTextToClipboard("x", SIZE_MAX));
    // Memory that cannot be had: nothing is read from the text, and the clipboard is closed again.
    EXPECT_FALSE(CopyAnsiTextToClipboard("x", SIZE_MAX / 2));
    // None of the three failing calls replaced the kept text.
    EXPECT_EQ(ClipboardAnsiText(), "kept");
}
