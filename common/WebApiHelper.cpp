#include "common/WebApiHelper.h"

#include <windows.h>
#include <objbase.h>
#include <wininet.h>

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>
#include <platform/ScopedHandle.h>

#include "common/InstallSettings.h"
#include "common/StringHelpers.h"

namespace {

// Web-API answers are a few hundred bytes; a larger one is refused, not held.
constexpr size_t kLongestAnswer = 1 << 20;
constexpr DWORD kReadChunk = 2048;
// The user-information answer's user id and number are read to at most this many bytes.
constexpr size_t kLongestUserInfoValue = 31;
// Every request blocks the UI thread: a host that takes the connection and
// never answers must not hold start-up or a join for the system's long defaults.
constexpr DWORD kConnectTimeoutMs = 5000;
constexpr DWORD kSendTimeoutMs = 5000;
constexpr DWORD kReceiveTimeoutMs = 5000;

std::wstring& RunIdText()
{
    static std::wstring runId;
    return runId;
}

// The time-outs go on every handle of a request: WinINet versions differ in
// what a connection or a request takes over from the handle it comes from.
bool SetTimeouts(HINTERNET handle)
{
    for (auto [option, value] : {std::pair<DWORD, DWORD>{INTERNET_OPTION_CONNECT_TIMEOUT, kConnectTimeoutMs},
                                 {INTERNET_OPTION_SEND_TIMEOUT, kSendTimeoutMs},
                                 {INTERNET_OPTION_RECEIVE_TIMEOUT, kReceiveTimeoutMs}}) {
        if (!InternetSetOptionW(handle, option, &value, sizeof(value)))
            return false;
    }
    return true;
}

// One HTTPS GET. Fails on any WinINet failure, a status of 400 or more, or an
// answer without data. With body set, the answer is read into it.
bool HttpsGet(const std::wstring& address, std::string* body)
{
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(address.c_str(), static_cast<DWORD>(address.size()), 0, &parts) || !parts.lpszHostName)
        return false;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path = parts.lpszUrlPath ? std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) : L"";
    if (parts.lpszExtraInfo)
        path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty())
        path = L"/";

    ScopedInternetHandle session(
        InternetOpenW(L"Microsoft InternetExplorer", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!session || !SetTimeouts(session.Get()))
        return false;
    ScopedInternetHandle connection(InternetConnectW(session.Get(), host.c_str(), parts.nPort, nullptr, nullptr,
                                                     INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection || !SetTimeouts(connection.Get()))
        return false;
    ScopedInternetHandle request(HttpOpenRequestW(connection.Get(), L"GET", path.c_str(), nullptr, L"", nullptr,
                                                  INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                      INTERNET_FLAG_SECURE,
                                                  0));
    if (!request || !SetTimeouts(request.Get()))
        return false;
    if (!HttpSendRequestW(request.Get(), nullptr, 0, nullptr, 0))
        return false;

    DWORD status = 0;
    DWORD statusBytes = sizeof(status);
    if (!HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &statusBytes,
                        nullptr) ||
        status >= 400)
        return false;
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request.Get(), &available, 0, 0) || available == 0)
        return false;
    if (!body)
        return true;

    body->clear();
    char chunk[kReadChunk];
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(request.Get(), chunk, sizeof(chunk), &got))
            return false;
        if (got == 0)
            return true;
        if (body->size() + got > kLongestAnswer)
            return false;
        body->append(chunk, got);
    }
}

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

std::wstring FormatReportId(const GUID& guid)
{
    wchar_t text[40];
    swprintf(text, sizeof(text) / sizeof(text[0]), L"%08lX%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X",
             static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
             guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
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

ReportPayload& ReportPayload::Add(const std::string& key, const std::string& value)
{
    texts_.emplace_back(key, value);
    return *this;
}

ReportPayload& ReportPayload::Add(const std::string& key, const char* value)
{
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

CWebApiHelper::CWebApiHelper() : CWebApiHelper(CInstallSettings::Get().ReportEndpoint()) {}

CWebApiHelper::CWebApiHelper(std::wstring reportEndpoint) : reportEndpoint_(std::move(reportEndpoint)) {}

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

bool CWebApiHelper::SendPingback(int eventId, const std::string& payload)
{
    const std::wstring address = PingbackAddress(eventId, payload);
    return !address.empty() && SendReport(address);
}

std::wstring CWebApiHelper::PingbackAddress(int eventId, const std::string& payload) const
{
    GUID guid;
    if (FAILED(CoCreateGuid(&guid))) {
        fprintf(stderr, "create guid error\n");
        return L"";
    }
    const std::wstring reportId = FormatReportId(guid);
    std::wstring& runId = RunIdText();
    if (runId.empty())
        runId = reportId;

    const std::wstring address = reportEndpoint_ + L"?k=" + std::to_wstring(eventId) + L"&id=" + reportId +
                                 L"&s=" + runId + L"&bu=1&token=" + AnsiToWString(payload);
    return address;
}

bool CWebApiHelper::SendReport(const std::wstring& address)
{
    OutputDebugStringW((address + L"\n").c_str());
    return HttpsGet(address, nullptr);
}

const std::wstring& CWebApiHelper::RunId()
{
    return RunIdText();
}
