#include "common/WebApiHelper.h"

#include <windows.h>

#include <cstdint>

#include <nlohmann/json.hpp>

#include "common/HttpsClient.h"
#include "common/StringHelpers.h"

namespace {

// The user-information answer's user id and number are read to at most this many bytes.
constexpr size_t kLongestUserInfoValue = 31;

// A part of a web-API address from outside text (the user id is what the user
// typed): everything but unreserved characters and "@" is percent-encoded, so
// no "/", "?", "&" or "#" in it can change the request.
std::wstring EncodeAddressPart(const std::wstring& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::wstring out;
    for (unsigned char c : WStringToUtf8(text)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '@') {
            out += static_cast<wchar_t>(c);
        } else {
            out += L'%';
            out += static_cast<wchar_t>(kHex[c >> 4]);
            out += static_cast<wchar_t>(kHex[c & 15]);
        }
    }
    return out;
}

// The first kLongestUserInfoValue bytes of a UTF-8 text, never cut inside a character.
std::string CutToLongestValue(const std::string& text)
{
    if (text.size() <= kLongestUserInfoValue)
        return text;
    size_t end = kLongestUserInfoValue;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

}  // namespace

void CWebApiHelper::SetDomain(const wchar_t* domain)
{
    if (domain)
        domain_ = domain;
}

void CWebApiHelper::SetUserId(const wchar_t* userId)
{
    if (userId)
        userId_ = userId;
}

void CWebApiHelper::SetJwt(const wchar_t* jwt)
{
    if (jwt)
        jwt_ = jwt;
}

bool CWebApiHelper::FetchUserCredentials()
{
    if (jwt_.empty() || userId_.empty() || domain_.empty())
        return false;
    return RequestRestApi(RestApiRequest_UserToken) && RequestRestApi(RestApiRequest_Uak) &&
           RequestRestApi(RestApiRequest_UserInfo);
}

std::wstring CWebApiHelper::RestApiAddress(RestApiRequest type, bool withToken) const
{
    std::wstring address = L"https://api." + domain_ + L"/v2/users/" + EncodeAddressPart(userId_);
    address += type == RestApiRequest_UserInfo ? L"?access_token=" : L"/token?access_token=";
    if (withToken)
        address += EncodeAddressPart(jwt_);
    if (type == RestApiRequest_Uak)
        address += L"&type=uak";
    return address;
}

bool CWebApiHelper::RequestRestApi(RestApiRequest type)
{
    if (type != RestApiRequest_UserToken && type != RestApiRequest_Uak && type != RestApiRequest_UserInfo)
        return false;
    // The debugger output never sees the access token.
    OutputDebugStringW((RestApiAddress(type, false) + L"\n").c_str());
    // The answer holds the user's tokens: it stays in memory and is never written to a file.
    std::string answer;
    if (!HttpsGet(RestApiAddress(type, true), &answer))
        return false;
    return ParseTokenResult(type, answer);
}

bool CWebApiHelper::ParseTokenResult(RestApiRequest type, const std::string& answer)
{
    if (type == RestApiRequest_UserInfo)
        return ParseUserInfoResult(answer);
    // The answer is {"token":"<value>"}; anything else, or an empty token, is a failure.
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object())
        return false;
    const auto member = parsed.find("token");
    if (member == parsed.end() || !member->is_string())
        return false;
    const std::wstring value = Utf8ToWString(member->get<std::string>());
    if (value.empty())
        return false;
    (type == RestApiRequest_UserToken ? token_ : uak_) = value;
    return true;
}

bool CWebApiHelper::ParseUserInfoResult(const std::string& answer)
{
    // Only the answer's own members count: objects nested in it may carry an
    // "id" or "pmi" of their own.
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object())
        return false;
    bool found = true;
    if (const auto id = parsed.find("id"); id != parsed.end() && id->is_string())
        answeredUserId_ = Utf8ToWString(CutToLongestValue(id->get<std::string>()));
    else
        found = false;
    const auto pmi = parsed.find("pmi");
    if (pmi != parsed.end() && pmi->is_number_integer() &&
        (!pmi->is_number_unsigned() || pmi->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)))
        personalMeetingNumber_ = pmi->get<int64_t>();
    else
        found = false;
    return found;
}
