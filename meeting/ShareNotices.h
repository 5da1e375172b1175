#pragma once

#include <windows.h>

#include <string>

#include "common/UILanguage.h"

// The notices of the share toolbar and the annotation bar.
enum ShareNotice {
    ShareNotice_NoParticipant = 0,
    ShareNotice_AnnotationDisabled = 1,
    ShareNotice_MayAnnotateFailed = 2,
    ShareNotice_MayNotAnnotate = 3,
    ShareNotice_SnapshotFailed = 4,
};

// The notice's text; detail (the snapshot's folder) follows where the notice names one.
std::wstring ShareNoticeText(ShareNotice notice, UILanguage language, const std::wstring& detail = L"");

// The notice in a message box with the in-meeting caption. A window posts
// itself ShareNoticeMessage and shows the box from there, so that the box's
// modal loop runs after the click that asked for it; after the box the
// window touches nothing of itself (the meeting may have taken it meanwhile).
void ShowShareNotice(HWND owner, ShareNotice notice, UILanguage language, const std::wstring& detail = L"");
