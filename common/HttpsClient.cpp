#include "common/HttpsClient.h"

#include <windows.h>
#include <wininet.h>

#include <utility>

#include <platform/ScopedHandle.h>

namespace {

// Web-API answers are a few hundred bytes; a larger one is refused, not held.
constexpr size_t kLongestAnswer = 1 << 20;
constexpr DWORD kReadChunk = 2048;
// Every request blocks the UI thread: a host that takes the connection and
// never answers must not hold start-up or a join for the system's long defaults.
constexpr DWORD kConnectTimeoutMs = 5000;
constexpr DWORD kSendTimeoutMs = 5000;
constexpr DWORD kReceiveTimeoutMs = 5000;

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

}  // namespace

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
    ScopedInternetHandle connection(
        InternetConnectW(session.Get(), host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection || !SetTimeouts(connection.Get()))
        return false;
    ScopedInternetHandle request(
        HttpOpenRequestW(connection.Get(), L"GET", path.c_str(), nullptr, L"", nullptr,
                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_SECURE, 0));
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
