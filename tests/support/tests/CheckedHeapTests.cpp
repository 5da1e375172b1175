// The checked heap and the fault report that every test executable links.
// A case that must end its process runs as a child: this executable with one
// of the disabled cases of CheckedHeapChild, its output in a file.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/CheckedHeap.h"
#include "support/ChildProcess.h"
#include "support/TestPaths.h"

using namespace talvero::test;

namespace checked_heap_cases {

// Of a named namespace and out of line, so that the compiler cannot see
// which function the call reaches and calls through the table.
struct Speaker {
    virtual ~Speaker() = default;
    // The freed object's table pointer is read here, so the call goes wherever the fill points.
    virtual int Speak() const { return 1; }
};

// Keeping this call out of line makes it show as its own frame in the report's stack, above the
// test body.
[[gnu::noinline]] int SpeakThrough(const Speaker* speaker)
{
    return speaker->Speak();
}

}  // namespace checked_heap_cases

namespace {

// Base is 4 bytes and Derived is 4 + 8 * 4 = 36; the report for the case that uses them names both
// sizes.
struct Base {
    int first;
};
struct Derived : Base {
    int more[8];
};

}  // namespace

// ---- the children's cases ----------------------------------------------------
// Their pointers are volatile: no warning and no optimisation follows them to
// the use after free that each case makes on purpose.

TEST(CheckedHeapChild, DISABLED_CallsAFreedObject)
{
    using namespace checked_heap_cases;
    // After delete the heap fills the block, so the table pointer SpeakThrough loads is the fill
    // value and the call faults with an access violation.
    Speaker* volatile speaker = new Speaker;
    delete speaker;
    EXPECT_EQ(SpeakThrough(speaker), 1);
}

// Found by the check at the end of the test.
TEST(CheckedHeapChild, DISABLED_WritesIntoAFreedBlock)
{
    // Writes 'x' (0x78) at byte 7 of a freed 40-byte block made with new[]; the report names that
    // byte and value.
    char* volatile block = new char[40];
    delete[] block;
    static_cast<volatile char*>(block)[7] = 'x';
}

TEST(CheckedHeapChild, DISABLED_WritesIntoAFreedBlockThatThenLeavesTheQuarantine)
{
    char* volatile block = new char[24];
    delete[] block;
    static_cast<volatile char*>(block)[3] = 'x';
    // Runs kQuarantineBlocks + 1 allocate-and-free rounds, enough to push the written block out of
    // the quarantine, where the write is found as the block leaves.
    for (size_t i = 0; i <= kQuarantineBlocks; ++i) {
        int* volatile number = new int(1);
        delete number;
    }
}

TEST(CheckedHeapChild, DISABLED_FreesABlockTwice)
{
    int* volatile number = new int(5);
    delete number;
    // The second delete of the same 4-byte block is the fault under test.
    delete number;
}

TEST(CheckedHeapChild, DISABLED_DeletesThroughABaseWithoutAVirtualDestructor)
{
    Base* volatile object = new Derived;
    // Allocates 36 bytes as Derived and frees them as a 4-byte Base, the mismatch the report
    // describes.
    delete object;
}

TEST(CheckedHeapChild, DISABLED_FreesAnArrayAsOneObject)
{
    char* volatile text = new char[12];
    // Allocates with new[] but frees with the single-object delete.
    delete text;
}

// ---- the reports -------------------------------------------------------------

namespace {

struct ChildCase {
    const char* name;  // of the child's case, after DISABLED_
    DWORD exitCode;
    // Each string must appear somewhere in the child's output; order is not checked.
    std::vector<std::string> says;  // besides the test's name
};

// gtest calls this to print the parameter, so a failing instance shows its case name rather than
// the struct's bytes.
void PrintTo(const ChildCase& c, std::ostream* out)
{
    *out << c.name;
}

// What differs by architecture: a register's width and the build's own tools.
#ifdef _WIN64
constexpr char kFillInARegister[] = "is 0xDDDDDDDDDDDDDDDD, the checked heap's fill of freed blocks";
// The report's symbol-lookup hint names the cross tool for the build's architecture; only this
// prefix is compared.
constexpr char kAddr2line[] = "file and line: x86_64-w64-mingw32-addr2line -f -C -i -e '";
#else
constexpr char kFillInARegister[] = "is 0xDDDDDDDD, the checked heap's fill of freed blocks";
constexpr char kAddr2line[] = "file and line: i686-w64-mingw32-addr2line -f -C -i -e '";
#endif

// One row per child case; the instances below are named after the name field, so each name must be
// unique and a valid identifier.
const ChildCase kChildCases[] = {
    {"CallsAFreedObject",
     EXCEPTION_ACCESS_VIOLATION,
     {"access violation (0xC0000005) reading 0x", kFillInARegister, "#0  support_tests.exe+0x",
      "checked_heap_cases::SpeakThrough(checked_heap_cases::Speaker const*)+0x", "#1  support_tests.exe+0x",
      "CheckedHeapChild_DISABLED_CallsAFreedObject_Test::TestBody()+0x", kAddr2line}},
    {"WritesIntoAFreedBlock",
     0xC0000374,
     {"checked heap: written after it was freed (byte +7 is 0x78, not the fill 0xDD): the block of 40 bytes", "(new[])",
      "made at support_tests.exe+0x", "CheckedHeapChild_DISABLED_WritesIntoAFreedBlock_Test::TestBody()",
      "freed at support_tests.exe+0x"}},
    {"WritesIntoAFreedBlockThatThenLeavesTheQuarantine",
     0xC0000374,
     {"checked heap: written after it was freed (byte +3 is 0x78, not the fill 0xDD): the block of 24 bytes",
      "CheckedHeapChild_DISABLED_WritesIntoAFreedBlockThatThenLeavesTheQuarantine_Test::TestBody()"}},
    {"FreesABlockTwice",
     0xC0000374,
     {"checked heap: freed twice: the block of 4 bytes", "freed at support_tests.exe+0x",
      "CheckedHeapChild_DISABLED_FreesABlockTwice_Test::TestBody()"}},
    {"DeletesThroughABaseWithoutAVirtualDestructor",
     0xC0000374,
     {"checked heap: freed as 4 bytes (deleted through a type it is not?): the block of 36 bytes",
      "CheckedHeapChild_DISABLED_DeletesThroughABaseWithoutAVirtualDestructor_Test::TestBody()"}},
    {"FreesAnArrayAsOneObject",
     0xC0000374,
     {"checked heap: made with new[] and freed with delete: the block of 12 bytes",
      "CheckedHeapChild_DISABLED_FreesAnArrayAsOneObject_Test::TestBody()"}},
};

class CheckedHeapReport : public testing::TestWithParam<ChildCase> {};

}  // namespace

TEST_P(CheckedHeapReport, EndsTheProcessNamingTheTestAndThePlace)
{
    const ChildCase& c = GetParam();
    // The folder is fresh per tag, so no output left from an earlier run can satisfy the checks.
    const std::wstring output = MakeTempDir(L"child") + L"\\output.txt";
    wchar_t exe[MAX_PATH];
    // A return of zero means the executable's own path could not be read, so no child could be
    // started.
    ASSERT_GT(GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);
    const std::string test = std::string("CheckedHeapChild.DISABLED_") + c.name;
    ChildProcess child;
    // Not a shard of the run: the one case.
    ASSERT_TRUE(child.Start(exe, L"--gtest_also_run_disabled_tests --gtest_filter=" + Wide(test),
                            {{L"GTEST_TOTAL_SHARDS", L""}, {L"GTEST_SHARD_INDEX", L""}}, L"", output));
    DWORD exitCode = 0;
    // Waits up to 60 s for the child; if it is still running after that, the test stops here.
    ASSERT_TRUE(child.WaitForExit(60000, &exitCode));
    // The output is read whole in binary mode, so the search sees exactly the bytes the child
    // wrote.
    std::ifstream in(output.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string said = text.str();

    EXPECT_EQ(exitCode, c.exitCode) << said;
    // The fault line must name the full test name and the main thread.
    EXPECT_NE(said.find("[  FAULT   ] in " + test + ", on the main thread"), std::string::npos) << said;
    for (const std::string& part : c.says)
        EXPECT_NE(said.find(part), std::string::npos) << "missing: " << part << "\n" << said;
    // No OK line shows the case never got as far as passing.
    EXPECT_EQ(said.find("[       OK ]"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckedHeapReport, testing::ValuesIn(kChildCases),
                         [](const testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

// Four threads each run 1500 rounds, building 24 map entries (strings of 20..43 copies of the
// thread's letter) and 24 ints, and then re-check them; any mismatch means the heap mixed up
// blocks between threads.
TEST(CheckedHeap, OrdinaryUseOnSeveralThreadsKeepsEveryValueAndTheQuarantineBounded)
{
    ASSERT_TRUE(CheckedHeapOn());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int round = 0; round < 1500; ++round) {
                std::map<int, std::string> names;
                std::vector<std::unique_ptr<int>> numbers;
                for (int i = 0; i < 24; ++i) {
                    names[i] = std::string(static_cast<size_t>(i) + 20, static_cast<char>('a' + t));
                    numbers.push_back(std::make_unique<int>(t * 1000 + i));
                }
                for (int i = 0; i < 24; ++i)
                    if (names[i] != std::string(static_cast<size_t>(i) + 20, static_cast<char>('a' + t)) ||
                        *numbers[i] != t * 1000 + i)
                        ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);

    // After all this freeing, the quarantine must hold something yet stay within both its block
    // limit and its byte limit.
    const QuarantineFigures held = Quarantined();
    EXPECT_GT(held.blocks, 0u);
    EXPECT_LE(held.blocks, kQuarantineBlocks);
    EXPECT_LE(held.bytes, kQuarantineBytes);
}

TEST(CheckedHeap, EveryFormKeepsItsAlignmentAndItsWayOfFailing)
{
    struct alignas(64) Line {
        char bytes[64];
    };
    // The 64-byte alignment routes these through the aligned forms of new[] and of the nothrow new
    // below.
    auto lines = std::make_unique<Line[]>(3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(lines.get()) % 64, 0u);
    std::unique_ptr<Line> line(new (std::nothrow) Line);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(line.get()) % 64, 0u);
    auto plain = std::make_unique<long double>(1.5L);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(plain.get()) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);

    // Being volatile keeps the size from being folded at compile time. Half the address space
    // cannot be allocated, so the nothrow forms must return null and the throwing form must throw
    // bad_alloc.
    volatile size_t tooMuch = SIZE_MAX / 2;
    EXPECT_EQ(new (std::nothrow) char[tooMuch], nullptr);
    EXPECT_EQ(new (std::align_val_t{64}, std::nothrow) char[tooMuch], nullptr);
    EXPECT_THROW(static_cast<void>(std::make_unique<char[]>(tooMuch)), std::bad_alloc);
}
