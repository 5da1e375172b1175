#pragma once

#include <zovider/zovider_sdk.h>

// The participant actions of the More features popup and its action dialog:
// thin calls on the participants, audio and video controllers of the access
// point. Each answers the SDK's result code (0 = done), 7 when the controller
// it needs is missing.
class CMoreFeaturesWorkFlow {
public:
    // Everybody's audio (user id 0 from the host), others may unmute themselves.
    ZOVIDER::SDKResult MuteAll();
    ZOVIDER::SDKResult UnmuteAll();
    ZOVIDER::SDKResult SetMuteOnEntry(bool on);
    ZOVIDER::SDKResult MuteAudio(unsigned int userId, bool allowUnmuteBySelf);
    ZOVIDER::SDKResult UnMuteAudio(unsigned int userId);
    // Only when the SDK says the own user may.
    ZOVIDER::SDKResult StopAttendeeVideo(unsigned int userId);
    ZOVIDER::SDKResult AskAttendeeStartVideo(unsigned int userId);
    ZOVIDER::SDKResult ExpelUser(unsigned int userId);
    ZOVIDER::SDKResult MakeHost(unsigned int userId);
    // The query's result when it refuses; without the right to reclaim the
    // host role, 2 (the SDK's "not now") with notAllowed set: the SDK was
    // asked nothing that failed, so it has no error of its own to tell.
    ZOVIDER::SDKResult ReclaimHost(bool& notAllowed);
    ZOVIDER::SDKResult AssignCoHost(unsigned int userId);
    ZOVIDER::SDKResult RevokeCoHost(unsigned int userId);
    ZOVIDER::SDKResult LowerHand(unsigned int userId);
    ZOVIDER::SDKResult LowerAllHands();
    ZOVIDER::SDKResult RaiseHand();
    ZOVIDER::SDKResult ChangeUserName(unsigned int userId, const wchar_t* name, bool saveName);
};
