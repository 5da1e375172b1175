#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace talvero::test {

// The local HTTPS server of the tests (https_recorder.py), run by the test on
// port 443 of the test run's own loopback. Its certificate names the test host
// names (tests/support/test-hosts) and is issued by the test CA that only the
// test Wine prefix trusts. Needs scripts/test's namespaces to listen on 443.
class HttpsRecorder {
public:
    struct Route {
        std::string path = "/";  // prefix of the request target
        int status = 200;
        std::string body;
        std::string contentType = "application/json; charset=utf-8";
        int delayMs = 0;
        bool drop = false;          // close the connection without answering
        std::string endsWith = "";  // when set, the request target must also end with it
    };
    struct Request {
        // A connection the silent listener took: nothing else of it is known.
        bool silent = false;
        std::string method;
        std::string target;  // path and query, as sent
        std::string line;    // the request line
        std::string host;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    HttpsRecorder();
    ~HttpsRecorder();
    HttpsRecorder(const HttpsRecorder&) = delete;
    HttpsRecorder& operator=(const HttpsRecorder&) = delete;

    // Starts the server and waits until it listens; false (with the reason in
    // *error) when it does not come up within 10 s.
    bool Start(std::string* error = nullptr);
    void Stop();

    // Answers for the next requests; may be changed while the server runs.
    void SetRoutes(const std::vector<Route>& routes);
    // Every request received so far, in order of arrival.
    std::vector<Request> Requests() const;
    // How many connections the silent listener has taken so far.
    size_t SilentConnections() const;
    // Pumps messages until at least n requests arrived; false on timeout.
    bool WaitForRequests(size_t n, DWORD timeoutMs);
    void ClearRequests();

    // "https://report.talvero.test" and the other names of the certificate.
    static std::string BaseUrl(const std::string& host = "report.talvero.test");
    // A name of the silent listener, which takes every connection and never
    // answers, the TLS handshake included; each is logged as a silent request
    // and held until the server stops, or for 20 s. As an API domain, its
    // API host "api.silent.talvero.test" is the listener's too.
    static constexpr char kSilentHost[] = "silent.talvero.test";

private:
    std::wstring dir_;
    bool running_ = false;
};

}  // namespace talvero::test
