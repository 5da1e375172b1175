#pragma once

#include <windows.h>

#include "app/SDKDemoAppEvent.h"

class CSDKUserList;
class ClosedCaptionDisplayUI;

// What the meeting's panels (chat, participants, camera, the More menu and
// what it opens) ask of the in-meeting interface that made them. The
// participant store belongs to one meeting: a panel asks for it at each use
// and never keeps it.
class IInMeetingPanelHost {
public:
    virtual CSDKDemoAppEvent* GetApp() const = 0;
    virtual CSDKUserList* GetUserList() const = 0;
    virtual HWND GetMeetingWindow() const = 0;
    virtual void ToggleCameraControlWindow() = 0;
    // The chat window's close: hidden, and the toolbar's chat button follows.
    virtual void ToggleExistingChatWindow() = 0;
    // The overlay under the meeting window that shows each caption; made
    // once, owned by the host, null when it cannot be made.
    virtual ClosedCaptionDisplayUI* CreateCaptionDisplay() = 0;
    virtual void DestroyCaptionDisplay() = 0;
    // The participant window's rows again (roles and names changed).
    virtual void RefreshParticipants() = 0;
    // A window the user asked for could not be made: told instead of a click that does nothing.
    virtual void TellNotOpened() const = 0;

protected:
    ~IInMeetingPanelHost() = default;
};

// The language of the run as the host's application object tells it.
inline UILanguage PanelLanguage(const IInMeetingPanelHost* host)
{
    CSDKDemoAppEvent* app = host ? host->GetApp() : nullptr;
    return app ? app->GetLanguageID() : UILanguage_Chinese;
}
