/*
 * Implements the levelled logger. OstrelSDKLog keeps its writers under one critical section and
 * gives each writer its own copy of a log call's argument list. Each writer skips levels below its
 * minimum and writes "tag:", the text and a newline, flushing at once. The file writer opens its
 * first file in InitParam and, before every write, may move to a new file by bytes written or by
 * seconds elapsed. Writer ids come from one process-wide counter, and GlobalLogger makes the
 * single logger on first use.
 */
#include "common/SDKLog.h"

#include <windows.h>

#include <ctime>

#include "common/StringHelpers.h"

namespace webrtc_sdk {
namespace {

// Starts at -1, so the first InterlockedIncrement yields id 0; the interlocked step keeps ids
// distinct across threads.
LONG g_nextWriterId = -1;

std::string FormatLocalTime(const char* format)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    char text[64];
    // snprintf cuts a text that would overflow the 64 bytes and still terminates it.
    snprintf(text, sizeof(text), format, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

const char* LevelWord(int level)
{
    switch (level) {
    case 1:
        return "[DEBUG]";
    case 2:
        return "[INFO]";
    case 3:
        return "[WARNING]";
    // Level 4, and any other value outside 1 to 3, reads as "[ERROR]".
    default:
        return "[ERROR]";
    }
}

// Never destroyed, so writers attached to it stay usable until the process ends.
OstrelSDKLog* CreateGlobalLogger()
{
    return new OstrelSDKLog();
}

}  // namespace

std::string GetLogTimeString()
{
    return FormatLocalTime("%d-%02d-%02d %02d:%02d:%02d.%03d");
}

std::string GetFileTimeString()
{
    return FormatLocalTime("%d_%02d_%02d_%02d_%02d_%02d_%03d");
}

std::string IntToString(int value)
{
    return std::to_string(value);
}

std::string MakeLogTag(int level, const char* function, int line)
{
    return GetLogTimeString() + ":" + LevelWord(level) + ":" + (function ? function : "") + ":" + IntToString(line);
}

LogWriter::LogWriter(int minLevel) : minLevel_(minLevel), id_(InterlockedIncrement(&g_nextWriterId)) {}

int LogWriter::GetId() const
{
    return id_;
}

int LogWriter::SetLevel(int level)
{
    // Always answers 0; any int is taken as the new minimum.
    minLevel_ = level;
    return 0;
}

int LogWriter::WriteLine(FILE* stream, const std::string& tag, const char* format, va_list args)
{
    if (!stream)
        return -1;
    int written = fprintf(stream, "%s:", tag.c_str());
    const int text = vfprintf(stream, format, args);
    // A negative vfprintf result counts as 0 bytes, so the count still covers the tag and the
    // newline.
    written += text > 0 ? text : 0;
    written += fprintf(stream, "\n");
    // Flushed after every line, so each line has reached the stream before the call returns.
    fflush(stream);
    return written;
}

int ConsoleLogWriter::InitParam(const void* param)
{
    if (!param) {
        fprintf(stderr, "InitParam error\n");
        return -1;
    }
    nType_ = static_cast<const ConsoleLogParam*>(param)->nType;
    // Only 0 and 1 are accepted. Any other value leaves stream_ as it was, which on a new writer
    // is null, so WriteLine answers -1.
    if (nType_ == 0) {
        stream_ = stdout;
    } else if (nType_ == 1) {
        stream_ = stderr;
    } else {
        fprintf(stderr, "InitParam error nType=0 stdout, nType=1 stderr now nType=%d\n", nType_);
        return -1;
    }
    return 0;
}

int ConsoleLogWriter::Write(int level, const std::string& tag, const char* format, va_list args)
{
    if (Skips(level))
        return 0;
    return WriteLine(stream_, tag, format, args) < 0 ? -1 : 0;
}

FileLogWriter::~FileLogWriter()
{
    Close();
}

int FileLogWriter::InitParam(const void* param)
{
    const auto* record = static_cast<const FileLogParam*>(param);
    if (!record || !record->path) {
        fprintf(stderr, "InitParam error\n");
        return -1;
    }
    baseName_ = record->path;
    partitionSize_ = record->nPartionSize;
    partitionTime_ = record->nPartionTime;
    // Size and time partitioning exclude each other: with both at 1 or more, the call fails before
    // any file is opened.
    if (partitionSize_ >= 1 && partitionTime_ >= 1) {
        fprintf(stderr, "InitParam error nPartionSize canot both > 0\n");
        return -1;
    }
    Close();
    // Size partitioning starts at base "_0" and counts up. Otherwise, whether by time or with no
    // partitioning, the name carries GetFileTimeString() of the moment it is opened.
    currentFileName_ = partitionSize_ > 0 ? baseName_ + L"_0" : baseName_ + L"_" + Utf8ToWString(GetFileTimeString());
    if (!OpenCurrentFile())
        return -1;
    // The counters are reset only after the file opened.
    writtenCount_ = 0;
    startTime_ = _time64(nullptr);
    fileIndex_ = 0;
    return 0;
}

bool FileLogWriter::OpenCurrentFile()
{
    // "w+" creates the file or truncates one of the same name.
    file_ = _wfopen(currentFileName_.c_str(), L"w+");
    if (!file_) {
        fprintf(stderr, "could not open log file %s\n", WStringToUtf8(currentFileName_).c_str());
        return false;
    }
    return true;
}

int FileLogWriter::RotateIfNeeded()
{
    if (partitionSize_ > 0) {
        // A file is full only once more than partitionSize_ bytes went into it. With a size of 100
        // and lines of 40, the counts run 40, 80, 120, and only the fourth write moves on, so a
        // file can end past the size.
        if (writtenCount_ <= partitionSize_)
            return 0;
        Close();
        // The next files are base "_1", "_2" and so on, counted from InitParam's "_0".
        ++fileIndex_;
        currentFileName_ = baseName_ + L"_" + std::to_wstring(fileIndex_);
        if (!OpenCurrentFile())
            return -1;
        writtenCount_ = 0;
    } else if (partitionTime_ > 0) {
        const int64_t now = _time64(nullptr);
        // Rotates once more than partitionTime_ seconds have passed since the current file
        // started, naming the new file by the current time.
        if (now - startTime_ <= partitionTime_)
            return 0;
        Close();
        currentFileName_ = baseName_ + L"_" + Utf8ToWString(GetFileTimeString());
        if (!OpenCurrentFile())
            return -1;
        // The next period is counted from this rotation, not from the last write.
        startTime_ = now;
    }
    return 0;
}

int FileLogWriter::Write(int level, const std::string& tag, const char* format, va_list args)
{
    if (Skips(level))
        return 0;
    if (RotateIfNeeded() != 0)
        return -1;
    const int written = WriteLine(file_, tag, format, args);
    if (written < 0)
        return -1;
    // The count is in the bytes WriteLine reports, which is what RotateIfNeeded compares against
    // partitionSize_.
    writtenCount_ += written;
    return 0;
}

void FileLogWriter::Close()
{
    if (file_) {
        fclose(file_);
        file_ = nullptr;
    }
}

OstrelSDKLog::~OstrelSDKLog()
{
    RemoveAllLogWriters();
}

int OstrelSDKLog::AddLogWriter(int type, const void* param, int minLevel)
{
    CriticalSectionLock hold(lock_);
    std::unique_ptr<LogWriter> writer;
    if (type == LogType_Console) {
        writer = std::make_unique<ConsoleLogWriter>(minLevel);
    } else if (type == LogType_File) {
        writer = std::make_unique<FileLogWriter>(minLevel);
    } else {
        // LogType_None fails quietly, while any unknown type also prints a notice; both answer -1.
        if (type != LogType_None)
            fprintf(stderr, "Log Type unrecgnized LogType=%d\n", type);
        return -1;
    }
    writer->InitParam(param);
    const int id = writer->GetId();
    writers_.push_back(std::move(writer));
    return id;
}

// Takes no lock itself; its one caller, SetWriterLevel, already holds lock_.
LogWriter* OstrelSDKLog::FindWriter(int id)
{
    for (const auto& writer : writers_) {
        if (writer->GetId() == id)
            return writer.get();
    }
    return nullptr;
}

int OstrelSDKLog::RemoveLogWriter(int id)
{
    CriticalSectionLock hold(lock_);
    for (auto it = writers_.begin(); it != writers_.end(); ++it) {
        if ((*it)->GetId() == id) {
            (*it)->Close();
            writers_.erase(it);
            return 0;
        }
    }
    return -1;
}

int OstrelSDKLog::SetWriterLevel(int id, int level)
{
    CriticalSectionLock hold(lock_);
    LogWriter* writer = FindWriter(id);
    return writer ? writer->SetLevel(level) : -1;
}

int OstrelSDKLog::RemoveAllLogWriters()
{
    CriticalSectionLock hold(lock_);
    for (const auto& writer : writers_)
        writer->Close();
    writers_.clear();
    return 0;
}

void OstrelSDKLog::LogV(int level, const std::string& tag, const char* format, va_list args)
{
    CriticalSectionLock hold(lock_);
    for (const auto& writer : writers_) {
        // A writer consumes the list it is given, so each gets a fresh copy.
        va_list copy;
        va_copy(copy, args);
        writer->Write(level, tag, format, copy);
        va_end(copy);
    }
}

// va_start needs the enclosing function's last named parameter, so the steps are expanded inside
// each variadic method instead of sitting in a shared function.
#define TALVERO_LOG_AT(level)       \
    va_list args;                   \
    va_start(args, format);         \
    LogV(level, tag, format, args); \
    va_end(args)

void OstrelSDKLog::LogDebug(std::string tag, const char* format, ...)
{
    TALVERO_LOG_AT(1);
}

void OstrelSDKLog::LogLevel2(std::string tag, const char* format, ...)
{
    TALVERO_LOG_AT(2);
}

void OstrelSDKLog::LogLevel4(std::string tag, const char* format, ...)
{
    TALVERO_LOG_AT(4);
}

#undef TALVERO_LOG_AT

OstrelSDKLog& GlobalLogger()
{
    // The pointer is initialised once, even with several threads calling, and is never deleted, so
    // the logger stays usable while other static objects are destroyed.
    static OstrelSDKLog* const logger = CreateGlobalLogger();
    return *logger;
}

// The logger exists before WinMain runs.
[[maybe_unused]] static OstrelSDKLog& g_globalLogger = GlobalLogger();

}  // namespace webrtc_sdk
