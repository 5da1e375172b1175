#include "app/LaunchLink.h"

#include <algorithm>

#include "common/StringHelpers.h"

namespace {

struct ValueSpan {
    size_t start = std::string::npos;  // npos: no such parameter
    size_t length = 0;
};

// The value of the first query parameter named key; the search starts at from
// when that lies in the query (at a parameter or at the "&" before one).
ValueSpan FindQueryValue(const std::string& line, const std::string& key, size_t from)
{
    const size_t query = line.find('?');
    if (query == std::string::npos)
        return {};
    size_t parameter = std::max(query + 1, from);
    while (parameter <= line.size()) {
        size_t end = line.find('&', parameter);
        if (end == std::string::npos)
            end = line.size();
        if (line.compare(parameter, key.size(), key) == 0 && parameter + key.size() < end &&
            line[parameter + key.size()] == '=') {
            const size_t start = parameter + key.size() + 1;
            return {start, end - start};
        }
        parameter = end + 1;
    }
    return {};
}

// A percent-decoded value of the query: UTF-8, as the escapes of a link are,
// up to its first NUL.
std::string DecodedValue(const std::string& value)
{
    const std::string decoded = UrlDecode(value);
    return decoded.substr(0, decoded.find('\0'));
}

}  // namespace

std::string GetLaunchParam(const std::string& commandLine, const std::string& key)
{
    const ValueSpan value = FindQueryValue(commandLine, key, 0);
    return value.start == std::string::npos ? std::string() : commandLine.substr(value.start, value.length);
}

LaunchLink ParseLaunchLink(const std::string& commandLine)
{
    LaunchLink link;
    // A keyword inside a query value ("name=join") does not count.
    const std::string beforeQuery = commandLine.substr(0, commandLine.find('?'));
    if (beforeQuery.find("login") != std::string::npos) {
        link.launched = true;
        link.mode = LaunchMode_Login;
    }

    size_t start = std::string::npos;
    if (const size_t join = beforeQuery.find("join"); join != std::string::npos)
        start = join + 5;  // past the keyword and the separator after it
    else if (const size_t shortJoin = beforeQuery.find("/j/"); shortJoin != std::string::npos)
        start = shortJoin + 3;
    if (start == std::string::npos)
        return link;
    link.launched = true;
    link.mode = LaunchMode_Join;
    if (start >= commandLine.size())
        return link;

    const size_t question = commandLine.find('?');
    if (question == std::string::npos) {
        link.meetingNumber = commandLine.substr(start);
        return link;
    }
    // In "join?pwd=..." the character taken for the separator opens the query:
    // the link holds no number, and the query is not one.
    if (start < question)
        link.meetingNumber = commandLine.substr(start, question - start);
    link.userName = DecodedValue(GetLaunchParam(commandLine, "name"));
    link.password = DecodedValue(GetLaunchParam(commandLine, "pwd"));
    return link;
}

std::string MaskLaunchPassword(const std::string& commandLine)
{
    static const std::string kHidden = "***";
    std::string masked = commandLine;
    for (ValueSpan value = FindQueryValue(masked, "pwd", 0); value.start != std::string::npos;
         value = FindQueryValue(masked, "pwd", value.start + kHidden.size())) {
        masked.replace(value.start, value.length, kHidden);
    }
    return masked;
}

std::string LaunchLineOf(const wchar_t* commandLine)
{
    if (!commandLine)
        return {};
    const wchar_t* at = commandLine;
    // The program's own path: quoted, or up to the first blank, as the system splits it.
    if (*at == L'"') {
        ++at;
        while (*at && *at != L'"')
            ++at;
        if (*at == L'"')
            ++at;
    } else {
        while (*at && *at != L' ' && *at != L'\t')
            ++at;
    }
    while (*at == L' ' || *at == L'\t')
        ++at;
    return WStringToUtf8(at);
}
