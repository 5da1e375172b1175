/*
 * Gathers a usage report: texts and flags are kept in call order, Json merges them into one
 * object, and Base64 encodes that text.
 */
#include "common/UsageReport.h"

#include <nlohmann/json.hpp>

#include "common/StringHelpers.h"

ReportPayload& ReportPayload::Add(const std::string& key, const std::string& value)
{
    texts_.emplace_back(key, value);
    return *this;
}

ReportPayload& ReportPayload::Add(const std::string& key, const char* value)
{
    // A null value is stored as an empty text.
    return Add(key, std::string(value ? value : ""));
}

ReportPayload& ReportPayload::Add(const std::string& key, bool value)
{
    flags_.emplace_back(key, value);
    return *this;
}

std::string ReportPayload::Json() const
{
    // nlohmann's objects keep their members in ascending key order, as JsonCpp does.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : texts_)
        object[key] = value;
    // Flags are written after texts, so a key added as both ends as the flag; a repeated key keeps
    // its last value.
    for (const auto& [key, value] : flags_)
        object[key] = value;
    return object.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string ReportPayload::Base64() const
{
    const std::string json = Json();
    std::string encoded;
    Base64Encode(reinterpret_cast<const unsigned char*>(json.data()), json.size(), encoded);
    return encoded;
}
