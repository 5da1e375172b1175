#pragma once

// The parsers the fuzz runner feeds: each with its samples and tokens, its
// count of inputs, and a run that hands one input to the parser and checks
// the answer where a second, independent computation of it exists.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"

namespace talvero::fuzz {

// What one input showed besides a crash, a hang or an exception.
class Findings {
public:
    // A wrong answer: what was expected and what came.
    void Wrong(const std::string& what) { wrong_.push_back(what); }
    const std::vector<std::string>& WrongResults() const { return wrong_; }

private:
    std::vector<std::string> wrong_;
};

struct Target {
    std::string name;
    std::string what;  // the parsers it reaches, for the summary
    uint32_t count = 0;
    Corpus (*corpus)() = nullptr;
    // Once in a worker before its first input (windows, folders); may be null.
    void (*prepare)() = nullptr;
    // One input. choices decides what the input's bytes do not (entry points, sizes).
    void (*run)(const std::string& input, Random& choices, Findings& findings) = nullptr;
    // Under Wine only: why the input is left out (a failure of Wine's own), or null.
    const char* (*leftOutUnderWine)(const std::string& input, Random choices) = nullptr;
    // Whether TALVERO_FUZZ_SCALE changes the count.
    bool scaled = true;
};

// Every parser of the program and of the stand-ins, in the order they run.
const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

// The parts of the table, one per source file.
void AddProgramTargets(std::vector<Target>& targets);
void AddScheduleTargets(std::vector<Target>& targets);
void AddToolkitTargets(std::vector<Target>& targets);
void AddScenarioTargets(std::vector<Target>& targets);

// Sample files of the source tree: every file of a folder (relative to the
// source root) with one of the extensions, read whole.
std::vector<std::string> SourceFiles(const std::wstring& folder, const std::wstring& pattern);
// The raw string literals R"(...)" of a source file of the tree whose text
// starts with open (e.g. "{"): the samples its tests are written with.
std::vector<std::string> RawStringsOf(const std::wstring& file, char open);
// A fresh folder of this worker for files a parser reads.
std::wstring WorkerFolder(const std::wstring& tag);

}  // namespace talvero::fuzz
