// The queue of posted boxes on its own: which posted notices get a box of
// their own and which merge into one up or waiting.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/PostedMessageBoxes.h"
#include "support/MessageBoxWatcher.h"
#include "support/PumpUntil.h"
#include "support/SimSettle.h"

using talvero::test::PumpUntil;

namespace {

constexpr wchar_t kQueueWindowClass[] = L"TalveroTestPostedBoxes";
constexpr UINT kQueueMessage = WM_APP + 71;
constexpr int kState = 1;

struct Posted {
    unsigned int party;
    const wchar_t* text;
};

// Posted at once, then posted again from inside the first box that is up:
// of one kind, each party's newest notice waits, and one that the party's
// box up now tells already is not queued again. Two parties' notices of one
// kind are two boxes, however alike their texts.
TEST(PostedMessageBoxes, OfAKindEachPartysNewestNoticeWaits)
{
    const struct {
        const char* what;
        std::vector<Posted> posted;
        std::vector<Posted> whileUp;
        std::vector<std::wstring> shown;
    } cases[] = {
        {"one party's states", {{7, L"on"}, {7, L"off"}, {7, L"on"}}, {}, {L"on"}},
        {"one party's states while one is up", {{7, L"on"}}, {{7, L"off"}, {7, L"on"}}, {L"on"}},
        {"two parties", {{7, L"on"}, {8, L"on"}, {7, L"off"}}, {{8, L"on"}, {7, L"on"}}, {L"off", L"on", L"on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        talvero::test::MessageBoxWatcher boxes(IDOK);
        CPostedMessageBoxes queue(kQueueWindowClass, kQueueMessage, [](int) -> HWND { return nullptr; });
        bool first = true;
        boxes.WhileUp([&](const talvero::test::RecordedMessageBox&) {
            if (!first)
                return;
            first = false;
            for (const Posted& posted : c.whileUp)
                queue.PostAbout(posted.party, posted.text, L"caption", kState);
        });
        for (const Posted& posted : c.posted)
            queue.PostAbout(posted.party, posted.text, L"caption", kState);
        PumpUntil([&] { return boxes.Count() >= c.shown.size(); }, 5000, "the boxes");
        // Nothing the queue posted is left that could show a box too many.
        talvero::test::PumpUntilSettled();

        std::vector<std::wstring> shown;
        for (const talvero::test::RecordedMessageBox& box : boxes.Boxes())
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
