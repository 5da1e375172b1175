#pragma once

#include <windows.h>

class CSDKDemoApp;

// A WM_TIMER of the caption timer (id timerId, not 0): the message loop hands
// it to UpdateMeetingWindowTitle instead of dispatching it.
bool IsCaptionTimerMessage(const MSG& msg, UINT_PTR timerId);
// The message loop of WinMain, until WM_QUIT (or a failing GetMessageW).
void RunMessageLoop(CSDKDemoApp& app);
