#pragma once

// Scheduling: the pre-meeting service keeps the signed-in account's meetings
// (its personal meeting and the scheduled ones).

#include "sdk_types.h"

namespace ZOVIDER {

// An alternative host of a meeting. The host implements it for the lists it
// hands to IScheduleItemOptions::SetAlternativeHosts; the SDK copies them.
class IAlternativeHostInfo {
public:
    virtual ~IAlternativeHostInfo() {}
    virtual const wchar_t* GetEmail() = 0;
};

// Audio of a meeting (bits may be combined as the values show).
enum MeetingAudioType : int {
    MEETING_AUDIO_NONE = 0,
    MEETING_AUDIO_TELEPHONE = 2,
    MEETING_AUDIO_COMPUTER = 4,
    MEETING_AUDIO_BOTH = 8,
};

// Where an automatic recording goes.
enum AutoRecordType : int {
    AUTO_RECORD_LOCAL = 0,
    AUTO_RECORD_CLOUD = 1,
};

// ---- a stored meeting, read-only ------------------------------------------

class IMeetingItemVideo {
public:
    virtual bool IsHostVideoOn() = 0;
    virtual bool IsAttendeeVideoOn() = 0;

protected:
    virtual ~IMeetingItemVideo() {}
};

class IMeetingItemAudio {
public:
    virtual SDKResult GetAudioType(int& audioType) = 0;  // MeetingAudioType
protected:
    virtual ~IMeetingItemAudio() {}
};

// Each flag getter also reports whether the account's administrator has
// locked the option.
class IMeetingItemOptions {
public:
    virtual const wchar_t* GetTopic() = 0;
    virtual bool IsPasswordOn(bool& locked) = 0;
    virtual const wchar_t* GetPassword() = 0;
    virtual bool IsJoinBeforeHostOn(bool& locked) = 0;
    virtual bool IsMuteOnEntryOn(bool& locked) = 0;
    virtual bool IsPersonalMeetingNumberUsed(bool& locked) = 0;
    virtual bool IsAutoRecordOn(bool& locked, int& recordType) = 0;  // AutoRecordType
    virtual bool IsWaitingRoomOn(bool& locked) = 0;
    virtual bool IsPublicListOn(bool& locked) = 0;
    virtual bool IsLanguageInterpretationOn(bool& locked) = 0;
    // Entries may be null. Valid while the item lives.
    virtual IList<IAlternativeHostInfo*>* GetAlternativeHosts() = 0;

protected:
    virtual ~IMeetingItemOptions() {}
};

// A meeting of the account; owned by the service. The pointer and its texts
// stay valid while the service lives, also across later calls.
class MeetingItem {
public:
    virtual INT64 GetStartTime() = 0;  // calendar time, seconds
    virtual int GetDurationMinutes() = 0;
    virtual bool IsRecurring() = 0;
    virtual bool IsPersonalMeeting() = 0;
    virtual UINT64 GetMeetingNumber() = 0;
    virtual const wchar_t* GetJoinLink() = 0;
    virtual IMeetingItemVideo* GetVideo() = 0;
    virtual IMeetingItemAudio* GetAudio() = 0;
    virtual IMeetingItemOptions* GetOptions() = 0;

protected:
    virtual ~MeetingItem() {}
};

// ---- a meeting being scheduled or edited, writable -------------------------

class IScheduleItemVideo {
public:
    virtual SDKResult SetHostVideoOn(bool on) = 0;
    virtual SDKResult SetAttendeeVideoOn(bool on) = 0;

protected:
    virtual ~IScheduleItemVideo() {}
};

// Which countries' dial-in numbers the invitation carries.
class IDialInEditor {
public:
    virtual SDKResult AddSelectedCountry(const wchar_t* country) = 0;
    virtual SDKResult RemoveSelectedCountry(const wchar_t* country) = 0;
    virtual SDKResult SetTollFreeIncluded(bool included) = 0;

protected:
    virtual ~IDialInEditor() {}
};

class IScheduleItemAudio {
public:
    // 0 when the account may use that audio type.
    virtual SDKResult CheckAudioType(int audioType) = 0;
    virtual SDKResult SetAudioType(int audioType) = 0;
    virtual IDialInEditor* GetDialInEditor() = 0;

protected:
    virtual ~IScheduleItemAudio() {}
};

class IScheduleItemOptions {
public:
    virtual SDKResult SetTopic(const wchar_t* topic) = 0;
    virtual SDKResult SetPasswordOn(bool on) = 0;
    virtual SDKResult SetPassword(const wchar_t* password) = 0;
    virtual SDKResult SetJoinBeforeHost(bool on) = 0;
    virtual SDKResult SetMuteOnEntry(bool on) = 0;
    virtual SDKResult SetUsePersonalMeetingNumber(bool on) = 0;
    virtual SDKResult SetAutoRecord(bool on) = 0;
    virtual SDKResult SetWaitingRoom(bool on) = 0;
    virtual SDKResult SetPublicList(bool on) = 0;
    virtual SDKResult SetLanguageInterpretation(bool on) = 0;
    // The SDK copies the list; the caller frees it after the call.
    virtual SDKResult SetAlternativeHosts(IList<IAlternativeHostInfo*>* hosts) = 0;

protected:
    virtual ~IScheduleItemOptions() {}
};

// Whether the account may change an option. Each query answers 0 on success
// and writes whether the option may be set.
class IScheduleItemPermissions {
public:
    virtual unsigned char CanSetPassword(bool& allowed) = 0;
    virtual unsigned char CanSetJoinBeforeHost(bool& allowed) = 0;
    virtual unsigned char CanSetMuteOnEntry(bool& allowed) = 0;
    virtual unsigned char CanUsePersonalMeetingNumber(bool& allowed) = 0;
    virtual unsigned char CanSetAutoRecord(bool& allowed, int& recordType) = 0;
    virtual unsigned char CanSetWaitingRoom(bool& allowed) = 0;
    virtual unsigned char CanSetPublicList(bool& allowed) = 0;
    virtual unsigned char CanSetLanguageInterpretation(bool& allowed) = 0;
    // The page listing public meetings; null when there is none.
    virtual const wchar_t* GetPublicListUrl() = 0;

protected:
    virtual ~IScheduleItemPermissions() {}
};

// Dial-in countries of the item; lists stay valid until the item changes.
class IDialInInfo {
public:
    virtual IList<const wchar_t*>* GetAvailableCountries() = 0;
    virtual IList<const wchar_t*>* GetSelectedCountries() = 0;
    virtual bool IsTollFreeIncluded() = 0;

protected:
    virtual ~IDialInInfo() {}
};

class IScheduleItemDialIn {
public:
    virtual IDialInInfo* GetDialInInfo() = 0;

protected:
    virtual ~IScheduleItemDialIn() {}
};

// Made by CreateScheduleItem or CreateEditItem, released by the matching
// destroy operation.
class ScheduleItem {
public:
    virtual SDKResult SetStartTime(INT64 startTime) = 0;  // calendar time, seconds
    virtual SDKResult SetDurationMinutes(int minutes) = 0;
    virtual SDKResult SetRecurring(bool recurring) = 0;
    virtual IScheduleItemVideo* GetVideo() = 0;
    virtual IScheduleItemAudio* GetAudio() = 0;
    virtual IScheduleItemOptions* GetOptions() = 0;
    virtual IScheduleItemPermissions* GetPermissions() = 0;
    virtual IScheduleItemDialIn* GetDialIn() = 0;

protected:
    virtual ~ScheduleItem() {}
};

// Events report success as 1 in their result.
enum PreMeetingResult : int {
    PREMEETING_RESULT_FAILED = 0,
    PREMEETING_RESULT_SUCCESS = 1,
};

class IPreMeetingServiceEvent {
public:
    virtual ~IPreMeetingServiceEvent() {}
    // meetingNumbers lives during the event only.
    virtual void OnMeetingListResult(int result, IList<UINT64>* meetingNumbers) = 0;
    virtual void OnScheduleOrEditResult(int result, UINT64 meetingNumber) = 0;
    virtual void OnDeleteMeetingResult(int result) = 0;
    virtual void OnMeetingTextResult(int result, UINT64 meetingNumber, const wchar_t* text) = 0;
};

// Needs a signed-in user.
class IPreMeetingService {
public:
    virtual SDKResult SetEventSink(IPreMeetingServiceEvent* sink) = 0;
    // A fresh item with defaults; it may serve many submissions.
    virtual ScheduleItem* CreateScheduleItem() = 0;
    virtual void DestroyScheduleItem(ScheduleItem* item) = 0;
    // A copy of the stored meeting, or null.
    virtual ScheduleItem* CreateEditItem(UINT64 meetingNumber) = 0;
    virtual void DestroyEditItem(ScheduleItem* item) = 0;
    // 0: accepted; OnScheduleOrEditResult follows.
    virtual SDKResult ScheduleMeeting(ScheduleItem* item) = 0;
    virtual SDKResult EditMeeting(ScheduleItem* item) = 0;
    // 0: accepted; OnDeleteMeetingResult follows.
    virtual SDKResult DeleteMeeting(UINT64 meetingNumber) = 0;
    // 0: accepted; OnMeetingListResult follows.
    virtual SDKResult ListMeeting() = 0;
    // A stored meeting (also one scheduled a moment ago), or null.
    virtual MeetingItem* FindMeetingItem(UINT64 meetingNumber) = 0;

protected:
    virtual ~IPreMeetingService() {}
};

using PreMeetingService = IPreMeetingService;

}  // namespace ZOVIDER
