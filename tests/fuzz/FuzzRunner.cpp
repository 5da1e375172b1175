/*
 * Runs one parser's inputs in child processes of this same executable and watches them from the
 * parent. The watchdog, RunUnderWatchdog, creates a named shared Progress block and starts a
 * worker with a range of input indices and the block's name. It then polls the process and the
 * block every kPollMs. The worker, RunWorker, writes its phase, the input in progress, its counts
 * and its report lines into the block. When a worker dies partway through its range, the watchdog
 * reads which input it was on, records that input as crashed or hung, and starts a fresh worker
 * after it. RunSideBySide runs several watchdogs on threads, parsers with the fewest inputs first,
 * and returns their summaries in the order it was given.
 */
#include "fuzz/FuzzRunner.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include <platform/ScopedHandle.h>

#include "support/TestPaths.h"

namespace talvero::fuzz {

namespace {

// The fixed seed of every run (printed in the summary).
constexpr uint64_t kSeed = 0x5441'4C56'4552'4F31ull;
// Wrong results and exceptions printed per worker; all are counted.
constexpr int kPrintedPerWorker = 5;
// A worker that starts no input for this long is stuck outside the parser.
constexpr ULONGLONG kLongestSetupMs = 60000;
// How often the watchdog checks for the worker's exit and its progress. It also bounds the delay
// before an ended worker is noticed.
constexpr DWORD kPollMs = 20;
// Exit codes of a worker that the watchdog or the worker itself gave.
constexpr UINT kKilledForHang = 0x48414E47;      // "HANG"
constexpr UINT kUncaughtTerminate = 0x5445524D;  // "TERM": std::terminate
constexpr UINT kAborted = 0x41425254;            // "ABRT": abort()

// The watchdog sets Starting before each worker. The worker moves to Preparing while the corpus
// and prepare step run, to Parsing for the input loop, and to Finished just before ending itself.
// An exit outside Parsing, unless it is Finished with code 0, counts as ending before the first
// input.
enum Phase : LONG { Phase_Starting = 0, Phase_Preparing = 1, Phase_Parsing = 2, Phase_Finished = 3 };

// Shared between the watchdog and its worker.
struct Progress {
    volatile LONG phase;
    volatile LONG current;  // the input being parsed; -1 between inputs
    volatile LONG next;     // the first input not yet finished
    // Inputs finished without a crash or hang. The count covers all workers of one parser, because
    // the watchdog zeroes the block only once.
    volatile LONG inputs;
    volatile LONG wrong;
    volatile LONG exceptions;
    volatile LONG leftOut;
    volatile LONGLONG startedMs;  // when current started
    volatile LONG slowestMs;      // the longest parse so far, and its input
    volatile LONG slowestIndex;
    // Bytes used in reports. Report appends a line only while it fits, always keeping one byte
    // spare.
    volatile LONG reportLength;
    char reports[32768];
};

std::string Narrow(const std::wstring& text)
{
    return talvero::test::Utf8(text);
}

// For example, 5 becomes "0x00000005".
std::string HexCode(DWORD code)
{
    char text[16];
    snprintf(text, sizeof(text), "0x%08lX", static_cast<unsigned long>(code));
    return text;
}

// Codes not listed give their hex form; for example, 1 gives "exit code 0x00000001".
std::string DescribeExit(DWORD code)
{
    switch (code) {
    case 0xC0000005:
        return "access violation (0xC0000005)";
    case 0xC00000FD:
        return "stack overflow (0xC00000FD)";
    case 0xC0000374:
        return "heap corruption (0xC0000374)";
    case 0xC0000409:
        return "stack buffer overrun or fast fail (0xC0000409)";
    case 0xC0000094:
        return "integer division by zero (0xC0000094)";
    case 0xC000001D:
        return "illegal instruction (0xC000001D)";
    case 0x80000003:
        return "breakpoint (0x80000003)";
    case kUncaughtTerminate:
        return "std::terminate (an exception nobody caught, or one out of a noexcept function)";
    case kAborted:
        return "abort()";
    default:
        return "exit code " + HexCode(code);
    }
}

// ---- the worker ---------------------------------------------------------------------

Progress* g_progress = nullptr;
// Counts the lines printed in this worker process only. A fresh worker after a crash starts again
// at zero, so one parser can print more than kPrintedPerWorker lines in total.
int g_printed = 0;
// Set before each parse, so a target can ask CurrentInputIndex() which input it has.
uint32_t g_currentIndex = 0;

// Always prints to stdout. With a progress block, it also appends the line and a newline to the
// block's reports, which the watchdog reads after the worker ends. A line longer than the room
// left is printed but not stored.
void Report(const std::string& line)
{
    fprintf(stdout, "%s\n", line.c_str());
    fflush(stdout);
    if (!g_progress)
        return;
    const LONG used = g_progress->reportLength;
    const size_t room = sizeof(g_progress->reports) - static_cast<size_t>(used) - 1;
    const std::string text = line + "\n";
    if (text.size() <= room) {
        memcpy(g_progress->reports + used, text.data(), text.size());
        g_progress->reportLength = used + static_cast<LONG>(text.size());
    }
}

// A crash ends the worker at once with the exception's code, without a
// debugger or a dialogue: the watchdog reports it with the input.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* info)
{
    // The exit code is the exception code itself, for example 0xC0000005 for an access violation,
    // which DescribeExit turns into text.
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

void EndOnTerminate()
{
    TerminateProcess(GetCurrentProcess(), kUncaughtTerminate);
}

// Installed for SIGABRT, so abort() ends the worker with the distinct code kAborted.
void EndOnAbort(int)
{
    TerminateProcess(GetCurrentProcess(), kAborted);
}

ULONGLONG NowMs()
{
    return GetTickCount64();
}

}  // namespace

// The seed defaults to kSeed. TALVERO_FUZZ_SEED is read in base 0, so "0x1F" and "31" give the
// same seed. A scale that is zero, negative or unreadable keeps the default, and a jobs value
// outside 1 to 64 is ignored.
RunSettings SettingsFromEnvironment()
{
    RunSettings settings;
    settings.seed = kSeed;
    if (const char* seed = getenv("TALVERO_FUZZ_SEED"); seed && *seed)
        settings.seed = strtoull(seed, nullptr, 0);
    if (const char* scale = getenv("TALVERO_FUZZ_SCALE"); scale && *scale) {
        const double value = atof(scale);
        if (value > 0)
            settings.scale = value;
    }
    if (const char* jobs = getenv("TALVERO_FUZZ_JOBS"); jobs && *jobs) {
        const unsigned long value = strtoul(jobs, nullptr, 10);
        if (value >= 1 && value <= 64)
            settings.sideBySide = static_cast<unsigned>(value);
    }
    return settings;
}

// For example, a count of 2000 with scale 0.25 gives 500, while scale 0.0001 gives 0.2, which is
// raised to 1. Fractions are cut, so 2.9 becomes 2. An unscaled target keeps its count whatever
// the scale.
uint32_t CountFor(const Target& target, const RunSettings& settings)
{
    const double count = target.count * (target.scaled ? settings.scale : 1.0);
    return count < 1 ? 1u : count > 1e8 ? 100000000u : static_cast<uint32_t>(count);
}

uint32_t CurrentInputIndex()
{
    return g_currentIndex;
}

bool IsWorkerCommandLine(int argc, char** argv)
{
    return argc >= 2 && std::string(argv[1]) == "--fuzz-worker";
}

// The arguments after "--fuzz-worker" are the parser name, the seed, the first index, the index to
// stop before, and a mapping name or "-". With "-" the worker runs alone: progress lives in a
// local block, left-out inputs are reported, a one-input range prints the whole input, and a
// summary line ends the run.
int RunWorker(int argc, char** argv)
{
    if (argc != 7) {
        fprintf(stderr, "usage: %s --fuzz-worker <parser> <seed> <from> <to> <progress or ->\n", argv[0]);
        return 2;
    }
    const Target* target = FindTarget(argv[2]);
    if (!target) {
        fprintf(stderr, "no parser named %s\n", argv[2]);
        return 2;
    }
    const uint64_t seed = strtoull(argv[3], nullptr, 0);
    const uint32_t from = static_cast<uint32_t>(strtoul(argv[4], nullptr, 0));
    const uint32_t to = static_cast<uint32_t>(strtoul(argv[5], nullptr, 0));

    // Dialogues are suppressed and the handlers installed before any parser code runs. Each kind
    // of failure therefore ends the process at once, with a code the watchdog can name.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnCrash);
    std::set_terminate(EndOnTerminate);
    signal(SIGABRT, EndOnAbort);

    Progress alone{};
    HANDLE mapping = nullptr;
    if (std::string(argv[6]) != "-") {
        mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, argv[6]);
        if (mapping)
            g_progress = static_cast<Progress*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Progress)));
        // A named mapping that cannot be opened or mapped ends the worker with code 2. The phase
        // is still Starting, so the watchdog reports this as ending before the first input.
        if (!g_progress) {
            fprintf(stderr, "the progress mapping %s cannot be opened\n", argv[6]);
            return 2;
        }
    }
    Progress& progress = g_progress ? *g_progress : alone;

    // Preparing lasts through building the corpus and the target's prepare step. A death here
    // blames no input.
    progress.phase = Phase_Preparing;
    const Corpus corpus = target->corpus ? target->corpus() : Corpus{};
    if (target->prepare)
        target->prepare();
    const bool underWine = RunsUnderWine();
    progress.phase = Phase_Parsing;

    for (uint32_t index = from; index < to; ++index) {
        // The input and the choices are rebuilt from the seed, the name and the index. So the
        // watchdog, DescribeInput and a worker run alone all get the same bytes.
        const std::string input = MakeInput(corpus, seed, target->name, index);
        Random choices = ChoicesFor(seed, target->name, index);
        // Left-out inputs are counted and move next forward, but they never reach inputs. The
        // Parser test checks that the two counts add up to the total.
        if (underWine && target->leftOutUnderWine) {
            if (const char* why = target->leftOutUnderWine(input, choices)) {
                InterlockedIncrement(&progress.leftOut);
                if (!g_progress)
                    Report(target->name + " input " + std::to_string(index) + " left out under Wine: " + why);
                progress.next = static_cast<LONG>(index + 1);
                continue;
            }
        }
        if (!g_progress && to == from + 1)
            Report(target->name + " input " + std::to_string(index) + " (" + std::to_string(input.size()) +
                   " bytes): " + Printable(input, kLongestInput));
        Findings findings;
        // startedMs is written before current, with a barrier between them. Once the watchdog sees
        // this index in current, the start time it reads belongs to this input.
        progress.startedMs = static_cast<LONGLONG>(NowMs());
        MemoryBarrier();
        progress.current = static_cast<LONG>(index);
        g_currentIndex = index;
        try {
            target->run(input, choices, findings);
        } catch (const std::exception& e) {
            InterlockedIncrement(&progress.exceptions);
            if (g_printed++ < kPrintedPerWorker)
                Report(target->name + " input " + std::to_string(index) + ": an exception left the parser: " +
                       e.what() + "\n    input (" + std::to_string(input.size()) + " bytes): " + Printable(input));
        } catch (...) {
            InterlockedIncrement(&progress.exceptions);
            if (g_printed++ < kPrintedPerWorker)
                Report(target->name + " input " + std::to_string(index) +
                       ": an exception of no standard type left the parser\n    input (" +
                       std::to_string(input.size()) + " bytes): " + Printable(input));
        }
        // current returns to -1 before the time is taken, so the watchdog stops timing this input.
        progress.current = -1;
        MemoryBarrier();
        const LONG took = static_cast<LONG>(NowMs() - static_cast<ULONGLONG>(progress.startedMs));
        if (took > progress.slowestMs) {
            progress.slowestMs = took;
            progress.slowestIndex = static_cast<LONG>(index);
        }
        InterlockedIncrement(&progress.inputs);
        // A wrong result counts once per input, however many findings the input has; all of its
        // findings go into one report.
        if (!findings.WrongResults().empty()) {
            InterlockedIncrement(&progress.wrong);
            if (g_printed++ < kPrintedPerWorker) {
                std::string line = target->name + " input " + std::to_string(index) + ": wrong result";
                for (const std::string& what : findings.WrongResults())
                    line += "\n    " + what;
                line += "\n    input (" + std::to_string(input.size()) + " bytes): " + Printable(input);
                Report(line);
            }
        }
        // next moves only after the input is fully handled. If the worker dies between inputs, the
        // watchdog charges the crash to this next index.
        progress.next = static_cast<LONG>(index + 1);
    }
    progress.phase = Phase_Finished;
    if (!g_progress)
        printf("%s: %ld inputs, %ld exceptions, %ld wrong results, %ld left out; slowest %ld ms (input %ld)\n",
               target->name.c_str(), static_cast<long>(progress.inputs), static_cast<long>(progress.exceptions),
               static_cast<long>(progress.wrong), static_cast<long>(progress.leftOut),
               static_cast<long>(progress.slowestMs), static_cast<long>(progress.slowestIndex));
    fflush(stdout);
    // Windows, fonts and the SDK's state of the worker go with the process;
    // ending here keeps a fault of their clean-up out of the parsers' account.
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}

// ---- the watchdog -------------------------------------------------------------------

namespace {

// A view of a file mapping, from MapViewOfFile.
struct MappedViewTraits {
    using Handle = void*;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { UnmapViewOfFile(h); }
};
using ScopedView = ScopedHandle<MappedViewTraits>;

// Workers are started from this path, so they run the same build and the same target table.
std::wstring ExecutablePath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

// The input that failed, kept as a file, with what runs it again alone.
std::string DescribeInput(const Target& target, const RunSettings& settings, const Corpus& corpus, uint32_t index,
                          std::wstring& folder)
{
    // Rebuilds the input from the corpus the watchdog made and writes it to <name>-<index>.bin.
    // The folder is made on the first failure and kept in `folder`. The returned lines end with a
    // command that runs only this input, with "-" for the progress block; that command names
    // fuzz_tests.exe whatever this executable is called.
    const std::string input = MakeInput(corpus, settings.seed, target.name, index);
    // A folder per parser: the parsers' watchdogs run side by side.
    if (folder.empty())
        folder = talvero::test::MakeTempDir(L"inputs-" + talvero::test::Wide(target.name));
    const std::wstring file =
        folder + L"\\" + talvero::test::Wide(target.name) + L"-" + std::to_wstring(index) + L".bin";
    std::ofstream(file.c_str(), std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    char seed[32];
    snprintf(seed, sizeof(seed), "0x%016llX", static_cast<unsigned long long>(settings.seed));
    return "    input (" + std::to_string(input.size()) + " bytes): " + Printable(input) + "\n    saved as " +
           Narrow(file) + "\n    alone: fuzz_tests.exe --fuzz-worker " + target.name + " " + seed + " " +
           std::to_string(index) + " " + std::to_string(index + 1) + " -";
}

}  // namespace

// Each worker is given [from, count). Workers are started until from reaches count, each one
// starting past the input that ended the one before.
ParserSummary RunUnderWatchdog(const Target& target, const RunSettings& settings)
{
    ParserSummary summary;
    summary.name = target.name;
    summary.what = target.what;
    const uint32_t count = CountFor(target, settings);
    const ULONGLONG began = NowMs();

    // The name holds this process's id and the parser's name, so watchdogs running side by side,
    // and other runs, use distinct blocks.
    const std::string mappingName = "Local\\TalveroFuzz-" + std::to_string(GetCurrentProcessId()) + "-" + target.name;
    ScopedKernelHandle mapping(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Progress), mappingName.c_str()));
    auto* progress = mapping.Get()
                         ? static_cast<Progress*>(MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(Progress)))
                         : nullptr;
    // Declared after the mapping, so the view is unmapped before the mapping's handle is closed.
    ScopedView view(progress);
    if (!progress) {
        summary.crashes = 1;
        summary.reports = "the progress mapping cannot be made (error " + std::to_string(GetLastError()) + ")\n";
        return summary;
    }
    // Zeroed once for the whole parser, so the counts and the report text add up across all of its
    // workers.
    memset(progress, 0, sizeof(Progress));

    Corpus corpus;  // made only to describe a failed input again
    bool corpusMade = false;
    std::wstring inputsFolder;
    uint32_t failedInputs = 0;
    // Records an input the worker never finished. failedInputs adds it to inputs at the end, since
    // the worker never counted it. The corpus is built only on the first failure.
    auto fail = [&](uint32_t index, const std::string& what) {
        ++failedInputs;
        if (!corpusMade && target.corpus) {
            corpus = target.corpus();
            corpusMade = true;
        }
        const std::string line = target.name + " input " + std::to_string(index) + ": " + what + "\n" +
                                 DescribeInput(target, settings, corpus, index, inputsFolder);
        printf("%s\n", line.c_str());
        fflush(stdout);
        summary.reports += line + "\n";
    };

    char seedText[32];
    snprintf(seedText, sizeof(seedText), "0x%016llX", static_cast<unsigned long long>(settings.seed));
    uint32_t from = 0;
    LONG retried = -1;  // the input over time once
    while (from < count) {
        // Reset before each worker: phase Starting, no input current, and next at the first index
        // of the range. The checks below then see only this worker's progress.
        progress->phase = Phase_Starting;
        progress->current = -1;
        progress->next = static_cast<LONG>(from);
        const std::wstring commandLine = L"\"" + ExecutablePath() + L"\" --fuzz-worker " +
                                         talvero::test::Wide(target.name) + L" " + talvero::test::Wide(seedText) +
                                         L" " + std::to_wstring(from) + L" " + std::to_wstring(count) + L" " +
                                         talvero::test::Wide(mappingName);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        std::wstring mutableLine = commandLine;
        // CreateProcessW may write into its command-line buffer, so it gets a modifiable copy.
        if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &info)) {
            // A worker that cannot start counts as a crash and stops this parser. The Parser test
            // then sees fewer inputs than the parser's count.
            summary.crashes += 1;
            summary.reports += "the worker cannot be started (error " + std::to_string(GetLastError()) + ")\n";
            break;
        }
        ScopedKernelHandle process(info.hProcess);
        ScopedKernelHandle thread(info.hThread);

        LONG lastNext = progress->next;
        ULONGLONG lastMove = NowMs();
        for (;;) {
            if (WaitForSingleObject(process.Get(), kPollMs) == WAIT_OBJECT_0) {
                DWORD code = 0;
                GetExitCodeProcess(process.Get(), &code);
                // A clean end: the Finished phase and exit code 0 from the worker's own
                // TerminateProcess.
                if (progress->phase == Phase_Finished && code == 0) {
                    from = count;
                } else if (progress->phase != Phase_Parsing) {
                    summary.crashes += 1;
                    summary.reports +=
                        target.name + ": the worker ended before its first input: " + DescribeExit(code) + "\n";
                    printf("%s: the worker ended before its first input: %s\n", target.name.c_str(),
                           DescribeExit(code).c_str());
                    from = count;
                } else {
                    // The input to blame is the one in progress or, for a death between two
                    // inputs, the next one. For example, a crash while current is 3 starts the
                    // next worker at 4.
                    const LONG current = progress->current;
                    const uint32_t at = static_cast<uint32_t>(current >= 0 ? current : progress->next);
                    summary.crashes += 1;
                    // A crash after next has reached count, for instance during the worker's exit,
                    // blames no input.
                    if (at >= count) {
                        summary.reports +=
                            target.name + ": the worker ended after its last input: " + DescribeExit(code) + "\n";
                        from = count;
                    } else {
                        fail(at, "crashed: " + DescribeExit(code));
                        from = at + 1;
                    }
                }
                break;
            }
            // current is read, then its start time, then current again. Only when both reads of
            // current agree is startedMs known to belong to that input.
            const LONG current = progress->current;
            const LONGLONG started = progress->startedMs;
            MemoryBarrier();
            const ULONGLONG now = NowMs();
            if (current >= 0 && current == progress->current &&
                now - static_cast<ULONGLONG>(started) > kLongestParseMs) {
                TerminateProcess(process.Get(), kKilledForHang);
                WaitForSingleObject(process.Get(), INFINITE);
                // A machine busy with other work can hold a parse up for a
                // while: an input is a hang when it is over time twice, the
                // second time first in a fresh worker.
                if (retried != current) {
                    // For example, input 4 over time once starts a fresh worker at 4 and sets
                    // retried to 4. Over time again, it is a hang, and the next worker starts at
                    // 5. Only the last retried index is remembered.
                    retried = current;
                    from = static_cast<uint32_t>(current);
                    printf("%s input %ld: over %u ms, run again in a fresh worker\n", target.name.c_str(),
                           static_cast<long>(current), kLongestParseMs);
                    fflush(stdout);
                    break;
                }
                summary.hangs += 1;
                fail(static_cast<uint32_t>(current),
                     "hung: still parsing after " + std::to_string(kLongestParseMs) + " ms");
                from = static_cast<uint32_t>(current) + 1;
                break;
            }
            // Progress counts as movement when next changes or any input is being parsed. The
            // setup limit therefore only catches a worker with no input running and next
            // unchanged, such as one stuck in its corpus or prepare step.
            if (progress->next != lastNext || current >= 0) {
                lastNext = progress->next;
                lastMove = now;
            } else if (now - lastMove > kLongestSetupMs) {
                TerminateProcess(process.Get(), kKilledForHang);
                WaitForSingleObject(process.Get(), INFINITE);
                summary.hangs += 1;
                summary.reports += target.name + ": the worker started no input for " +
                                   std::to_string(kLongestSetupMs / 1000) + " s\n";
                // The rest of the parser's inputs are not run.
                from = count;
                break;
            }
        }
    }
    // Crashed and hung inputs never reached the worker's own count, so failedInputs is added back.
    summary.inputs = static_cast<uint32_t>(progress->inputs) + failedInputs;
    summary.exceptions = static_cast<uint32_t>(progress->exceptions);
    summary.wrong = static_cast<uint32_t>(progress->wrong);
    summary.leftOut = static_cast<uint32_t>(progress->leftOut);
    summary.slowestMs = static_cast<uint32_t>(progress->slowestMs);
    summary.slowestInput = static_cast<uint32_t>(progress->slowestIndex);
    // The worker's report lines follow the watchdog's own lines.
    summary.reports += std::string(progress->reports, static_cast<size_t>(progress->reportLength));
    summary.seconds = static_cast<double>(NowMs() - began) / 1000.0;
    return summary;
}

// The summaries keep the order of `targets`, whatever order the parsers ran in.
std::vector<ParserSummary> RunSideBySide(const std::vector<const Target*>& targets, const RunSettings& settings)
{
    // The parsers with few inputs are the slow ones (windows, files, the
    // SDK): they start first, so that no long one is left to run alone at the end.
    std::vector<size_t> order(targets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps the table's order among parsers with equal counts.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CountFor(*targets[a], settings) < CountFor(*targets[b], settings);
    });

    std::vector<ParserSummary> summaries(targets.size());
    std::atomic<size_t> next{0};
    // Each thread, the calling one included, claims the next unclaimed position until none are
    // left. So each summary slot is written by exactly one thread, and the joins below make those
    // writes visible.
    auto runNext = [&] {
        for (size_t at = next++; at < order.size(); at = next++)
            summaries[order[at]] = RunUnderWatchdog(*targets[order[at]], settings);
    };
    std::vector<std::thread> threads;
    // Threads besides the caller: a sideBySide of 0 counts as 1, and there are never more threads
    // than parsers. With no targets, nothing runs.
    const size_t count = std::min<size_t>(std::max(settings.sideBySide, 1u), targets.size());
    for (size_t i = 1; i < count; ++i)
        threads.emplace_back(runNext);
    runNext();
    for (std::thread& thread : threads)
        thread.join();
    return summaries;
}

}  // namespace talvero::fuzz
