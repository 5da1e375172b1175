/*
 * Unit tests for the logging module: tag and timestamp formats, file writers with timestamped or
 * size-partitioned names, console writers with levels, and what the logger does with bad
 * parameters or unknown writer ids. ReadFile removes carriage returns so the expected text can use
 * plain line feeds. TempBase gives each test its own base path, and writers add suffixes such as
 * "_0" to it. StreamCapture points a standard stream's descriptor at a temp file until Stop, so
 * console output and error messages can be compared as text. Stop must run before the captured
 * text is read, because it flushes the stream and restores the descriptor.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/SDKLog.h"
#include "support/TestPaths.h"

using namespace webrtc_sdk;

namespace {

// The file's text with line ends as "\n" (the writers use text-mode streams).
std::string ReadFile(const std::wstring& path)
{
    // Binary mode keeps every byte as written; the carriage returns are removed below instead.
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::erase(text, '\r');
    return text;
}

std::wstring TempBase(const wchar_t* tag, const wchar_t* name = L"log")
{
    return talvero::test::MakeTempDir(tag) + L"\\" + name;
}

// What the process writes to one of its standard streams while the object lives.
class StreamCapture {
public:
    // fd_ is the runtime descriptor behind the FILE, so output written straight to the descriptor
    // is caught as well as output written through the stream.
    StreamCapture(FILE* stream, const wchar_t* tag) : stream_(stream), fd_(_fileno(stream))
    {
        path_ = TempBase(tag) + L".out";
        // Flushing first sends anything already buffered to the real stream rather than into the
        // capture file.
        fflush(stream_);
        // A duplicate of the original descriptor is kept so Stop can put the stream back.
        saved_ = _dup(fd_);
        const int file = _wopen(path_.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY, 0600);
        // After _dup2 the stream's descriptor refers to the file on its own, so the temporary
        // descriptor can be closed at once.
        _dup2(file, fd_);
        _close(file);
    }
    ~StreamCapture() { Stop(); }
    std::string Stop()
    {
        // saved_ of -1 means the capture has already stopped, so a second Stop, or the destructor
        // after an explicit Stop, only rereads the file. The flush inside makes sure buffered
        // output reaches the file before it is read.
        if (saved_ >= 0) {
            fflush(stream_);
            _dup2(saved_, fd_);
            _close(saved_);
            saved_ = -1;
        }
        return ReadFile(path_);
    }

private:
    FILE* stream_;
    int fd_;
    int saved_ = -1;
    std::wstring path_;
};

}  // namespace

TEST(SDKLog, TagsCarryTimeLevelFunctionAndLine)
{
    // Level 1 is expected to print as DEBUG: the date, the time with milliseconds, the level in
    // brackets, then the function and line, all joined by colons.
    EXPECT_TRUE(
        std::regex_match(MakeLogTag(1, "CSDKDemoApp::Run", 241),
                         std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}:\[DEBUG\]:CSDKDemoApp::Run:241)")));
    // Fields are joined by underscores and end in milliseconds, e.g. 2026_12_16_14_30_05_123.
    EXPECT_TRUE(std::regex_match(GetFileTimeString(), std::regex(R"(\d{4}(_\d\d){5}_\d{3})")));
    EXPECT_EQ(IntToString(-12), "-12");
}

TEST(SDKLog, EveryWriterGetsTheWholeArgumentList)
{
    const std::wstring first = TempBase(L"two-a");
    const std::wstring second = TempBase(L"two-b");
    OstrelSDKLog log;
    // Both numbers are zero, so this writer's file name gets a timestamp suffix. The other writer
    // has a size limit of 1000, so its first file ends in "_0".
    FileLogParam a{first.c_str(), 0, 0};
    FileLogParam b{second.c_str(), 1000, 0};
    const int idA = log.AddLogWriter(LogType_File, &a, 1);
    const int idB = log.AddLogWriter(LogType_File, &b, 1);
    ASSERT_GE(idA, 0);
    ASSERT_GT(idB, idA);
    // Strings mixed with an int and a long long make any misread of the argument list by the
    // second writer show up in its file.
    log.LogDebug("tag", "%s %d %s %lld", "alpha", 42, "omega", 1234567890123LL);
    log.RemoveAllLogWriters();

    EXPECT_EQ(ReadFile(second + L"_0"), "tag:alpha 42 omega 1234567890123\n");
    WIN32_FIND_DATAW found;
    // The timestamped name isn't known in advance, so a wildcard search finds it.
    HANDLE search = FindFirstFileW((first + L"_*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    const std::wstring name = found.cFileName;
    EXPECT_TRUE(std::regex_match(name, std::wregex(LR"(log_\d{4}(_\d\d){5}_\d{3})"))) << talvero::test::Utf8(name);
    // first ends in the three characters "log", so dropping them leaves the directory and
    // separator, to which the found name is added.
    EXPECT_EQ(ReadFile(first.substr(0, first.size() - 3) + name), "tag:alpha 42 omega 1234567890123\n");
}

// A base name outside every ANSI code page (a user name or an installation
// folder so named) gets its files all the same.
TEST(SDKLog, ASizePartitionMovesToTheNextFileOnceTheLimitIsPassed)
{
    const std::wstring base = TempBase(L"size", L"log \u00dcn\u00ef \u9e6d");
    OstrelSDKLog log;
    FileLogParam param{base.c_str(), 100, 0};
    log.AddLogWriter(LogType_File, &param, 1);
    const std::string line(60, 'x');  // "t:" + 60 + line feed: 63 bytes a line
    log.LogDebug("t", "%s", line.c_str());
    log.LogDebug("t", "%s", line.c_str());  // 126 bytes: log_0 is full
    // The first line brings log_0 to 63 bytes, under the limit of 100. The second brings it to
    // 126, past the limit, so only this third line goes to log_1.
    log.LogDebug("t", "%s", "next");
    log.RemoveAllLogWriters();

    EXPECT_EQ(ReadFile(base + L"_0"), "t:" + line + "\nt:" + line + "\n");
    EXPECT_EQ(ReadFile(base + L"_1"), "t:next\n");
}

TEST(SDKLog, WritersSkipLinesBelowTheirLevel)
{
    OstrelSDKLog log;
    // The capture starts before the writer is added. ConsoleLogParam{0} selects stdout, as the
    // error message in the next test spells out.
    StreamCapture out(stdout, L"console");
    ConsoleLogParam console{0};
    const int id = log.AddLogWriter(LogType_Console, &console, 2);
    log.LogDebug("d", "debug %d", 1);
    log.LogLevel2("i", "info %d", 2);
    log.LogLevel4("e", "error %d", 4);
    EXPECT_EQ(log.SetWriterLevel(id, 1), 0);
    log.LogDebug("d", "debug %d", 5);
    // "debug 1" is missing because level 1 is below the writer's level 2. After SetWriterLevel
    // lowers it to 1, "debug 5" passes.
    EXPECT_EQ(out.Stop(), "i:info 2\ne:error 4\nd:debug 5\n");
}

TEST(SDKLog, AFailedWriterStaysAttachedAndWritesNothing)
{
    const std::wstring base = TempBase(L"both");
    // Both numbers are above zero, which InitParam refuses.
    FileLogParam both{base.c_str(), 100, 60};
    StreamCapture err(stderr, L"both-err");
    FileLogWriter writer(1);
    EXPECT_EQ(writer.InitParam(&both), -1);
    va_list none{};
    EXPECT_EQ(writer.Write(1, "t", "text", none), -1);

    OstrelSDKLog log;
    // The logger still returns an id for a writer whose InitParam failed. Its message is the
    // second copy of the size error expected below.
    EXPECT_GE(log.AddLogWriter(LogType_File, &both, 1), 0);
    EXPECT_GE(log.AddLogWriter(LogType_Console, nullptr, 1), 0);
    ConsoleLogParam badStream{5};
    EXPECT_GE(log.AddLogWriter(LogType_Console, &badStream, 1), 0);
    log.LogDebug("t", "nothing");
    // The null console parameter gives the bare "InitParam error", and stream type 5 gives the
    // message naming the two allowed types.
    EXPECT_EQ(err.Stop(), "InitParam error nPartionSize canot both > 0\nInitParam error nPartionSize canot both > 0\n"
                          "InitParam error\n"
                          "InitParam error nType=0 stdout, nType=1 stderr now nType=5\n");
    // The failed file writer never created its first file.
    EXPECT_EQ(GetFileAttributesW((base + L"_0").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(SDKLog, WriterIdsAreNeverReusedAndUnknownIdsAndTypesAreRefused)
{
    OstrelSDKLog log;
    ConsoleLogParam console{1};
    const int first = log.AddLogWriter(LogType_Console, &console, 4);
    EXPECT_EQ(log.RemoveLogWriter(first), 0);
    EXPECT_EQ(log.RemoveLogWriter(first), -1);
    EXPECT_EQ(log.SetWriterLevel(first, 1), -1);
    const int second = log.AddLogWriter(LogType_Console, &console, 4);
    EXPECT_GT(second, first);

    StreamCapture err(stderr, L"types");
    // LogType_None is refused without a message; only type 3 writes one, so exactly one line is
    // expected.
    EXPECT_EQ(log.AddLogWriter(LogType_None, &console, 1), -1);
    EXPECT_EQ(log.AddLogWriter(3, &console, 1), -1);
    EXPECT_EQ(err.Stop(), "Log Type unrecgnized LogType=3\n");
}

TEST(SDKLog, TheProgramsLoggerHasNoWriter)
{
    StreamCapture out(stdout, L"global-out");
    StreamCapture err(stderr, L"global-err");
    // Nothing reaches either stream, because the global logger has no writer attached.
    GlobalLogger().LogDebug(MakeLogTag(1, "CSDKDemoApp::Run", 241), "OstrelWebRTC_VERSION : %s", "line");
    EXPECT_EQ(err.Stop(), "");
    EXPECT_EQ(out.Stop(), "");
}
