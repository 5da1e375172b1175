#include "meeting/ShareNotices.h"

namespace {

// The in-meeting windows' message boxes carry the Chinese product title in both languages.
constexpr wchar_t kInMeetingCaption[] = L"鹭汀·云会议";

}  // namespace

std::wstring ShareNoticeText(ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    const bool english = IsEnglish(language);
    switch (notice) {
    case ShareNotice_NoParticipant:
        return english ? L"no participant" : L"没有参会者";
    case ShareNotice_AnnotationDisabled:
        return english ? L"IsAnnoataionDisable() true" : L"批注已被禁用";
    case ShareNotice_MayAnnotateFailed:
        return english ? L"CanDoAnnotation() error" : L"无法查询能否批注";
    case ShareNotice_MayNotAnnotate:
        return english ? L"CanDoAnnotation() can not" : L"您现在不能批注";
    case ShareNotice_SnapshotFailed:
        return (english ? L"The snapshot could not be saved in " : L"快照无法保存到 ") + detail;
    }
    return L"";
}

void ShowShareNotice(HWND owner, ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    const std::wstring text = ShareNoticeText(notice, language, detail);
    MessageBoxW(owner && IsWindow(owner) ? owner : nullptr, text.c_str(), kInMeetingCaption, MB_OK);
}
