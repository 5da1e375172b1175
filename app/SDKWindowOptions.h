#pragma once

// The SDK's window options, set after authentication and before the SDK's
// settings dialog opens: the settings dialog with all its pages and reachable
// from the meeting window, and the three meeting-window options. A step whose
// service or object is missing is skipped; results are not looked at.
void ApplySDKWindowOptions();
