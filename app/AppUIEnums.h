#pragma once

// The codes that the windows and the application object pass to one another.
// It includes nothing of the subsystems, so every window may include it.

#include "common/UILanguage.h"

// The interface states the windows ask the application object for.
enum AppUIState : unsigned int {
    AppUIState_LoginPage = 0,
    AppUIState_OpenSettings = 1,
    AppUIState_JoinPage = 2,
    AppUIState_StartInstantMeeting = 3,
    AppUIState_MeetingOver = 4,
    AppUIState_MeetingOn = 5,
    AppUIState_StartupDoneWithLink = 6,
    AppUIState_StartupDone = 7,
};

// Reasons of CSDKDemoAppEvent::BackToLoginUI. Only 0, 2 and 4 have an effect
// of their own; the others name where the call came from.
enum BackToLoginReason {
    BackToLogin_AutoLoginWaiting = 0,
    BackToLogin_Plain = 1,
    BackToLogin_LogOut = 2,
    BackToLogin_LoginFailed = 3,
    BackToLogin_NoForeground = 4,
};

// Which page start-up ends on when the program was started with a link.
enum LaunchMode {
    LaunchMode_Login = 0,
    LaunchMode_Join = 1,
};

// Argument of the logged-in controller's SwitchLoggedInMode.
enum LoggedInMode {
    LoggedInMode_StartedElsewhere = 0,  // a REST-API start
    LoggedInMode_NoChange = 1,
    LoggedInMode_Joined = 2,
    LoggedInMode_Ready = 3,  // after a login
    LoggedInMode_MeetingOver = 4,
};

// The pages of the program's own settings window (CSDKDemoAppEvent::ShowSettingsUI).
enum SettingsPage : int {
    SettingsPage_General = 0,
    SettingsPage_Audio = 1,
    SettingsPage_Video = 2,
    SettingsPage_Share = 3,
    SettingsPage_VirtualBackground = 4,
    SettingsPage_Recording = 5,
    SettingsPage_UICustom = 6,
    SettingsPage_FeatureCustom = 7,
};
