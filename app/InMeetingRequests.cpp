// The in-meeting manager's requests that reach it through the application
// object: its windows ask for each other only by this interface.
#include "app/SDKDemoApp.h"

#include "common/TryMakeUnique.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"

void CSDKDemoApp::InitCustomizedInMeetingUI()
{
    // Outside customised-UI mode no manager is ever made, so every request below does nothing.
    if (!SDKInterfaceWrap::GetInst().IsCustomizedUIMode())
        return;
    // A repeated call keeps the existing manager and only resets its UI; the first call makes one,
    // which stays null if it cannot be allocated.
    if (inMeetingManager_)
        inMeetingManager_->ResetInMeetingUI();
    else
        inMeetingManager_ = TryMakeUnique<CCustomizeInMeetingUIMgr>();
    // Attaching after either branch gives the manager its route back to this object, whose methods
    // its windows use to reach each other.
    if (inMeetingManager_)
        inMeetingManager_->AttachApp(this);
}

void CSDKDemoApp::ToggleChatWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleChatWindow();
}

void CSDKDemoApp::ToggleShare()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleShare();
}

void CSDKDemoApp::ToggleGalleryStrip()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleGalleryStrip();
}

void CSDKDemoApp::ToggleParticipantsWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleParticipantsWindow();
}

void CSDKDemoApp::RaiseMeetingWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->RaiseMeetingWindow();
}

void CSDKDemoApp::ShowMoreMenu(int x, int y)
{
    if (inMeetingManager_)
        inMeetingManager_->ShowMoreMenu(x, y);
}

void CSDKDemoApp::ToggleCameraControlWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleCameraControlWindow();
}

void CSDKDemoApp::TurnGalleryPage(int direction)
{
    if (inMeetingManager_)
        inMeetingManager_->TurnGalleryPage(direction);
}
