#pragma once

#include <cstdint>
#include <string>

// The requests of the vendor's web API, in the order a start makes them.
enum RestApiRequest {
    RestApiRequest_UserToken = 0,
    RestApiRequest_Uak = 1,
    RestApiRequest_UserInfo = 2,
};

// A synchronous HTTPS client for one job: a usage report, or fetching a
// signed-in user's credentials from the meeting vendor's web API. Every call
// blocks the calling thread until the answer is in or the request's limit
// (kHttpsRequestLimitMs) has passed; the program sends its reports from
// threads of their own (CReportsInFlight).
class CWebApiHelper {
public:
    // Reports go to the installation's report endpoint.
    CWebApiHelper();
    explicit CWebApiHelper(std::wstring reportEndpoint);

    // The vendor's web domain (the API host is "api." and the domain), the user
    // whose credentials are fetched, and the JWT access token. Null is ignored.
    void SetDomain(const wchar_t* domain);
    void SetUserId(const wchar_t* userId);
    void SetJwt(const wchar_t* jwt);

    // True only when domain, user id and JWT are set and the user token, the
    // UAK and the user information were all fetched, in that order.
    bool FetchUserCredentials();
    // One web-API request; any other value than the three kinds fails.
    bool RequestRestApi(RestApiRequest type);
    // Reads the answer of a token or UAK request, or of the user information.
    bool ParseTokenResult(RestApiRequest type, const std::string& answer);
    // The answer's JSON object: its "id" text (its first 31 bytes) and its
    // "pmi" number; false unless both are there, keeping the one that is.
    bool ParseUserInfoResult(const std::string& answer);

    const std::wstring& Token() const { return token_; }
    const std::wstring& Uak() const { return uak_; }
    const std::wstring& AnsweredUserId() const { return answeredUserId_; }
    int64_t PersonalMeetingNumber() const { return personalMeetingNumber_; }

    // Sends one usage report; payload is the base64 of its JSON. True when the
    // endpoint answered with data; callers need not look.
    bool SendPingback(int eventId, const std::string& payload);
    // SendPingback in two steps, for a report sent from a thread of its own:
    // the report's address (a new report id, and the run id, which the first
    // report of the process sets; empty when no id could be made), then
    // sending it, which touches nothing of this object.
    std::wstring PingbackAddress(int eventId, const std::string& payload) const;
    static bool SendReport(const std::wstring& address);

    // The run id every report of this process carries; empty before the first report.
    static const std::wstring& RunId();

private:
    std::wstring RestApiAddress(RestApiRequest type, bool withToken) const;

    std::wstring reportEndpoint_;
    std::wstring domain_;
    std::wstring userId_;
    std::wstring jwt_;
    std::wstring token_;
    std::wstring uak_;
    std::wstring answeredUserId_;
    int64_t personalMeetingNumber_ = 0;
};
