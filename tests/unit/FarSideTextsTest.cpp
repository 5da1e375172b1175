// The far side's and the outside's texts (names, topics, passwords, links,
// paths, captions) where the program sets them into its own sentences: each
// stands isolated, so that a right-to-left override in it turns nothing of
// the program's words, and what goes to the clipboard keeps it as it is.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "app/MeetingWindowCaption.h"
#include "meeting/CloseCaptionUIMgr.h"
#include "meeting/CustomizedUIRecordMgr.h"
#include "meeting/share/ShareNotices.h"
#include "meeting/UtilWnd.h"
#include "schedule/MeetingTopics.h"
#include "schedule/ScheduledInvitation.h"
#include "sdk/MeetingInvitationText.h"
#include "support/TestPaths.h"

namespace {

// A far text whose override would turn everything after it.
const std::wstring kTurning = L"\u202Eevil";
// kIsolated is what the program's sentences must hold in place of kTurning: the override closed by
// U+202C, and the whole wrapped in the isolate pair U+2068 … U+2069.
const std::wstring kIsolated = L"\u2068\u202Eevil\u202C\u2069";
// A plain far text, which the program's sentence holds where the turning one goes.
const std::wstring kPlain = L"Zed";

std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    // Each search restarts after the text just inserted, so a replacement that contains from is
    // never matched again; every kPlain becomes one kIsolated.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Only number, link and password are set; the other facts keep their defaults.
RunningMeetingFacts JoinedFacts(const std::wstring& password, const std::wstring& link)
{
    RunningMeetingFacts facts;
    facts.number = 123;
    facts.joinLink = link;
    facts.password = password;
    return facts;
}

ScheduledInvitation Scheduled(const std::wstring& text, bool personal, UILanguage language)
{
    ScheduledMeetingFacts facts;
    facts.startTime = 1700000000;
    facts.durationMinutes = 30;
    facts.personal = personal;
    facts.number = 987;
    facts.joinLink = L"https://meeting.talvero.test/j/987";
    facts.topic = text;
    // The far text is both the topic and the password, and it is also the next argument, so one
    // text fills every place it can reach.
    facts.password = text;
    return BuildScheduledInvitation(facts, text, language, L"web.talvero.test", L"meeting.talvero.test");
}

}  // namespace

TEST(FarSideTexts, StandIsolatedInTheProgramsSentencesAndAsTheyAreInCopies)
{
    // make builds the program's output around a far text. copied marks clipboard text, which must
    // keep the far text unchanged.
    const struct {
        const char* where;
        std::wstring (*make)(const std::wstring& text);
        // A copy for the clipboard: the far text as it stands.
        bool copied = false;
    } cases[] = {
        {"meeting window caption, topic",
         [](const std::wstring& text) {
             return MeetingWindowCaption(text, 123, L"9", L"https://x.test/j/123?pwd=9", UILanguage_English);
         }},
        {"meeting window caption, password",
         [](const std::wstring& text) {
             return MeetingWindowCaption(L"Topic", 123, text, L"https://x.test/j/123?pwd=9", UILanguage_Chinese);
         }},
        {"in-meeting invitation, password",
         [](const std::wstring& text) {
             return BuildJoinedInvitation(JoinedFacts(text, L"https://x.test/j/1?pwd=9"), UILanguage_English, L"a",
                                          L"b")
                 .password;
         }},
        {"in-meeting invitation, link",
         [](const std::wstring& text) {
             return BuildJoinedInvitation(JoinedFacts(L"9", text), UILanguage_Chinese, L"a", L"b").inviteUrl;
         }},
        {"in-meeting invitation, copy",
         [](const std::wstring& text) {
             return BuildJoinedInvitation(JoinedFacts(text, L"https://x.test/j/1?pwd=" + text), UILanguage_English,
                                          L"a", L"b")
                 .copyText;
         },
         true},
        {"scheduled invitation, English",
         [](const std::wstring& text) { return Scheduled(text, false, UILanguage_English).shownText; }},
        {"scheduled invitation, Chinese",
         [](const std::wstring& text) { return Scheduled(text, false, UILanguage_Chinese).shownText; }},
        {"scheduled invitation, personal room",
         [](const std::wstring& text) { return Scheduled(text, true, UILanguage_English).shownText; }},
        {"scheduled invitation, copy",
         [](const std::wstring& text) { return Scheduled(text, false, UILanguage_English).text; }, true},
        {"new meeting's topic", [](const std::wstring& text) { return DefaultMeetingTopic(text, UILanguage_English); }},
        {"personal meeting's row",
         [](const std::wstring& text) { return PersonalMeetingRowTopic(text, UILanguage_Chinese); }},
        {"snapshot folder",
         [](const std::wstring& text) {
             return ShareNoticeText(ShareNotice_SnapshotFailed, UILanguage_English, text);
         }},
        {"video status",
         [](const std::wstring& text) { return CUtilWnd::VideoStatusText(text.c_str(), 7, ZOVIDER::VIDEO_STATUS_ON); }},
        {"converted recording",
         [](const std::wstring& text) { return CustomizedUIRecordMgr::ConversionText(true, 0, text.c_str()); }},
        {"caption line", [](const std::wstring& text) { return CCloseCaptionUIMgr::HistoryLine(text.c_str(), -5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The plain text must appear in the first result, so the replacement below has something
        // to act on.
        const std::wstring sentence = c.make(kPlain);
        ASSERT_NE(sentence.find(kPlain), std::wstring::npos) << talvero::test::Utf8(sentence);
        // With kTurning the result must equal the plain sentence with each kPlain replaced, so
        // every other character stays. For example, the topic caption "Zed ID:123 Password:9" must
        // become the isolated text followed by " ID:123 Password:9".
        EXPECT_EQ(c.make(kTurning), ReplaceAll(sentence, kPlain, c.copied ? kTurning : kIsolated));
    }
}
