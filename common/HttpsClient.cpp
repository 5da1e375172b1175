#include "common/HttpsClient.h"

#include <windows.h>
#include <wininet.h>

#include <memory>
#include <utility>

#include <platform/ScopedHandle.h>

#include "common/BackgroundCall.h"
#include "common/CriticalSection.h"

namespace {

// Web-API answers are a few hundred bytes; a larger one is refused, not held.
constexpr size_t kLongestAnswer = 1 << 20;
constexpr DWORD kReadChunk = 2048;
// A host that takes the connection and answers slowly or not at all must not
// hold a sign-in for the system's long defaults. These do not bound every
// step (under Wine a TLS handshake that gets no answer waits for ever), so
// the request also runs on a thread of its own, given up by the caller's clock.
constexpr DWORD kConnectTimeoutMs = 5000;
constexpr DWORD kSendTimeoutMs = 5000;
constexpr DWORD kReceiveTimeoutMs = 5000;
static_assert(kHttpsRequestLimitMs == kConnectTimeoutMs + kReceiveTimeoutMs);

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

// What a request's thread shares with the caller that waits for it. Closing
// a handle is how a WinINet call that blocks on it is cancelled: a caller
// that gives up closes the handles while the thread is inside such a call;
// between calls the thread alone uses them, finds at its next step that the
// caller gave up, and ends, and the handles close with the last owner.
class Exchange {
public:
    // Keeps the handle a step made; false (and it is closed) when there is
    // none or the caller gave up.
    bool Keep(ScopedInternetHandle& slot, HINTERNET made)
    {
        ScopedInternetHandle handle(made);
        CriticalSectionLock hold(lock_);
        if (givenUp_ || !handle)
            return false;
        slot = std::move(handle);
        return true;
    }
    // Bracket one call that may block on the request: Enter answers its
    // handle, null when the caller gave up; Leave is false when it gave up
    // during the call (the handles are closed then).
    HINTERNET Enter()
    {
        CriticalSectionLock hold(lock_);
        if (givenUp_)
            return nullptr;
        inCall_ = true;
        return request.Get();
    }
    bool Leave()
    {
        CriticalSectionLock hold(lock_);
        inCall_ = false;
        return !givenUp_;
    }
    void GiveUp()
    {
        CriticalSectionLock hold(lock_);
        givenUp_ = true;
        if (inCall_) {
            request.Reset();
            connection.Reset();
            session.Reset();
        }
    }

    ScopedInternetHandle session;
    ScopedInternetHandle connection;
    ScopedInternetHandle request;
    // Read by the caller only once the thread has ended.
    std::string answer;

private:
    CriticalSection lock_;
    bool inCall_ = false;
    bool givenUp_ = false;
};

bool RunGet(Exchange& exchange, const std::wstring& address, bool readAnswer)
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

    if (!exchange.Keep(exchange.session,
                       InternetOpenW(L"Microsoft InternetExplorer", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)) ||
        !SetTimeouts(exchange.session.Get()))
        return false;
    if (!exchange.Keep(exchange.connection, InternetConnectW(exchange.session.Get(), host.c_str(), parts.nPort, nullptr,
                                                             nullptr, INTERNET_SERVICE_HTTP, 0, 0)) ||
        !SetTimeouts(exchange.connection.Get()))
        return false;
    if (!exchange.Keep(exchange.request,
                       HttpOpenRequestW(exchange.connection.Get(), L"GET", path.c_str(), nullptr, L"", nullptr,
                                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_SECURE,
                                        0)) ||
        !SetTimeouts(exchange.request.Get()))
        return false;

    HINTERNET request = exchange.Enter();
    const bool sent = request && HttpSendRequestW(request, nullptr, 0, nullptr, 0);
    if (!exchange.Leave() || !sent)
        return false;
    DWORD status = 0;
    DWORD statusBytes = sizeof(status);
    if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &statusBytes, nullptr) ||
        status >= 400)
        return false;
    DWORD available = 0;
    request = exchange.Enter();
    const bool hasData = request && InternetQueryDataAvailable(request, &available, 0, 0) && available > 0;
    if (!exchange.Leave() || !hasData)
        return false;
    if (!readAnswer)
        return true;

    char chunk[kReadChunk];
    for (;;) {
        DWORD got = 0;
        request = exchange.Enter();
        const bool read = request && InternetReadFile(request, chunk, sizeof(chunk), &got);
        if (!exchange.Leave() || !read)
            return false;
        if (got == 0)
            return true;
        if (exchange.answer.size() + got > kLongestAnswer)
            return false;
        exchange.answer.append(chunk, got);
    }
}

}  // namespace

bool HttpsGet(const std::wstring& address, std::string* body, DWORD limitMs)
{
    // Shared with the request's thread, which may outlive this call.
    const auto exchange = std::make_shared<Exchange>();
    const bool readAnswer = body != nullptr;
    CBackgroundCall call;
    call.Start([exchange, address, readAnswer] { return RunGet(*exchange, address, readAnswer); });
    if (!call.WaitFor(limitMs)) {
        exchange->GiveUp();
        call.Leave();
        return false;
    }
    if (!call.Wait())
        return false;
    if (body)
        *body = std::move(exchange->answer);
    return true;
}
