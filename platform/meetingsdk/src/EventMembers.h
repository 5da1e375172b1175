#pragma once

// The members of a far-side event that a test injects, each read with its
// type checked. A member that is not given answers its default; one of
// another type, out of its range, or missing where the event cannot do
// without it refuses the whole event. The readers then throw, and TakeEvent,
// where the event comes in, answers false: so an event reads all of its
// members before it changes or posts anything, and a refused one leaves
// nothing behind.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace ZOVIDER::sim {

// Runs take, which reads an event (or a test control's text) and acts on it;
// false when take answered false or a reader refused the event.
bool TakeEvent(const std::function<bool()>& take);

// Refuses the event unless what it needs is there.
void Require(bool given);

bool FlagOf(const nlohmann::json& event, const char* name, bool fallback);
// Empty when not given.
std::wstring TextOf(const nlohmann::json& event, const char* name);
// A word of a fixed set ("kind", "which"), as given.
std::string WordOf(const nlohmann::json& event, const char* name, const char* fallback);
// A whole number from lowest to highest; none when not given.
std::optional<long long> NumberOf(const nlohmann::json& event, const char* name, long long lowest, long long highest);
int IntOf(const nlohmann::json& event, const char* name, int fallback);

}  // namespace ZOVIDER::sim
