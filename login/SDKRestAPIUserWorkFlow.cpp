/*
 * Builds what a REST-API user's meeting start needs. FetchRestApiUserCredentials signs a JWT with
 * the key as issuer and the secret as signing key. It then asks the web API for the user's id,
 * access token and personal meeting number. It reads only its RestApiSignIn argument, so it can
 * run on any thread. The flow class supplies that argument from its settings and starts the
 * meeting, and RestApiStartRequest fills the start record from the fetched credentials.
 */
#include "login/SDKRestAPIUserWorkFlow.h"

#include "common/JWTTokenBuilder.h"
#include "common/StringHelpers.h"
#include "common/WebApiHelper.h"
#include "sdk/SDKWindowOptions.h"

using namespace ZOVIDER;

namespace {

constexpr size_t kTokenChars = 1024;
constexpr uint32_t kTokenLifetimeSeconds = 3600;

}  // namespace

bool FetchRestApiUserCredentials(const RestApiSignIn& signIn, RestApiUserCredentials& credentials)
{
    const std::wstring& key = signIn.key;
    const std::wstring& secret = signIn.secret;
    // Lengths are counted in wide characters: a 63-character key passes, while a 64-character one
    // fails before any token is built.
    if (key.empty() || secret.empty() || key.size() > static_cast<size_t>(kRestApiEditLimit) ||
        secret.size() > static_cast<size_t>(kRestApiEditLimit))
        return false;
    // The web API reads the claims, and keys the signature, as UTF-8 whatever
    // this machine's code page: a key outside ASCII still matches.
    const std::string issuer = WStringToUtf8(key);
    const std::string secretBytes = WStringToUtf8(secret);

    JWTTokenBuilder builder;
    if (!builder.SetIssuer(issuer.c_str()) || !builder.SetSecret(secretBytes.c_str()) ||
        !builder.SetExpireSeconds(kTokenLifetimeSeconds) || builder.BuildToken() != JWTTokenBuilder::Built)
        return false;
    wchar_t token[kTokenChars];
    if (builder.GetToken().empty() || !AnsiToWideBuf(builder.GetToken().c_str(), token, kTokenChars))
        return false;

    // It sends no report.
    CWebApiHelper web{std::wstring()};
    web.SetJwt(token);
    web.SetDomain(signIn.apiDomain.c_str());
    web.SetUserId(signIn.email.c_str());
    if (!web.FetchUserCredentials())
        return false;
    // credentials is written only after the web API answered, so on every false return it keeps
    // what the caller passed in.
    credentials.userId = web.AnsweredUserId();
    credentials.userAccessToken = web.Uak();
    credentials.personalMeetingNumber = static_cast<UINT64>(web.PersonalMeetingNumber());
    return true;
}

CSDKRestAPIUserWorkFlow::CSDKRestAPIUserWorkFlow(const CInstallSettings& settings) : CMeetingServiceFlow(settings) {}

RestApiSignIn CSDKRestAPIUserWorkFlow::SignInOf(const std::wstring& key, const std::wstring& secret,
                                                const std::wstring& email) const
{
    // The API domain is copied out of settings_ here, on the caller's thread, so the sign-in
    // carries it as a value.
    return {settings_.ApiDomain(), key, secret, email};
}

bool CSDKRestAPIUserWorkFlow::FetchUserCredentials(const std::wstring& key, const std::wstring& secret,
                                                   const std::wstring& email, RestApiUserCredentials& credentials) const
{
    return FetchRestApiUserCredentials(SignInOf(key, secret, email), credentials);
}

SDKResult CSDKRestAPIUserWorkFlow::StartMeetingForRestAPIUser(const MeetingStartRequest& request)
{
    if (!BindMeetingService())
        return SDKERR_HOST_OBJECT_MISSING;
    // The active-meeting check comes before PreJoinOptions and the usage report, so a refused
    // start changes no options and sends nothing.
    if (MeetingActive())
        return SDKERR_MEETING_IN_PROGRESS;
    PreJoinOptions(false);
    SendMeetingUsageReport(settings_, PingbackEvent_MeetingStart, request.param.withoutLogin.meetingNumber);
    return TakeMeetingIfAccepted(meetingService_->Start(request));
}

MeetingStartRequest RestApiStartRequest(const RestApiUserCredentials& credentials, const std::wstring& userName)
{
    MeetingStartRequest request;
    // InitMeetingParam sets the defaults first; only the without-login fields are overwritten
    // after it.
    InitMeetingParam(request);
    request.userType = USER_TYPE_WITHOUT_LOGIN;
    // These are c_str pointers, so the request stays valid only while credentials and userName
    // live unchanged.
    request.param.withoutLogin.userId = credentials.userId.c_str();
    request.param.withoutLogin.userAccessToken = credentials.userAccessToken.c_str();
    request.param.withoutLogin.userName = userName.c_str();
    request.param.withoutLogin.vanityId = nullptr;
    request.param.withoutLogin.meetingNumber = credentials.personalMeetingNumber;
    return request;
}
