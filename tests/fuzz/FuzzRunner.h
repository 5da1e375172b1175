#pragma once

// Runs a parser's inputs in a worker process (this executable started again
// with --fuzz-worker) under a watchdog. A crash or a hang ends only that
// worker: the watchdog reports the parser and the input and starts a new
// worker at the next input, so one fault does not hide the others.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace talvero::fuzz {

// A parse that takes longer than this is a hang.
constexpr unsigned kLongestParseMs = 1000;

struct RunSettings {
    uint64_t seed = 0;
    // Multiplies every parser's count (TALVERO_FUZZ_SCALE), for longer runs by hand.
    double scale = 1.0;
    // Parsers run side by side (TALVERO_FUZZ_JOBS): each has workers of its
    // own, and most of a worker's time is spent waiting on the Wine server.
    unsigned sideBySide = 4;
};
// The fixed seed, scale 1 and four parsers at a time, unless TALVERO_FUZZ_SEED,
// TALVERO_FUZZ_SCALE or TALVERO_FUZZ_JOBS say otherwise.
RunSettings SettingsFromEnvironment();
uint32_t CountFor(const Target& target, const RunSettings& settings);

struct ParserSummary {
    std::string name;
    std::string what;
    uint32_t inputs = 0;  // handed to the parser
    uint32_t crashes = 0;
    uint32_t hangs = 0;
    uint32_t exceptions = 0;
    uint32_t wrong = 0;
    uint32_t leftOut = 0;    // failures of Wine's own, left out under Wine
    uint32_t slowestMs = 0;  // the longest parse of a worker that ended well, and its input
    uint32_t slowestInput = 0;
    double seconds = 0;
    std::string reports;  // what failed and on which input
    uint32_t Failures() const { return crashes + hangs + exceptions; }
};

ParserSummary RunUnderWatchdog(const Target& target, const RunSettings& settings);
// Every target under its own watchdog, settings.sideBySide at a time; the
// summaries in the order of the targets.
std::vector<ParserSummary> RunSideBySide(const std::vector<const Target*>& targets, const RunSettings& settings);

// The worker: fuzz_tests.exe --fuzz-worker <parser> <seed> <from> <to> <progress mapping or ->.
// With "-" it runs alone and prints what it finds (to run one input again by hand).
bool IsWorkerCommandLine(int argc, char** argv);
// In a worker: the index of the input being parsed (for the runner's check of itself).
uint32_t CurrentInputIndex();
int RunWorker(int argc, char** argv);

}  // namespace talvero::fuzz
