#pragma once

#include <zovider/zovider_sdk.h>

// Everything the in-meeting interface follows, as one listener: the access
// point calls the operation of the matching base of each listener of its
// in-meeting pool.
class ISDKInMeetingServiceMgrEvent : public ZOVIDER::IMeetingServiceEvent,
                                     public ZOVIDER::IMeetingAudioCtrlEvent,
                                     public ZOVIDER::IMeetingChatCtrlEvent,
                                     public ZOVIDER::IMeetingParticipantsCtrlEvent,
                                     public ZOVIDER::IMeetingRecordingCtrlEvent,
                                     public ZOVIDER::IMeetingRemoteCtrlEvent,
                                     public ZOVIDER::IMeetingShareCtrlEvent,
                                     public ZOVIDER::IMeetingVideoCtrlEvent,
                                     public ZOVIDER::IMeetingUIControllerEvent,
                                     public ZOVIDER::ITestAudioDeviceHelperEvent,
                                     public ZOVIDER::ITestVideoDeviceHelperEvent,
                                     public ZOVIDER::IClosedCaptionControllerEvent,
                                     public ZOVIDER::ICustomizedAnnotationControllerEvent {};
