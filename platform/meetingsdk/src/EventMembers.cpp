/*
 * Reads typed members of an injected event and refuses the event by throwing RefusedEvent, which
 * only TakeEvent catches. Each reader looks the member up with Given: an absent member answers the
 * fallback, while a wrong type or an out-of-range value goes through Require and throws.
 */
#include "EventMembers.h"

#include <climits>
#include <cstdint>
#include <utility>

#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// Never leaves this file's readers and TakeEvent.
struct RefusedEvent {};

const nlohmann::json* Given(const nlohmann::json& event, const char* name)
{
    auto it = event.find(name);
    // A pointer into event, valid only as long as event is.
    return it == event.end() ? nullptr : &*it;
}

}  // namespace

bool TakeEvent(const std::function<bool()>& take)
{
    try {
        return take();
    } catch (const RefusedEvent&) {
        return false;
    }
}

void Require(bool given)
{
    if (!given)
        throw RefusedEvent{};
}

bool FlagOf(const nlohmann::json& event, const char* name, bool fallback)
{
    const nlohmann::json* member = Given(event, name);
    if (!member)
        return fallback;
    Require(member->is_boolean());
    return member->get<bool>();
}

std::wstring TextOf(const nlohmann::json& event, const char* name)
{
    const nlohmann::json* member = Given(event, name);
    if (!member)
        return {};
    Require(member->is_string());
    // An absent member and an empty string both answer empty.
    return Utf8ToWide(member->get<std::string>());
}

std::string WordOf(const nlohmann::json& event, const char* name, const char* fallback)
{
    const nlohmann::json* member = Given(event, name);
    if (!member)
        return fallback;
    Require(member->is_string());
    return member->get<std::string>();
}

std::optional<long long> NumberOf(const nlohmann::json& event, const char* name, long long lowest, long long highest)
{
    const nlohmann::json* member = Given(event, name);
    if (!member)
        return std::nullopt;
    Require(member->is_number_integer());
    // The std::cmp functions compare across signedness without conversion, so an unsigned value
    // above LLONG_MAX is refused rather than wrapped to a negative one.
    auto inRange = [&](auto value) {
        return std::cmp_greater_equal(value, lowest) && std::cmp_less_equal(value, highest);
    };
    if (member->is_number_unsigned()) {
        const std::uint64_t value = member->get<std::uint64_t>();
        Require(inRange(value));
        return static_cast<long long>(value);
    }
    const std::int64_t value = member->get<std::int64_t>();
    Require(inRange(value));
    return value;
}

int IntOf(const nlohmann::json& event, const char* name, int fallback)
{
    // The range matches int, so the cast keeps the value; example: 3000000000 refuses the event
    // instead of wrapping.
    return static_cast<int>(NumberOf(event, name, INT_MIN, INT_MAX).value_or(fallback));
}

}  // namespace ZOVIDER::sim
