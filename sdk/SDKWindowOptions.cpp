/*
 * Sets the SDK's settings dialog options, its meeting window options and the pre-join options. The
 * user's choices of this run come from UserMeetingOptionChoices, with fixed values where no choice
 * was made. Each step first checks that its service and object exist.
 */
#include "sdk/SDKWindowOptions.h"

#include "sdk/MeetingOptionChoices.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

SettingsDialogOptions InitFourFlagOption()
{
    SettingsDialogOptions options;
    options.hideGeneralPage = true;
    options.hideAudioPage = true;
    options.hideVideoPage = true;
    options.hideRecordingPage = true;
    return options;
}

void ApplySDKWindowOptions()
{
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    if (ISettingService* settings = sdk.GetSettingService()) {
        if (ISettingsUI* settingsUI = settings->GetSettingsUI()) {
            // The four page flags start as true and are all cleared here, so no page of the
            // settings dialog is left out.
            SettingsDialogOptions options = InitFourFlagOption();
            options.hideGeneralPage = false;
            options.hideAudioPage = false;
            options.hideVideoPage = false;
            options.hideRecordingPage = false;
            settingsUI->SetSettingsDialogOptions(options);
            settingsUI->SetSettingsUIFlag(true);
        }
    }
    if (IMeetingService* meeting = sdk.GetMeetingService()) {
        if (IMeetingConfiguration* configuration = meeting->GetMeetingConfiguration()) {
            const MeetingOptionChoices& chosen = UserMeetingOptionChoices();
            // Without a choice in this run, option A gets true and option B false; option C is
            // always false.
            configuration->SetMeetingWindowOptionA(chosen.hideMeetingInfoButton.value_or(true));
            configuration->SetMeetingWindowOptionB(chosen.showInviteButton.value_or(false));
            configuration->SetMeetingWindowOptionC(false);
        }
    }
}

void PreJoinOptions(bool withAudioStep)
{
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    if (IMeetingService* meeting = sdk.GetMeetingService()) {
        if (IMeetingConfiguration* configuration = meeting->GetMeetingConfiguration())
            configuration->SetPreJoinConfigFlag(true);
    }
    if (withAudioStep) {
        if (ISettingService* settings = sdk.GetSettingService()) {
            if (IAudioSettingContext* audio = settings->GetAudioSettings())
                audio->EnableAutoJoinAudio(UserMeetingOptionChoices().autoJoinAudio.value_or(true));
        }
    }
    // The window options are applied last, after the pre-join flag and the optional audio step.
    ApplySDKWindowOptions();
}
