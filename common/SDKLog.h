#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/CriticalSection.h"

// A small levelled logging facility: the logger passes each line to the writers
// attached to it. The program attaches none, so its log calls write nothing
// until somebody attaches a writer.
namespace webrtc_sdk {

enum LogType {
    LogType_Console = 0,
    LogType_File = 1,
    LogType_None = 2,  // accepted, makes no writer
};

// Parameter record of a console writer: nType 0 standard output, 1 standard error.
struct ConsoleLogParam {
    int nType;
};

// Parameter record of a file writer. At most one partition may be set (> 0):
// by size (bytes written to one file) or by time (seconds one file is used).
// The base path is wide: a log below a per-user or installation folder whose
// name the ANSI code page cannot hold must still open.
struct FileLogParam {
    const wchar_t* path;
    int nPartionSize;
    int nPartionTime;
};

// Local time as "2024-05-01 09:03:07.042", for log lines.
std::string GetLogTimeString();
// Local time as "2024_05_01_09_03_07_042", for file names.
std::string GetFileTimeString();
std::string IntToString(int value);
// Time stamp, level word, function and line joined by ":" ("[DEBUG]" for level 1).
std::string MakeLogTag(int level, const char* function, int line);

class LogWriter {
public:
    explicit LogWriter(int minLevel);
    // 0 when the writer is ready, -1 otherwise (it then writes nothing).
    virtual int InitParam(const void* param) = 0;
    // Writes "tag:" and the formatted text as one line; 0, or -1 when it cannot write.
    virtual int Write(int level, const std::string& tag, const char* format, va_list args) = 0;
    virtual void Close() = 0;
    virtual int GetId() const;
    virtual int SetLevel(int level);
    virtual ~LogWriter() = default;

protected:
    bool Skips(int level) const { return level < minLevel_; }
    // Bytes written, or -1 without a stream.
    static int WriteLine(FILE* stream, const std::string& tag, const char* format, va_list args);

private:
    int minLevel_;
    int id_;
};

class ConsoleLogWriter : public LogWriter {
public:
    using LogWriter::LogWriter;
    int InitParam(const void* param) override;
    int Write(int level, const std::string& tag, const char* format, va_list args) override;
    void Close() override {}

private:
    int nType_ = 0;
    FILE* stream_ = nullptr;
};

class FileLogWriter : public LogWriter {
public:
    using LogWriter::LogWriter;
    ~FileLogWriter() override;
    int InitParam(const void* param) override;
    int Write(int level, const std::string& tag, const char* format, va_list args) override;
    void Close() override;
    // Before each write: moves to the next file once the current one is full or old.
    virtual int RotateIfNeeded();

private:
    bool OpenCurrentFile();

    std::wstring baseName_;
    std::wstring currentFileName_;
    int partitionSize_ = 0;
    int partitionTime_ = 0;
    FILE* file_ = nullptr;
    int64_t writtenCount_ = 0;
    int fileIndex_ = 0;
    int64_t startTime_ = 0;
};

#ifdef __MINGW_PRINTF_FORMAT
#define TALVERO_LOG_FORMAT __attribute__((format(__MINGW_PRINTF_FORMAT, 3, 4)))
#else
#define TALVERO_LOG_FORMAT
#endif

class OstrelSDKLog {
public:
    OstrelSDKLog() = default;
    virtual ~OstrelSDKLog();
    OstrelSDKLog(const OstrelSDKLog&) = delete;
    OstrelSDKLog& operator=(const OstrelSDKLog&) = delete;

    // Makes a writer of the type, initialises it with the record and appends it,
    // also when its initialisation fails; returns its id, or -1 for no writer.
    virtual int AddLogWriter(int type, const void* param, int minLevel);
    virtual int RemoveLogWriter(int id);
    virtual int SetWriterLevel(int id, int level);
    virtual int RemoveAllLogWriters();
    virtual void LogLevel2(std::string tag, const char* format, ...) TALVERO_LOG_FORMAT;
    virtual void LogDebug(std::string tag, const char* format, ...) TALVERO_LOG_FORMAT;
    virtual void LogLevel4(std::string tag, const char* format, ...) TALVERO_LOG_FORMAT;

private:
    void LogV(int level, const std::string& tag, const char* format, va_list args);
    LogWriter* FindWriter(int id);

    std::vector<std::unique_ptr<LogWriter>> writers_;
    CriticalSection lock_;
};

#undef TALVERO_LOG_FORMAT

// The program's one logger, made before WinMain and never destroyed.
OstrelSDKLog& GlobalLogger();

}  // namespace webrtc_sdk
