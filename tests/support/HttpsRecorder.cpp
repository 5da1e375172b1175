/*
 * Runs https_recorder.py as a separate process and talks to it only through files in a temporary
 * directory per recorder: routes.json holds the answers, requests.jsonl the request log, ready
 * marks that the server listens and stop asks it to end. Start launches the script through Wine
 * and polls for ready; Stop writes stop and polls for ready to vanish. SetRoutes may replace
 * routes.json at any time. Requests reads and parses the whole log on each call, and
 * SilentConnections and WaitForRequests build on it.
 */
#include "support/HttpsRecorder.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/PumpUntil.h"
#include "support/TestPaths.h"

namespace talvero::test {
namespace {

// In Wine the Z: drive maps the Unix root, so this is /usr/bin/python3.
constexpr wchar_t kPython[] = L"Z:\\usr\\bin\\python3";

std::string ReadFileUtf8(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream ss;
    // A missing log file gives an empty string, so Requests returns no requests until the log
    // exists.
    ss << in.rdbuf();
    return ss.str();
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Quote(const std::wstring& s)
{
    return L"\"" + s + L"\"";
}

}  // namespace

HttpsRecorder::HttpsRecorder()
{
    static int instance = 0;
    // The counter gives each recorder in the process its own directory, https1, https2 and so on.
    dir_ = MakeTempDir(L"https" + std::to_wstring(++instance));
    // Writes an empty route list, so routes.json exists before Start.
    SetRoutes({});
}

HttpsRecorder::~HttpsRecorder()
{
    Stop();
}

bool HttpsRecorder::Start(std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (running_)
        return true;
    const std::string ca = UnixPathOf(BuildDir()) + "/test-ca";
    const std::string dir = UnixPathOf(dir_);
    // Removes marker files left by an earlier run; otherwise the wait below would see an old ready
    // file at once.
    DeleteFileW((dir_ + L"\\ready").c_str());
    DeleteFileW((dir_ + L"\\stop").c_str());
    // Wine starts a program of this machine (an ELF file) natively; it runs in
    // the test's namespaces, beside the test, and ends when the stop file appears.
    std::wstring cmd = Quote(L"/usr/bin/python3") + L" " +
                       Quote(Wide(UnixPathOf(SourceDir()) + "/tests/support/https_recorder.py")) + L" --cert " +
                       Quote(Wide(ca + "/server.pem")) + L" --key " + Quote(Wide(ca + "/server.key")) + L" --log " +
                       Quote(Wide(dir + "/requests.jsonl")) + L" --routes " + Quote(Wide(dir + "/routes.json")) +
                       L" --ready " + Quote(Wide(dir + "/ready")) + L" --stop " + Quote(Wide(dir + "/stop"));
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // cmd.data() gives a writable buffer, as CreateProcessW may modify its command line.
    if (!CreateProcessW(kPython, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return fail("cannot start /usr/bin/python3 (error " + std::to_string(GetLastError()) + ")");
    CloseHandle(pi.hThread);
    // Both handles are closed at once: the server is never waited on, only told to stop through
    // the stop file.
    CloseHandle(pi.hProcess);
    const ULONGLONG start = GetTickCount64();
    // Polls every 20 ms; more than 10000 ms without the ready file is a failure.
    while (!FileExists(dir_ + L"\\ready")) {
        if (GetTickCount64() - start > 10000)
            return fail("the HTTPS recorder did not listen within 10 s (is port 443 free, and does the "
                        "test run inside scripts/test's namespaces?)");
        Sleep(20);
    }
    running_ = true;
    return true;
}

void HttpsRecorder::Stop()
{
    if (!running_)
        return;
    std::ofstream((dir_ + L"\\stop").c_str()) << "stop\n";
    // The server removes its ready file once its socket is closed, so that the
    // next recorder can listen on the port at once.
    const ULONGLONG start = GetTickCount64();
    // Waits up to 3 s; running_ is cleared even if the ready file never goes away.
    while (FileExists(dir_ + L"\\ready") && GetTickCount64() - start < 3000)
        Sleep(20);
    running_ = false;
}

void HttpsRecorder::SetRoutes(const std::vector<Route>& routes)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Route& r : routes) {
        list.push_back({{"path", r.path},
                        {"status", r.status},
                        {"body", r.body},
                        {"content_type", r.contentType},
                        {"delay_ms", r.delayMs},
                        {"drop", r.drop},
                        {"ends_with", r.endsWith}});
    }
    // Written whole and then renamed, so the server never reads half a file.
    const std::wstring tmp = dir_ + L"\\routes.json.tmp";
    std::ofstream(tmp.c_str(), std::ios::binary | std::ios::trunc) << list.dump();
    MoveFileExW(tmp.c_str(), (dir_ + L"\\routes.json").c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::vector<HttpsRecorder::Request> HttpsRecorder::Requests() const
{
    std::vector<Request> out;
    std::istringstream lines(ReadFileUtf8(dir_ + L"\\requests.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions off, a bad line gives a discarded value instead of throwing.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded())
            continue;  // a line still being written
        Request r;
        r.silent = j.value("silent", false);
        r.method = j.value("method", "");
        r.target = j.value("target", "");
        r.line = j.value("line", "");
        r.host = j.value("host", "");
        r.body = j.value("body", "");
        if (j.contains("headers") && j["headers"].is_object())
            for (auto& [k, v] : j["headers"].items())
                r.headers[k] = v.is_string() ? v.get<std::string>() : v.dump();
        out.push_back(std::move(r));
    }
    return out;
}

size_t HttpsRecorder::SilentConnections() const
{
    size_t count = 0;
    // Each call reads and parses the whole log again.
    for (const Request& request : Requests())
        count += request.silent ? 1 : 0;
    return count;
}

bool HttpsRecorder::WaitForRequests(size_t n, DWORD timeoutMs)
{
    return PumpUntil([&] { return Requests().size() >= n; }, timeoutMs,
                     std::to_string(n) + " request(s) at the HTTPS recorder");
}

void HttpsRecorder::ClearRequests()
{
    // Opening with trunc empties the log; the unnamed stream closes at the end of the statement.
    std::ofstream((dir_ + L"\\requests.jsonl").c_str(), std::ios::trunc);
}

std::string HttpsRecorder::BaseUrl(const std::string& host)
{
    return "https://" + host;
}

}  // namespace talvero::test
