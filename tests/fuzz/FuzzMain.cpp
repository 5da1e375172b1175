// The fuzz runner: every parser of the program and of the stand-ins gets a
// fixed count of deterministic inputs, each parser in worker processes under
// a watchdog, a few parsers side by side; the run ends with a summary per
// parser.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/FuzzRunner.h"
#include "support/TestPaths.h"

namespace talvero::fuzz {

// The table is built once, on the first call, from four groups of parsers. Function-local static
// initialisation makes that first call safe when several watchdog threads make it at once. The
// addresses handed out stay valid because nothing changes the vector afterwards.
const std::vector<Target>& Targets()
{
    static const std::vector<Target> targets = [] {
        std::vector<Target> all;
        AddProgramTargets(all);
        AddScheduleTargets(all);
        AddToolkitTargets(all);
        AddScenarioTargets(all);
        return all;
    }();
    return targets;
}

namespace {

// A parser that fails in every way the watchdog must see, at inputs of its
// choosing: the runner's check of itself.
enum RunnerCheckInput : uint32_t {
    // The values are input indices. With nine inputs, 0 to 8, input 1 throws, 3 writes through a
    // null pointer, 4 never returns, 6 reports a wrong result and 7 aborts, while 0, 2, 5 and 8
    // pass.
    RunnerCheck_Throws = 1,
    RunnerCheck_Crashes = 3,
    RunnerCheck_Hangs = 4,
    RunnerCheck_Wrong = 6,
    RunnerCheck_Aborts = 7,
    RunnerCheck_Inputs = 9,
};

// Sleep(INFINITE) in a loop blocks the thread for good, so only the watchdog's time limit can end
// the worker.
[[noreturn]] void HangForever()
{
    for (;;)
        Sleep(INFINITE);
}

// The input's bytes and the choices are ignored: the outcome depends only on CurrentInputIndex(),
// which the worker sets before each call. The Hangs case needs no break because HangForever never
// returns.
void RunRunnerCheck(const std::string&, Random&, Findings& findings)
{
    switch (CurrentInputIndex()) {
    case RunnerCheck_Throws:
        throw std::runtime_error("thrown on purpose");
    case RunnerCheck_Crashes:
        *static_cast<volatile int*>(nullptr) = 1;
        break;
    case RunnerCheck_Hangs:
        HangForever();
    case RunnerCheck_Wrong:
        findings.Wrong("wrong on purpose");
        break;
    case RunnerCheck_Aborts:
        abort();
    default:
        break;
    }
}

constexpr char kRunnerCheckSuite[] = "FuzzRunner";

const Target& RunnerCheckTarget()
{
    static const Target target{
        "runner_check", "the watchdog itself", RunnerCheck_Inputs, nullptr, nullptr, RunRunnerCheck, nullptr, false};
    return target;
}

}  // namespace

// Searches the table first, then the runner check, which lies outside Targets(). A worker started
// with "--fuzz-worker runner_check" therefore still finds it. Any other unknown name gives
// nullptr.
const Target* FindTarget(const std::string& name)
{
    for (const Target& target : Targets())
        if (target.name == name)
            return &target;
    return name == RunnerCheckTarget().name ? &RunnerCheckTarget() : nullptr;
}

// Returns the bytes of each file in the source tree's `folder` that matches `pattern`. Files are
// read in binary, so line endings stay as stored. A folder or pattern that matches nothing gives
// an empty list, and the result does not carry the file names.
std::vector<std::string> SourceFiles(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::string> files;
    const std::wstring base = talvero::test::SourceDir() + L"\\" + folder + L"\\";
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((base + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        std::ifstream in((base + found.cFileName).c_str(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back(text.str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

// Collects the bodies of the raw string literals in a source file whose first non-blank character
// is `open`; for example, '{' picks JSON-like texts out of a test. Only the plain R"( ... )" form
// is recognised, and each body ends at the first )" after its start.
std::vector<std::string> RawStringsOf(const std::wstring& file, char open)
{
    std::ifstream in((talvero::test::SourceDir() + L"\\" + file).c_str(), std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    std::vector<std::string> texts;
    for (size_t at = source.find("R\"("); at != std::string::npos; at = source.find("R\"(", at + 3)) {
        const size_t end = source.find(")\"", at + 3);
        if (end == std::string::npos)
            break;
        std::string text = source.substr(at + 3, end - at - 3);
        // A body made only of blanks has no first character and is skipped.
        const size_t first = text.find_first_not_of(" \r\n\t");
        if (first != std::string::npos && text[first] == open)
            texts.push_back(std::move(text));
    }
    return texts;
}

// Makes an empty folder for one worker's files: test-tmp under the build folder, then
// "<entry>-workers", then "<tag>-<process id>". Anything left there by an earlier process with the
// same id is removed first.
std::wstring WorkerFolder(const std::wstring& tag)
{
    std::wstring folder = talvero::test::BuildDir() + L"\\test-tmp";
    CreateDirectoryW(folder.c_str(), nullptr);
    // Entries of this executable run side by side, each in a Wine session
    // of its own whose process ids may be the same as another's.
    wchar_t entry[128] = {};
    // When the value does not fit, GetEnvironmentVariableW returns the size it needs, NUL
    // included. So a length of 128 or more, like 0 for an unset variable, falls back to "fuzz".
    const DWORD length = GetEnvironmentVariableW(L"TALVERO_TEST_NAME", entry, 128);
    folder += L"\\" + (length > 0 && length < 128 ? std::wstring(entry, length) : std::wstring(L"fuzz")) + L"-workers";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\" + tag + L"-" + std::to_wstring(GetCurrentProcessId());
    talvero::test::RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

namespace {

// The summaries of the parsers this run selected, in the table's order.
std::vector<ParserSummary>& Summaries()
{
    static std::vector<ParserSummary> summaries;
    return summaries;
}
// Wall-clock seconds of the whole side-by-side run, set by SideBySideRun and printed in the
// summary's last line.
double g_wallSeconds = 0;

const ParserSummary* SummaryOf(const std::string& name)
{
    for (const ParserSummary& summary : Summaries())
        if (summary.name == name)
            return &summary;
    return nullptr;
}

// The parsers run side by side before the first test; each test then reads
// its parser's summary. The test filter decides which parsers run.
class SideBySideRun : public testing::Environment {
public:
    // Runs before any test body. A parameterised test's target is taken from the part of its name
    // after the first '/', where the parameter's name stands. Tests of the FuzzRunner suite map to
    // the runner check. Only tests the filter lets run add their target, and each target is added
    // once.
    void SetUp() override
    {
        std::vector<const Target*> selected;
        const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const testing::TestSuite& suite = *unit.GetTestSuite(i);
            for (int k = 0; k < suite.total_test_count(); ++k) {
                const testing::TestInfo& test = *suite.GetTestInfo(k);
                const std::string name = test.name();
                const Target* target = std::string(suite.name()) == kRunnerCheckSuite
                                           ? &RunnerCheckTarget()
                                           : FindTarget(name.substr(name.find('/') + 1));
                if (test.should_run() && target &&
                    std::find(selected.begin(), selected.end(), target) == selected.end())
                    selected.push_back(target);
            }
        }
        const ULONGLONG began = GetTickCount64();
        Summaries() = RunSideBySide(selected, SettingsFromEnvironment());
        g_wallSeconds = static_cast<double>(GetTickCount64() - began) / 1000.0;
    }
};

class Parser : public testing::TestWithParam<const Target*> {};

// The test only reads the summary SetUp left behind. Inputs plus left-out inputs must equal
// CountFor, because crashed and hung inputs are counted among inputs. A shortfall therefore means
// the watchdog stopped the parser early, for example when a worker could not start.
TEST_P(Parser, SurvivesItsInputsAndAnswersAsTheSecondComputationDoes)
{
    const Target& target = *GetParam();
    const ParserSummary* summary = SummaryOf(target.name);
    ASSERT_NE(summary, nullptr) << "the parser did not run";
    EXPECT_EQ(summary->Failures(), 0u) << summary->crashes << " crashes, " << summary->hangs << " hangs, "
                                       << summary->exceptions << " exceptions\n"
                                       << summary->reports;
    EXPECT_EQ(summary->wrong, 0u) << summary->reports;
    EXPECT_EQ(summary->inputs + summary->leftOut, CountFor(target, SettingsFromEnvironment()));
}

// Runs side by side with the parsers, and stays out of their summary.
TEST(FuzzRunner, ReportsEachCrashHangExceptionAndWrongResultAndGoesOnAfterIt)
{
    // All nine inputs count even though three of them ended their worker, because the watchdog
    // adds crashed and hung inputs to the count. The hang needs input 4 to run over time twice, so
    // this check takes at least twice the parse limit.
    const ParserSummary* found = SummaryOf(RunnerCheckTarget().name);
    ASSERT_NE(found, nullptr) << "the check did not run";
    const ParserSummary& summary = *found;
    EXPECT_EQ(summary.inputs, static_cast<uint32_t>(RunnerCheck_Inputs));
    EXPECT_EQ(summary.exceptions, 1u);
    EXPECT_EQ(summary.crashes, 2u);  // the access violation and the abort
    EXPECT_EQ(summary.hangs, 1u);
    EXPECT_EQ(summary.wrong, 1u);
    for (const char* expected :
         {"runner_check input 1: an exception left the parser: thrown on purpose",
          "runner_check input 3: crashed: access violation (0xC0000005)", "runner_check input 4: hung",
          "runner_check input 6: wrong result", "runner_check input 7: crashed: abort()"})
        EXPECT_NE(summary.reports.find(expected), std::string::npos) << expected << "\n" << summary.reports;
}

// Pointers into the static table, so every test parameter stays valid for the whole run. The
// lambda below names each test after its target.
std::vector<const Target*> TargetPointers()
{
    std::vector<const Target*> pointers;
    for (const Target& target : Targets())
        pointers.push_back(&target);
    return pointers;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Parser, testing::ValuesIn(TargetPointers()),
                         [](const testing::TestParamInfo<const Target*>& info) { return info.param->name; });

// Prints nothing when no parser ran. The runner check is left out of the rows and the totals. The
// "s" column is each parser's watchdog time; because parsers run side by side, the total can
// exceed the wall time printed beside it.
void PrintSummary()
{
    if (Summaries().empty())
        return;
    const RunSettings settings = SettingsFromEnvironment();
    printf("\nFuzz summary (seed 0x%016llX, scale %g, %u parsers side by side)\n",
           static_cast<unsigned long long>(settings.seed), settings.scale, settings.sideBySide);
    printf("  %-20s %7s %8s %6s %8s %13s %6s  %s\n", "parser", "inputs", "failures", "wrong", "left out", "slowest ms",
           "s", "reaches");
    uint32_t inputs = 0, failures = 0, wrong = 0, leftOut = 0;
    double seconds = 0;
    for (const ParserSummary& s : Summaries()) {
        if (s.name == RunnerCheckTarget().name)
            continue;
        const std::string slowest = std::to_string(s.slowestMs) + " (#" + std::to_string(s.slowestInput) + ")";
        printf("  %-20s %7u %8u %6u %8u %13s %6.1f  %s\n", s.name.c_str(), s.inputs, s.Failures(), s.wrong, s.leftOut,
               slowest.c_str(), s.seconds, s.what.c_str());
        inputs += s.inputs;
        failures += s.Failures();
        wrong += s.wrong;
        leftOut += s.leftOut;
        seconds += s.seconds;
    }
    printf("  %-20s %7u %8u %6u %8u %13s %6.1f  (%.1f s from first to last)\n", "all", inputs, failures, wrong, leftOut,
           "", seconds, g_wallSeconds);
    fflush(stdout);
}

}  // namespace
}  // namespace talvero::fuzz

int main(int argc, char** argv)
{
    // The watchdog starts workers as this same executable with "--fuzz-worker" first. Such a
    // process runs its inputs and ends without starting gtest.
    if (talvero::fuzz::IsWorkerCommandLine(argc, argv))
        return talvero::fuzz::RunWorker(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // gtest takes ownership of the environment. Its SetUp runs every selected parser before the
    // first test body.
    testing::AddGlobalTestEnvironment(new talvero::fuzz::SideBySideRun);
    const int result = RUN_ALL_TESTS();
    // Printed after RUN_ALL_TESTS, so the table follows gtest's own output.
    talvero::fuzz::PrintSummary();
    return result;
}
