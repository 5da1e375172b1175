/*
 * Hands the SDK the program's fixed window choices: the settings dialog with its general, audio,
 * video and recording pages all shown, and the three meeting-window switches set on, off and off.
 */
#include "app/SDKWindowOptions.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

void ApplySDKWindowOptions()
{
    // Whatever the braces set first, the four hide flags below are what the dialog gets, so every
    // page stays.
    SettingsDialogOptions options{true, true, true, true};
    options.hideGeneralPage = false;
    options.hideAudioPage = false;
    options.hideVideoPage = false;
    options.hideRecordingPage = false;

    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    if (ISettingService* settings = sdk.GetSettingService()) {
        if (ISettingsUI* ui = settings->GetSettingsUI()) {
            ui->SetSettingsDialogOptions(options);
            ui->SetSettingsUIFlag(true);
        }
    }
    if (IMeetingService* meeting = sdk.GetMeetingService()) {
        if (IMeetingConfiguration* configuration = meeting->GetMeetingConfiguration()) {
            configuration->SetMeetingWindowOptionA(true);
            configuration->SetMeetingWindowOptionB(false);
            configuration->SetMeetingWindowOptionC(false);
        }
    }
}
