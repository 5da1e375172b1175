#pragma once

#include <string>

#include "common/InstallSettings.h"
#include "login/MeetingServiceFlow.h"

// Starting the personal meeting of a user of the meeting vendor's REST API
// from an API key and secret: a JWT, the user's credentials from the vendor's
// web API, then a start of user type 101.

class CSDKRestAPIUserUIEvent : public CMeetingFlowUIEvent {};

// What the web API answered for a user.
struct RestApiUserCredentials {
    std::wstring userId;
    std::wstring userAccessToken;  // the UAK
    UINT64 personalMeetingNumber = 0;
};

// What a sign-in asks of the web API, as values: it may be fetched on a
// thread of its own, which must not reach the flow or its settings.
struct RestApiSignIn {
    std::wstring apiDomain;
    std::wstring key;
    std::wstring secret;
    std::wstring email;
};

// The JWT of key (issuer) and secret, valid for an hour, and the credentials
// of user email fetched with it from the API domain, each request within its
// limit (kHttpsRequestLimitMs). False when key or secret is empty or longer
// than the edits allow (63 characters), when the token cannot be built, or
// the web API fails.
bool FetchRestApiUserCredentials(const RestApiSignIn& signIn, RestApiUserCredentials& credentials);

class CSDKRestAPIUserWorkFlow : public CMeetingServiceFlow {
public:
    explicit CSDKRestAPIUserWorkFlow(const CInstallSettings& settings = CInstallSettings::Get());

    void SetUIEvent(CSDKRestAPIUserUIEvent* uiEvent) { SetMeetingUIEvent(uiEvent); }

    // The sign-in of key, secret and email at the installation's API domain.
    RestApiSignIn SignInOf(const std::wstring& key, const std::wstring& secret, const std::wstring& email) const;
    // FetchRestApiUserCredentials of that sign-in, here and now.
    bool FetchUserCredentials(const std::wstring& key, const std::wstring& secret, const std::wstring& email,
                              RestApiUserCredentials& credentials) const;

    // 7 without meeting service; 12 while a meeting is under way (nothing is
    // started or reported); otherwise PreJoinOptions without the audio step,
    // usage report 289005 and the SDK's start.
    ZOVIDER::SDKResult StartMeetingForRestAPIUser(const ZOVIDER::MeetingStartRequest& request);
};

// The start record of user type 101; it points into credentials and userName.
ZOVIDER::MeetingStartRequest RestApiStartRequest(const RestApiUserCredentials& credentials,
                                                 const std::wstring& userName);

constexpr wchar_t kWaitingToStartMeetingText[] = L"waiting to start meeting....";
// Every REST-API failure, in both languages.
constexpr wchar_t kRestApiStartFailedText[] = L"Rest API start meeting failed";
// btn_login's text on the REST-API tab (the SSO tab's is "login").
constexpr wchar_t kRestApiLoginButtonText[] = L"Start an instance meeting";
constexpr wchar_t kSSOLoginButtonText[] = L"login";
// The key and secret edits take this many characters.
constexpr int kRestApiEditLimit = 63;
