#pragma once

#include <string>
#include <utility>
#include <vector>

// Usage-report event ids.
enum PingbackEvent {
    PingbackEvent_ProgramStart = 289004,
    PingbackEvent_MeetingStart = 289005,
    PingbackEvent_MeetingJoin = 289006,
    PingbackEvent_MeetingScheduled = 289007,
};

// The JSON object of a usage report, written as JsonCpp's compact writer writes
// it (members in ascending key order, no spaces, one final line feed; texts
// outside ASCII as \u escapes), then base64-encoded. Texts are UTF-8.
class ReportPayload {
public:
    ReportPayload& Add(const std::string& key, const std::string& value);
    ReportPayload& Add(const std::string& key, const char* value);
    ReportPayload& Add(const std::string& key, bool value);

    std::string Json() const;
    // What SendPingback takes.
    std::string Base64() const;

private:
    std::vector<std::pair<std::string, std::string>> texts_;
    std::vector<std::pair<std::string, bool>> flags_;
};
