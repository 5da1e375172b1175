// The test executables' global operator new and delete. Wine has no address
// sanitiser for these builds; this is the part of one that matters most for a
// program of windows and callbacks: a freed object whose table is called
// again. Its block is filled with kFreedFill, so that the table pointer read
// from it is non-canonical and the call faults at once (FaultReport.cpp names
// the test and the place), and held back from reuse for a while, so that no
// new object has taken its place by the time of the stale call.
//
// Everything here may run before any constructor of a static object and on
// any thread: the state is plain data, zero at load, behind a slim lock that
// needs no set-up.
#include "support/CheckedHeap.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/FaultReport.h"

namespace talvero::test {

enum class Form : uint32_t { Single, Array };
// The size an unsized operator delete passes on.
constexpr size_t kUnsized = SIZE_MAX;

namespace {

constexpr uint32_t kLive = 0x4B4F4C42;       // in use
constexpr uint32_t kHeld = 0x44454C48;       // freed, in the quarantine
constexpr uint32_t kGivenBack = 0x4B434142;  // given back to the C runtime
constexpr size_t kAlignment = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;
constexpr unsigned long kHeapCorruption = 0xC0000374;

// In front of every block the caller gets.
struct alignas(16) Block {
    void* raw;       // what malloc gave
    size_t size;     // what the caller asked for
    Block* next;     // in the quarantine: the next block freed after this one
    void* madeBy;    // the return address of operator new
    void* freedBy;   // the return address of operator delete
    uint32_t state;  // kLive, kHeld or kGivenBack
    Form form;
};

// -1 until the first call reads TALVERO_CHECKED_HEAP; the first call comes
// from the C runtime's start, before any thread of the program.
LONG g_checks = -1;

SRWLOCK g_lock = SRWLOCK_INIT;
Block* g_oldest = nullptr;
Block* g_newest = nullptr;
// The newest block CheckFreedBlocks has seen intact; null: none still held.
Block* g_checkedUpTo = nullptr;
size_t g_heldBlocks = 0;
size_t g_heldBytes = 0;

bool ChecksOn()
{
    if (g_checks < 0) {
        char value[8] = {};
        const DWORD length = GetEnvironmentVariableA("TALVERO_CHECKED_HEAP", value, sizeof(value));
        g_checks =
            (length > 0 && length < sizeof(value) && (strcmp(value, "0") == 0 || _stricmp(value, "off") == 0)) ? 0 : 1;
    }
    return g_checks != 0;
}

Block* BlockOf(void* p)
{
    return static_cast<Block*>(p) - 1;
}

void* Allocate(size_t size, size_t alignment, Form form, void* caller) noexcept
{
    if (alignment < kAlignment)
        alignment = kAlignment;
    if (size > SIZE_MAX - sizeof(Block) - alignment)
        return nullptr;
    void* raw = malloc(size + sizeof(Block) + alignment - 1);
    if (!raw)
        return nullptr;
    const uintptr_t user = (reinterpret_cast<uintptr_t>(raw) + sizeof(Block) + alignment - 1) & ~(alignment - 1);
    Block* block = reinterpret_cast<Block*>(user) - 1;
    *block = Block{raw, size, nullptr, caller, nullptr, kLive, form};
    return reinterpret_cast<void*>(user);
}

// What operator new does on a failed allocation: the new-handler, then bad_alloc.
void* AllocateOrThrow(size_t size, size_t alignment, Form form, void* caller)
{
    for (;;) {
        if (void* p = Allocate(size, alignment, form, caller))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(size_t size, size_t alignment, Form form, void* caller) noexcept
{
    try {
        return AllocateOrThrow(size, alignment, form, caller);
    } catch (...) {
        return nullptr;
    }
}

const char* FormName(Form form)
{
    return form == Form::Array ? "new[]" : "new";
}

// The block's sites and size, for a report.
void DescribeBlock(const Block& block, const void* user, char* out, size_t size)
{
    char made[512];
    char freed[512] = "";
    DescribeCodeAddress(block.madeBy, made, sizeof(made));
    if (block.freedBy)
        DescribeCodeAddress(block.freedBy, freed, sizeof(freed));
    snprintf(out, size, "the block of %zu bytes at %p (%s)\n  made at %s%s%s", block.size, user, FormName(block.form),
             made, block.freedBy ? "\n  freed at " : "", freed);
}

// from: the return address into the code that freed the block, where the
// report's stack starts; null: the whole stack.
[[noreturn]] void ReportBlock(const char* fault, const Block& block, const void* user, const void* from)
{
    static char what[2048];
    char described[1536];
    DescribeBlock(block, user, described, sizeof(described));
    snprintf(what, sizeof(what), "checked heap: %s: %s", fault, described);
    ReportFaultAndEnd(kHeapCorruption, what, from);
}

// The first byte of a held block that no longer holds the fill, or its size.
size_t FirstChangedByte(const Block& block)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&block + 1);
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= block.size; at += sizeof(uint64_t)) {
        uint64_t word;
        memcpy(&word, bytes + at, sizeof(word));
        if (word != kFreedFillWord)
            break;
    }
    for (; at < block.size; ++at)
        if (bytes[at] != kFreedFill)
            return at;
    return block.size;
}

// header: a copy of the block's header, taken while the block was held.
[[noreturn]] void ReportWrittenAfterFree(const Block& header, const void* user, size_t at, unsigned char value,
                                         const void* from)
{
    char fault[160];
    snprintf(fault, sizeof(fault), "written after it was freed (byte +%zu is 0x%02X, not the fill 0x%02X)", at, value,
             kFreedFill);
    ReportBlock(fault, header, user, from);
}

// The oldest blocks over the limits leave the quarantine; the caller checks
// and frees them outside the lock.
Block* TakeOldestOverLimits()
{
    Block* taken = nullptr;
    Block** tail = &taken;
    while (g_oldest && (g_heldBytes > kQuarantineBytes || g_heldBlocks > kQuarantineBlocks)) {
        Block* block = g_oldest;
        g_oldest = block->next;
        if (!g_oldest)
            g_newest = nullptr;
        if (g_checkedUpTo == block)
            g_checkedUpTo = nullptr;
        g_heldBytes -= block->size;
        --g_heldBlocks;
        block->next = nullptr;
        *tail = block;
        tail = &block->next;
    }
    return taken;
}

void GiveBack(Block* block)
{
    block->state = kGivenBack;
    free(block->raw);
}

// Checks each block that leaves the quarantine and gives it back.
void GiveBackChecked(Block* leaving, const void* from)
{
    while (leaving) {
        Block* next = leaving->next;
        const size_t at = FirstChangedByte(*leaving);
        if (at != leaving->size)
            ReportWrittenAfterFree(*leaving, leaving + 1, at, reinterpret_cast<unsigned char*>(leaving + 1)[at], from);
        GiveBack(leaving);
        leaving = next;
    }
}

void Release(void* p, size_t size, Form form, void* caller) noexcept
{
    if (!p)
        return;
    Block* block = BlockOf(p);
    if (block->state == kHeld)
        ReportBlock("freed twice", *block, p, caller);
    if (block->state == kGivenBack)
        ReportBlock("freed twice (the first time long enough ago that it had left the quarantine)", *block, p, caller);
    if (block->state != kLive) {
        static char what[160];
        snprintf(what, sizeof(what), "checked heap: %p is freed, but no operator new of this executable made it", p);
        ReportFaultAndEnd(kHeapCorruption, what, caller);
    }
    if (block->form != form) {
        char fault[64];
        snprintf(fault, sizeof(fault), "made with %s and freed with %s", FormName(block->form),
                 form == Form::Array ? "delete[]" : "delete");
        ReportBlock(fault, *block, p, caller);
    }
    if (size != kUnsized && size != block->size) {
        char fault[96];
        snprintf(fault, sizeof(fault), "freed as %zu bytes (deleted through a type it is not?)", size);
        ReportBlock(fault, *block, p, caller);
    }
    block->freedBy = caller;
    if (!ChecksOn() || block->size > kLargestHeldBlock) {
        GiveBack(block);
        return;
    }
    block->state = kHeld;
    memset(p, kFreedFill, block->size);

    AcquireSRWLockExclusive(&g_lock);
    if (g_newest)
        g_newest->next = block;
    else
        g_oldest = block;
    g_newest = block;
    g_heldBytes += block->size;
    ++g_heldBlocks;
    Block* leaving = TakeOldestOverLimits();
    ReleaseSRWLockExclusive(&g_lock);
    GiveBackChecked(leaving, caller);
}

}  // namespace

bool CheckedHeapOn()
{
    return ChecksOn();
}

QuarantineFigures Quarantined()
{
    AcquireSRWLockShared(&g_lock);
    const QuarantineFigures figures{g_heldBlocks, g_heldBytes};
    ReleaseSRWLockShared(&g_lock);
    return figures;
}

void CheckFreedBlocks()
{
    AcquireSRWLockExclusive(&g_lock);
    for (Block* block = g_checkedUpTo ? g_checkedUpTo->next : g_oldest; block; block = block->next) {
        const size_t at = FirstChangedByte(*block);
        if (at != block->size) {
            // Reported outside the lock, from a copy: another thread may give the block back meanwhile.
            const Block header = *block;
            const unsigned char value = reinterpret_cast<unsigned char*>(block + 1)[at];
            ReleaseSRWLockExclusive(&g_lock);
            ReportWrittenAfterFree(header, block + 1, at, value, nullptr);
        }
        g_checkedUpTo = block;
    }
    ReleaseSRWLockExclusive(&g_lock);
}

}  // namespace talvero::test

// ---- the global forms --------------------------------------------------------

using talvero::test::Form;
using talvero::test::kUnsized;

void* operator new(size_t size)
{
    return talvero::test::AllocateOrThrow(size, 0, Form::Single, __builtin_return_address(0));
}

void* operator new[](size_t size)
{
    return talvero::test::AllocateOrThrow(size, 0, Form::Array, __builtin_return_address(0));
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return talvero::test::AllocateOrNull(size, 0, Form::Single, __builtin_return_address(0));
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return talvero::test::AllocateOrNull(size, 0, Form::Array, __builtin_return_address(0));
}

void* operator new(size_t size, std::align_val_t alignment)
{
    return talvero::test::AllocateOrThrow(size, static_cast<size_t>(alignment), Form::Single,
                                          __builtin_return_address(0));
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return talvero::test::AllocateOrThrow(size, static_cast<size_t>(alignment), Form::Array,
                                          __builtin_return_address(0));
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return talvero::test::AllocateOrNull(size, static_cast<size_t>(alignment), Form::Single,
                                         __builtin_return_address(0));
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return talvero::test::AllocateOrNull(size, static_cast<size_t>(alignment), Form::Array,
                                         __builtin_return_address(0));
}

void operator delete(void* p) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Single, __builtin_return_address(0));
}

void operator delete[](void* p) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Array, __builtin_return_address(0));
}

void operator delete(void* p, size_t size) noexcept
{
    talvero::test::Release(p, size, Form::Single, __builtin_return_address(0));
}

void operator delete[](void* p, size_t size) noexcept
{
    talvero::test::Release(p, size, Form::Array, __builtin_return_address(0));
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Single, __builtin_return_address(0));
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Array, __builtin_return_address(0));
}

void operator delete(void* p, std::align_val_t) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Single, __builtin_return_address(0));
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Array, __builtin_return_address(0));
}

void operator delete(void* p, size_t size, std::align_val_t) noexcept
{
    talvero::test::Release(p, size, Form::Single, __builtin_return_address(0));
}

void operator delete[](void* p, size_t size, std::align_val_t) noexcept
{
    talvero::test::Release(p, size, Form::Array, __builtin_return_address(0));
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Single, __builtin_return_address(0));
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    talvero::test::Release(p, kUnsized, Form::Array, __builtin_return_address(0));
}
