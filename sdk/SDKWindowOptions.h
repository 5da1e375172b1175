#pragma once

#include <zovider/zovider_sdk.h>

// The SDK's window and join options that the program sets: after start-up,
// on the settings road and before every join or start.

// The settings dialog's four page flags, all true.
ZOVIDER::SettingsDialogOptions InitFourFlagOption();

// The SDK's window options: no page of the settings dialog left out, the
// settings dialog reachable from the meeting window, the meeting window's
// "Meeting Info" button hidden and its "INVITE" button and third option off,
// unless the user chose otherwise for the two buttons in this run
// (MeetingOptionChoices). A step whose service or object is missing is skipped.
void ApplySDKWindowOptions();

// The options set before every join or start; withAudioStep (joins without
// login) also joins the computer audio automatically, unless the user chose
// otherwise in this run.
void PreJoinOptions(bool withAudioStep);
