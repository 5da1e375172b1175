#pragma once

#include <zovider/zovider_sdk.h>

// What the in-meeting event hub passes on to the in-meeting manager: the few
// SDK events the customised meeting interface follows, unchanged.
class ISDKInMeetingServiceCustomUIEvent {
public:
    virtual void SetMeetingService(ZOVIDER::IMeetingService* service) = 0;
    virtual void HandleMeetingStatus(unsigned int status, int result) = 0;
    virtual void HandleUserJoin(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) = 0;
    virtual void HandleUserLeft(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) = 0;
    virtual void HandleHostChange(unsigned int userId) = 0;
    virtual void HandleRemoteControlStatus(ZOVIDER::RemoteControlStatus status, unsigned int userId) = 0;
    virtual void HandleSharingStatus(ZOVIDER::SharingStatus status, unsigned int userId) = 0;
    virtual void HandleRecordingStatus(ZOVIDER::RecordingStatus status) = 0;
    virtual void HandleUserAudioStatus(unsigned int userId, unsigned int status) = 0;
    virtual void HandleUserVideoStatus(unsigned int userId, ZOVIDER::VideoStatus status) = 0;
    // The host asks the own user to start the video, at any time of the meeting.
    virtual void HandleHostRequestStartVideo(ZOVIDER::IVideoStartRequest* request) = 0;
    virtual void HandleAnnotationObjectEvent(ZOVIDER::ICustomizedAnnotationObject* annotation) = 0;
    virtual void HandleShareAnnotationEvent(ZOVIDER::ShareRender* render, int status) = 0;
    virtual void HandleUserNameChange(unsigned int userId, const wchar_t* userName) = 0;

protected:
    ~ISDKInMeetingServiceCustomUIEvent() = default;
};
