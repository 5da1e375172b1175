#pragma once

#include <windows.h>

#include <string>

#include "common/UILanguage.h"

// The notices of the sharing windows: the share toolbar, the annotation bar,
// and the failures of sharing, remote control and annotation.
enum ShareNotice {
    ShareNotice_NoParticipant = 0,
    ShareNotice_AnnotationDisabled = 1,
    ShareNotice_MayAnnotateFailed = 2,
    ShareNotice_MayNotAnnotate = 3,
    ShareNotice_SnapshotFailed = 4,
    // The failures below name the SDK's result code as their detail.
    ShareNotice_SharingUnavailable = 5,
    ShareNotice_StartShareFailed = 6,
    ShareNotice_StopShareFailed = 7,
    ShareNotice_GiveControlFailed = 8,
    ShareNotice_RevokeControlFailed = 9,
    ShareNotice_RequestControlFailed = 10,
    ShareNotice_GiveUpControlFailed = 11,
    ShareNotice_EnterControlFailed = 12,
    ShareNotice_AnnotationUnavailable = 13,
    ShareNotice_AnnotationFailed = 14,
};

// The notice's text; detail (the snapshot's folder, a result code) follows
// where the notice names one.
std::wstring ShareNoticeText(ShareNotice notice, UILanguage language, const std::wstring& detail = L"");

// The notice in a message box with the in-meeting caption. A window posts
// itself ShareNoticeMessage and shows the box from there, so that the box's
// modal loop runs after the click that asked for it; after the box the
// window touches nothing of itself (the meeting may have taken it meanwhile).
void ShowShareNotice(HWND owner, ShareNotice notice, UILanguage language, const std::wstring& detail = L"");

// The same for code that has no window of its own, or whose window may be
// gone by then: the notice is posted as an in-meeting box (owned by the
// meeting window) and shown once the current message is handled.
void PostShareNotice(ShareNotice notice, UILanguage language, const std::wstring& detail = L"");
// PostShareNotice for a failed SDK call: the detail is its result code.
void PostShareFailure(ShareNotice notice, UILanguage language, unsigned int result);
