/*
 * Puts a switch's expected boxes, in the language under test, and the recorded boxes into text
 * lists in the same order, so the two can be compared directly. It also checks the call log for a
 * switch's entry.
 */
#include "FailureSweep.h"

#include "AppHarness.h"
#include "support/SimCallLog.h"

namespace sweep {

std::vector<std::wstring> ExpectedBoxes(const Switch& s, UILanguage language)
{
    std::vector<std::wstring> texts;
    for (const Text& text : s.boxes)
        texts.push_back(IsEnglish(language) ? text.english : text.chinese);
    return texts;
}

std::vector<std::wstring> BoxTexts(const talvero::test::MessageBoxWatcher& boxes)
{
    std::vector<std::wstring> texts;
    for (const talvero::test::RecordedMessageBox& box : boxes.Boxes())
        texts.push_back(box.text);
    return texts;
}

bool Reached(const wchar_t* prefix)
{
    // A null prefix means the failure is not a call, so it counts as reached.
    return !prefix || FindCall(talvero::test::SimCallLogEntries(), prefix) >= 0;
}

}  // namespace sweep
