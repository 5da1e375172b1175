// What a test process prints when it faults, and the handlers that make it.
// mingw's GoogleTest catches no structured exception: without them an access
// violation ends the executable with little or nothing said, and its ctest
// entry names neither the test that ran nor the place.
//
// A report is made while the process is broken: it uses no operator new (the
// heap may be what failed), only static buffers, the C runtime's formatting,
// and the system's unwinder; the function names come from the module's own
// COFF symbol table, read from its file.
#include "support/FaultReport.h"

#include <windows.h>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ScopedHandle.h"
#include "support/CheckedHeap.h"

namespace talvero::test {
namespace {

constexpr const char kPrefix[] = "[  FAULT   ] ";
constexpr int kMostFrames = 24;
constexpr unsigned kMostSections = 96;
constexpr DWORD kCppException = 0x20474343;  // what g++'s throw raises

// ---- the test that runs ------------------------------------------------------

char g_test[512];      // empty between tests
char g_lastTest[512];  // the last one that ended
DWORD g_mainThread;

// The file that tells the ctest entry's wrapper that every test ran: a
// process that ends halfway with code 0 (a stack overflow does, under Wine,
// without a word) must not pass. Taken out of the environment at once, so
// that no child process (a fuzz worker, the program of an end-to-end test)
// writes it for this one.
wchar_t g_endFile[MAX_PATH];

void TakeEndFile()
{
    const DWORD length = GetEnvironmentVariableW(L"TALVERO_TEST_END_FILE", g_endFile, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        g_endFile[0] = L'\0';
    SetEnvironmentVariableW(L"TALVERO_TEST_END_FILE", nullptr);
}

void WriteEndFile()
{
    if (!g_endFile[0])
        return;
    const ScopedFileHandle created(
        CreateFileW(g_endFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Names the test that runs; at its end the blocks it freed are checked first,
// so that a write after free is reported while its name is still known.
class TestWatch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override
    {
        snprintf(g_test, sizeof(g_test), "%s.%s", info.test_suite_name(), info.name());
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        CheckFreedBlocks();
        memcpy(g_lastTest, g_test, sizeof(g_test));
        g_test[0] = '\0';
    }
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        CheckFreedBlocks();
        WriteEndFile();
    }
};

// ---- output ----------------------------------------------------------------

void Write(const char* text, size_t length)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
}

// One line of the report, written at once: if the report itself breaks, what
// came before it is out.
[[gnu::format(printf, 1, 2)]] void Say(const char* format, ...)
{
    static char line[4096];
    memcpy(line, kPrefix, sizeof(kPrefix) - 1);
    va_list args;
    va_start(args, format);
    int length = vsnprintf(line + sizeof(kPrefix) - 1, sizeof(line) - sizeof(kPrefix), format, args);
    va_end(args);
    if (length < 0)
        length = 0;
    size_t total = sizeof(kPrefix) - 1 + static_cast<size_t>(length);
    if (total > sizeof(line) - 2)
        total = sizeof(line) - 2;
    line[total++] = '\n';
    Write(line, total);
}

// ---- modules and their symbols ---------------------------------------------

struct Module {
    HMODULE handle = nullptr;
    wchar_t path[MAX_PATH] = {};
    char name[MAX_PATH * 3] = {};  // the file name, UTF-8
};

bool FindModule(const void* address, Module& module)
{
    module = Module{};
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module.handle))
        return false;
    const DWORD length = GetModuleFileNameW(module.handle, module.path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    const wchar_t* slash = wcsrchr(module.path, L'\\');
    WideCharToMultiByte(CP_UTF8, 0, slash ? slash + 1 : module.path, -1, module.name, sizeof(module.name), nullptr,
                        nullptr);
    return true;
}

// The executable and the DLLs beside it (sdk.dll) are this build's code; a
// fault elsewhere (a Wine DLL) may be one that its own handler expects.
bool IsOwnCode(const void* address)
{
    Module module;
    wchar_t exe[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    if (!FindModule(address, module) || length == 0 || length >= MAX_PATH)
        return false;
    const wchar_t* exeSlash = wcsrchr(exe, L'\\');
    const wchar_t* moduleSlash = wcsrchr(module.path, L'\\');
    return exeSlash && moduleSlash && exeSlash - exe == moduleSlash - module.path &&
           _wcsnicmp(exe, module.path, static_cast<size_t>(exeSlash - exe)) == 0;
}

bool ReadAt(HANDLE file, uint64_t offset, void* into, DWORD size)
{
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD read = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, into, size, &read, nullptr) &&
           read == size;
}

// The COFF symbol table of one module's file (the linker keeps it in every
// image that is not stripped), read once for the frames in that module.
struct SymbolTable {
    HMODULE module = nullptr;
    uint64_t imageBase = 0;  // the file's own: addr2line's addresses
    char* data = nullptr;    // the symbols, then the strings
    DWORD symbols = 0;
    unsigned sections = 0;
    DWORD sectionRva[kMostSections] = {};
};
SymbolTable g_table;

void LoadSymbolTable(const Module& module)
{
    if (g_table.module == module.handle)
        return;
    if (g_table.data)
        HeapFree(GetProcessHeap(), 0, g_table.data);
    g_table = SymbolTable{};
    g_table.module = module.handle;

    ScopedFileHandle file(CreateFileW(module.path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    IMAGE_DOS_HEADER dos;
    IMAGE_FILE_HEADER header;
    WORD magic = 0;
    if (!file || !ReadAt(file.Get(), 0, &dos, sizeof(dos)) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return;
    const uint64_t fileHeaderAt = static_cast<uint64_t>(dos.e_lfanew) + sizeof(DWORD);
    const uint64_t optionalAt = fileHeaderAt + sizeof(IMAGE_FILE_HEADER);
    if (!ReadAt(file.Get(), fileHeaderAt, &header, sizeof(header)) || !ReadAt(file.Get(), optionalAt, &magic, 2))
        return;
    if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        ReadAt(file.Get(), optionalAt + offsetof(IMAGE_OPTIONAL_HEADER64, ImageBase), &g_table.imageBase, 8);
    } else {
        DWORD base = 0;
        ReadAt(file.Get(), optionalAt + offsetof(IMAGE_OPTIONAL_HEADER32, ImageBase), &base, 4);
        g_table.imageBase = base;
    }
    const uint64_t sectionsAt = optionalAt + header.SizeOfOptionalHeader;
    for (unsigned i = 0; i < header.NumberOfSections && i < kMostSections; ++i) {
        IMAGE_SECTION_HEADER section;
        if (!ReadAt(file.Get(), sectionsAt + i * sizeof(section), &section, sizeof(section)))
            return;
        g_table.sectionRva[i] = section.VirtualAddress;
        g_table.sections = i + 1;
    }
    if (header.PointerToSymbolTable == 0 || header.NumberOfSymbols == 0)
        return;
    const DWORD symbolBytes = header.NumberOfSymbols * IMAGE_SIZEOF_SYMBOL;
    DWORD stringBytes = 0;
    if (!ReadAt(file.Get(), header.PointerToSymbolTable + uint64_t{symbolBytes}, &stringBytes, 4) || stringBytes < 4)
        return;
    char* data = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, symbolBytes + stringBytes + 1));
    if (!data)
        return;
    if (!ReadAt(file.Get(), header.PointerToSymbolTable, data, symbolBytes + stringBytes)) {
        HeapFree(GetProcessHeap(), 0, data);
        return;
    }
    data[symbolBytes + stringBytes] = '\0';
    g_table.data = data;
    g_table.symbols = header.NumberOfSymbols;
}

// "Namespace::Function()+0x1c" of the function symbol nearest below rva.
void FunctionAt(DWORD rva, char* out, size_t size)
{
    out[0] = '\0';
    const IMAGE_SYMBOL* best = nullptr;
    DWORD bestRva = 0;
    for (DWORD i = 0; g_table.data && i < g_table.symbols; ++i) {
        const auto* symbol = reinterpret_cast<const IMAGE_SYMBOL*>(g_table.data + i * IMAGE_SIZEOF_SYMBOL);
        const SHORT section = symbol->SectionNumber;
        if (section > 0 && static_cast<unsigned>(section) <= g_table.sections && ISFCN(symbol->Type)) {
            const DWORD at = g_table.sectionRva[section - 1] + symbol->Value;
            if (at <= rva && (!best || at > bestRva)) {
                best = symbol;
                bestRva = at;
            }
        }
        i += symbol->NumberOfAuxSymbols;
    }
    if (!best)
        return;
    char shortName[9] = {};
    const char* mangled = shortName;
    if (best->N.Name.Short == 0) {
        mangled = g_table.data + g_table.symbols * IMAGE_SIZEOF_SYMBOL + best->N.Name.Long;
    } else {
        memcpy(shortName, best->N.ShortName, 8);
    }
#ifndef _WIN64
    if (mangled[0] == '_')
        ++mangled;  // i686 symbols carry one more underscore in front
#endif
    int status = -1;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    snprintf(out, size, "%.300s+0x%lx", status == 0 && demangled ? demangled : mangled,
             static_cast<unsigned long>(rva - bestRva));
    free(demangled);
}

struct Place {
    Module module;
    DWORD rva = 0;
    char function[400] = {};
};

bool Locate(const void* address, Place& place)
{
    place = Place{};
    if (!FindModule(address, place.module))
        return false;
    place.rva =
        static_cast<DWORD>(reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(place.module.handle));
    LoadSymbolTable(place.module);
    FunctionAt(place.rva, place.function, sizeof(place.function));
    return true;
}

void Describe(const void* address, char* out, size_t size)
{
    static Place place;
    if (!Locate(address, place)) {
        snprintf(out, size, "%p (in no module)", address);
        return;
    }
    snprintf(out, size, "%s+0x%lx %s", place.module.name, static_cast<unsigned long>(place.rva), place.function);
}

// ---- the stack ---------------------------------------------------------------

// Code addresses from the context's frame outwards: the context's own
// instruction, then each caller's return address.
int WalkStack(CONTEXT context, uintptr_t* frames, int most)
{
    int count = 0;
#pragma GCC diagnostic push
    // mingw's NtCurrentTeb reads the TEB through a pointer GCC takes for an empty array.
#pragma GCC diagnostic ignored "-Warray-bounds"
    const NT_TIB* tib = reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
#pragma GCC diagnostic pop
    const auto low = reinterpret_cast<uintptr_t>(tib->StackLimit);
    const auto high = reinterpret_cast<uintptr_t>(tib->StackBase);
#ifdef _WIN64
    while (count < most && context.Rip) {
        frames[count++] = context.Rip;
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (function) {
            void* handlerData = nullptr;
            DWORD64 establisher = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &establisher,
                             nullptr);
        } else {
            // A leaf, or a jump to nowhere: the return address is on top.
            if (context.Rsp < low || context.Rsp + 8 > high)
                break;
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += 8;
        }
        if (context.Rsp < low || context.Rsp >= high)
            break;
    }
#else
    // The i686 build keeps its frame pointers (cmake/Talvero.cmake): each
    // frame holds the one before it and, above that, its return address.
    if (most > 0 && context.Eip)
        frames[count++] = context.Eip;
    uintptr_t frame = context.Ebp;
    while (count < most && frame % sizeof(uintptr_t) == 0 && frame >= low && frame + 2 * sizeof(uintptr_t) <= high) {
        const auto* slots = reinterpret_cast<const uintptr_t*>(frame);
        if (!slots[1])
            break;
        frames[count++] = slots[1];
        // Callers' frames lie higher up: anything else is not a frame of this chain.
        if (slots[0] <= frame)
            break;
        frame = slots[0];
    }
#endif
    return count;
}

void DescribeTest(char* out, size_t size)
{
    if (g_test[0])
        snprintf(out, size, "%s", g_test);
    else if (g_lastTest[0])
        snprintf(out, size, "no test (after %s)", g_lastTest);
    else
        snprintf(out, size, "no test (none has started)");
}

// The windows path of a file of this machine as Wine maps it (Z: is /).
void UnixPath(const wchar_t* path, char* out, size_t size)
{
    const bool onRoot = (path[0] == L'Z' || path[0] == L'z') && path[1] == L':';
    WideCharToMultiByte(CP_UTF8, 0, onRoot ? path + 2 : path, -1, out, static_cast<int>(size), nullptr, nullptr);
    for (char* c = out; *c; ++c)
        if (*c == '\\')
            *c = '/';
}

// The frames, each as module+offset and function, then for each module of
// this build an addr2line command line that gives file and line.
void SayStack(const uintptr_t* frames, int count, bool firstIsExact)
{
    static Place place;
    static HMODULE modules[kMostFrames];
    static DWORD rvas[kMostFrames];
    Say("stack:");
    for (int i = 0; i < count; ++i) {
        // A return address less one is the call's own instruction, so that
        // addr2line names the line of the call.
        const uintptr_t at = frames[i] - (i == 0 && firstIsExact ? 0 : 1);
        modules[i] = nullptr;
        if (Locate(reinterpret_cast<const void*>(at), place)) {
            modules[i] = place.module.handle;
            rvas[i] = place.rva;
            Say("  #%-2d %s+0x%lx %s", i, place.module.name, static_cast<unsigned long>(place.rva), place.function);
        } else {
            Say("  #%-2d %p", i, reinterpret_cast<void*>(at));
        }
    }
    static Module module;
    static char command[4096];
    static char unixPath[MAX_PATH * 3];
    for (int i = 0; i < count; ++i) {
        bool first = modules[i] != nullptr;
        for (int j = 0; first && j < i; ++j)
            first = modules[j] != modules[i];
        if (!first || !FindModule(modules[i], module) || !IsOwnCode(modules[i]))
            continue;
        LoadSymbolTable(module);
        UnixPath(module.path, unixPath, sizeof(unixPath));
#ifdef _WIN64
        int used = snprintf(command, sizeof(command), "x86_64-w64-mingw32-addr2line -f -C -i -e '%s'", unixPath);
#else
        int used = snprintf(command, sizeof(command), "i686-w64-mingw32-addr2line -f -C -i -e '%s'", unixPath);
#endif
        for (int j = i; j < count && used > 0 && static_cast<size_t>(used) < sizeof(command) - 24; ++j) {
            if (modules[j] == modules[i])
                used += snprintf(command + used, sizeof(command) - static_cast<size_t>(used), " 0x%llx",
                                 static_cast<unsigned long long>(g_table.imageBase + rvas[j]));
        }
        Say("file and line: %s", command);
    }
}

void SayTest()
{
    static char test[600];
    DescribeTest(test, sizeof(test));
    const DWORD thread = GetCurrentThreadId();
    Say("in %s, on %s thread %lu", test, thread == g_mainThread ? "the main" : "another", thread);
}

// ---- exceptions ----------------------------------------------------------------

LONG g_reporting;

// A second fault while one is reported (in the report itself, or on another
// thread) waits for the first report's end of the process.
void EnterReport(unsigned long code)
{
    static DWORD reporter;
    if (InterlockedCompareExchange(&g_reporting, 1, 0) != 0) {
        if (reporter == GetCurrentThreadId())
            TerminateProcess(GetCurrentProcess(), code);
        Sleep(INFINITE);
    }
    reporter = GetCurrentThreadId();
}

const char* ExceptionName(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_IN_PAGE_ERROR:
        return "in-page error";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "privileged instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "integer division by zero";
    case EXCEPTION_INT_OVERFLOW:
        return "integer overflow";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return "misaligned access";
    case EXCEPTION_BREAKPOINT:
        return "breakpoint";
    case kCppException:
        return "C++ exception nobody caught";
    default:
        return "exception";
    }
}

bool IsProcessorFault(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_BREAKPOINT:
        return true;
    default:
        return false;
    }
}

// A register that holds the freed-block fill says what the fault was.
void SayFillInRegisters(const CONTEXT& context)
{
#ifdef _WIN64
    const struct {
        const char* name;
        DWORD64 value;
    } registers[] = {{"rax", context.Rax}, {"rbx", context.Rbx}, {"rcx", context.Rcx}, {"rdx", context.Rdx},
                     {"rsi", context.Rsi}, {"rdi", context.Rdi}, {"rbp", context.Rbp}, {"r8", context.R8},
                     {"r9", context.R9},   {"r10", context.R10}, {"r11", context.R11}, {"r12", context.R12},
                     {"r13", context.R13}, {"r14", context.R14}, {"r15", context.R15}};
    constexpr uint64_t kHigh = kFreedFillWord & ~uint64_t{0xFFFF};
#else
    const struct {
        const char* name;
        DWORD value;
    } registers[] = {{"eax", context.Eax}, {"ebx", context.Ebx}, {"ecx", context.Ecx}, {"edx", context.Edx},
                     {"esi", context.Esi}, {"edi", context.Edi}, {"ebp", context.Ebp}};
    constexpr uint32_t kHigh = static_cast<uint32_t>(kFreedFillWord) & ~uint32_t{0xFFFF};
#endif
    for (const auto& r : registers) {
        if ((r.value & ~static_cast<decltype(r.value)>(0xFFFF)) == kHigh) {
            Say("%s is 0x%llX, the checked heap's fill of freed blocks (0x%02X bytes): a read through a freed "
                "object, its table or a pointer it held",
                r.name, static_cast<unsigned long long>(r.value), kFreedFill);
            return;
        }
    }
}

[[noreturn]] void ReportException(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    EnterReport(record.ExceptionCode);
    static char where[1024];
    Describe(record.ExceptionAddress, where, sizeof(where));
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2) {
        const ULONG_PTR how = record.ExceptionInformation[0];
        Say("access violation (0x%08lX) %s 0x%llX at %s", record.ExceptionCode,
            how == 0   ? "reading"
            : how == 1 ? "writing"
                       : "executing",
            static_cast<unsigned long long>(record.ExceptionInformation[1]), where);
    } else {
        Say("%s (0x%08lX) at %s", ExceptionName(record.ExceptionCode), record.ExceptionCode, where);
    }
    SayTest();
    SayFillInRegisters(*info->ContextRecord);
    static uintptr_t frames[kMostFrames];
    const int count = WalkStack(*info->ContextRecord, frames, kMostFrames);
    SayStack(frames, count, true);
    TerminateProcess(GetCurrentProcess(), record.ExceptionCode);
    for (;;)
        Sleep(INFINITE);
}

// First: a fault in this build's code is reported before any handler of a
// frame could swallow it (Wine runs some callbacks inside one).
LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    if (IsProcessorFault(info->ExceptionRecord->ExceptionCode) && IsOwnCode(info->ExceptionRecord->ExceptionAddress))
        ReportException(info);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Last: whatever nobody handled, wherever it happened.
LONG WINAPI OnUnhandled(EXCEPTION_POINTERS* info)
{
    ReportException(info);
}

[[maybe_unused]] const bool g_installed = [] {
    g_mainThread = GetCurrentThreadId();
    TakeEndFile();
    AddVectoredExceptionHandler(1, OnException);
    SetUnhandledExceptionFilter(OnUnhandled);
    testing::UnitTest::GetInstance()->listeners().Append(new TestWatch);
    return true;
}();

}  // namespace

void ReportFaultAndEnd(unsigned long code, const char* what, const void* from)
{
    EnterReport(code);
    static CONTEXT context;
    RtlCaptureContext(&context);
    static uintptr_t frames[kMostFrames];
    int count = WalkStack(context, frames, kMostFrames);
    // frames[i] returns to frames[i + 1]: the frame that returns to `from`
    // is operator delete's, say, and the next one its caller's (unless the
    // caller's delete was its last call, made as a jump).
    int first = count > 1 ? 1 : 0;
    for (int i = 1; from && i < count; ++i) {
        if (frames[i] == reinterpret_cast<uintptr_t>(from)) {
            first = i - 1;
            break;
        }
    }
    // The heap's reports span lines; each gets the prefix.
    static char text[4096];
    snprintf(text, sizeof(text), "%s", what);
    for (char *line = text, *end; line; line = end) {
        end = strchr(line, '\n');
        if (end)
            *end++ = '\0';
        Say("%s", line);
    }
    SayTest();
    SayStack(frames + first, count - first, false);
    TerminateProcess(GetCurrentProcess(), code);
    for (;;)
        Sleep(INFINITE);
}

void DescribeCodeAddress(const void* returnAddress, char* out, size_t size)
{
    Describe(static_cast<const char*>(returnAddress) - 1, out, size);
}

}  // namespace talvero::test
