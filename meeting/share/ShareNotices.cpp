/*
 * Turns a ShareNotice into English or Chinese text and shows it. It can run a message box over a
 * given owner straight away, or post an in-meeting message to be shown later. A failed SDK call
 * reaches the text through PostShareFailure, which passes the numeric result as the detail string.
 */
#include "meeting/share/ShareNotices.h"

#include "common/StringHelpers.h"
#include "meeting/InMeetingMessage.h"

std::wstring ShareNoticeText(ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    const bool english = IsEnglish(language);
    // The suffix is built once for the notices that take one. Result 7 gives " (error 7)" in
    // English, and full-width brackets in Chinese. An empty detail adds nothing.
    const std::wstring code =
        detail.empty() ? L"" : (english ? L" (error " : L"（错误 ") + detail + (english ? L")" : L"）");
    switch (notice) {
    case ShareNotice_NoParticipant:
        // The first four notices ignore detail.
        return english ? L"no participant" : L"没有参会者";
    case ShareNotice_AnnotationDisabled:
        return english ? L"IsAnnoataionDisable() true" : L"批注已被禁用";
    case ShareNotice_MayAnnotateFailed:
        return english ? L"CanDoAnnotation() error" : L"无法查询能否批注";
    case ShareNotice_MayNotAnnotate:
        return english ? L"CanDoAnnotation() can not" : L"您现在不能批注";
    case ShareNotice_SnapshotFailed:
        // Here detail is the folder, passed through IsolatedText and appended with no error
        // suffix.
        return (english ? L"The snapshot could not be saved in " : L"快照无法保存到 ") + IsolatedText(detail);
    case ShareNotice_SharingUnavailable:
        return (english ? L"Sharing is not available in this meeting." : L"本会议中无法共享。") + code;
    case ShareNotice_StartShareFailed:
        return (english ? L"The share could not be started." : L"无法开始共享。") + code;
    case ShareNotice_StopShareFailed:
        return (english ? L"The share could not be stopped." : L"无法停止共享。") + code;
    case ShareNotice_GiveControlFailed:
        return (english ? L"Remote control could not be given." : L"无法授予远程控制权。") + code;
    case ShareNotice_RevokeControlFailed:
        return (english ? L"Remote control could not be revoked." : L"无法收回远程控制权。") + code;
    case ShareNotice_RequestControlFailed:
        return (english ? L"Remote control could not be requested." : L"无法请求远程控制。") + code;
    case ShareNotice_GiveUpControlFailed:
        return (english ? L"Remote control could not be given up." : L"无法放弃远程控制。") + code;
    case ShareNotice_EnterControlFailed:
        return (english ? L"Remote control could not be started." : L"无法开始远程控制。") + code;
    case ShareNotice_AnnotationUnavailable:
        return (english ? L"Annotation is not available for this share." : L"无法批注此共享。") + code;
    case ShareNotice_AnnotationFailed:
        return (english ? L"The annotation could not be changed." : L"无法更改批注。") + code;
    }
    // Reached only for a value outside the enumeration; the text is then empty.
    return L"";
}

void ShowShareNotice(HWND owner, ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    // The box's modal loop runs inside this call, over owner.
    RunInMeetingBox(owner, ShareNoticeText(notice, language, detail), kChineseTitleCaption, MB_OK);
}

void PostShareNotice(ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    PostInMeetingMessage(ShareNoticeText(notice, language, detail), kChineseTitleCaption);
}

void PostShareFailure(ShareNotice notice, UILanguage language, unsigned int result)
{
    // to_wstring writes the plain decimal code, so 7 becomes "7" and the text ends in " (error
    // 7)".
    PostShareNotice(notice, language, std::to_wstring(result));
}
