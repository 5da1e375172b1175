/*
 * Hands a without-login join to the SDK and supplies the join page's texts. The join first obtains
 * the auth service, caching it once found, and binds the meeting service. It then applies the
 * pre-join options and sends a usage report with the request's meeting number. Finally it passes
 * the SDK's answer through TakeMeetingIfAccepted.
 */
#include "login/SDKWithoutLoginStartJoinMeetingFlow.h"

#include "sdk/SDKInterfaceWrap.h"
#include "sdk/SDKWindowOptions.h"

using namespace ZOVIDER;

CSDKWithoutLoginStartJoinMeetingFlow::CSDKWithoutLoginStartJoinMeetingFlow(const CInstallSettings& settings)
    : CMeetingServiceFlow(settings)
{
}

SDKResult CSDKWithoutLoginStartJoinMeetingFlow::JoinMeetingWithoutLogin(const MeetingJoinRequest& request)
{
    if (!authService_)
        authService_ = SDKInterfaceWrap::GetInst().GetAuthService();
    if (!authService_ || !BindMeetingService())
        return SDKERR_HOST_OBJECT_MISSING;
    PreJoinOptions(true);
    SendMeetingUsageReport(settings_, PingbackEvent_MeetingJoin, request.meetingNumber);
    return TakeMeetingIfAccepted(meetingService_->Join(request));
}

const wchar_t* JoiningMeetingText(UILanguage language)
{
    return language == UILanguage_English ? L"Joining Meeting..." : L"会议加入中...";
}

std::wstring JoinRefusedText(SDKResult code)
{
    // There is only one language here: code 7 gives the fixed text followed by "code:7".
    return L"加入房间失败！code:" + std::to_wstring(code);
}

const wchar_t* JoinMeetingFailedText(UILanguage language)
{
    return language == UILanguage_English ? L"Join Meeting Failed" : L"加入会议失败!";
}
