#pragma once

#include <windows.h>

#include <string>

#include <zovider/zovider_sdk.h>

#include "common/UILanguage.h"
#include "sdk/SDKEventSinkHold.h"

// Who follows whether each recording is on, as the SDK reports it.
class IRecordingStateListener {
public:
    virtual void HandleRecordingOn(bool cloud, bool on) = 0;

protected:
    ~IRecordingStateListener() = default;
};

// Local and cloud recording in customised-UI mode, and who may record
// locally: a wrapper of the SDK's recording controller, one per process,
// which is also the controller's event handler. It shows the recording's
// status, permission changes and the end of the conversion in message boxes
// (texts in the meeting's language, the Chinese product title as caption) and
// answers the SDK's question which layout a local recording takes.
class CustomizedUIRecordMgr : public ZOVIDER::IMeetingRecordingCtrlEvent {
public:
    // Made on the first call, never deleted, so it stays the controller's handler.
    static CustomizedUIRecordMgr& GetRecordMgr();

    // Each answers true only when the controller exists and the SDK says 0.
    bool CanStartLocalRecording();
    // Whether that participant may record locally now.
    bool CanStartLocalRecording(unsigned int userId);
    bool CanStartCloudRecording();
    bool CanStartCloudRecording(unsigned int userId);
    // Into the SDK's recording folder, else the per-user folder.
    bool StartLocalRecording(INT64& startTime);
    bool StopLocalRecording(INT64& stopTime);
    bool StartCloudRecording();
    bool StopCloudRecording();
    bool CanAllowDisallowLocalRecording();
    bool AllowLocalRecording(unsigned int userId);
    bool DisallowLocalRecording(unsigned int userId);

    // The controller of the meeting under way, taken again and this manager
    // its handler again (a meeting starts: whatever happened to the SDK
    // before, its recording events reach this manager).
    void AttachToMeeting();
    // The language of its boxes: the one of the meeting under way, set as it
    // starts, since the manager outlives every meeting.
    void SetLanguage(UILanguage language) { language_ = language; }
    // One listener at a time; null: none.
    void SetStateListener(IRecordingStateListener* listener) { stateListener_ = listener; }
    IRecordingStateListener* GetStateListener() const { return stateListener_; }

    // ZOVIDER::IMeetingRecordingCtrlEvent
    void HandleConversionDone(bool success, int result, const wchar_t* filePath) override;
    void HandleConversionProgress(int) override {}
    void HandleOtherRecordingState(ZOVIDER::RecordingStatus status) override;
    void HandleRecordingState(ZOVIDER::RecordingStatus status) override;
    void HandleRecordPermission(bool mayRecord) override;
    void HandleRecordingLayout(ZOVIDER::RecordingLayoutHelper* layout) override;

    // The texts of the boxes; empty for a status that shows none.
    static std::wstring ConversionText(bool success, int result, const wchar_t* filePath,
                                       UILanguage language = UILanguage_English);
    static std::wstring RecordingStateText(ZOVIDER::RecordingStatus status, bool other,
                                           UILanguage language = UILanguage_English);
    static std::wstring RecordPermissionText(bool mayRecord, UILanguage language = UILanguage_English);

private:
    CustomizedUIRecordMgr() = default;
    CustomizedUIRecordMgr(const CustomizedUIRecordMgr&) = delete;
    CustomizedUIRecordMgr& operator=(const CustomizedUIRecordMgr&) = delete;
    ~CustomizedUIRecordMgr() override = default;

    ZOVIDER::IMeetingRecordingController* Controller();
    bool Succeeded(ZOVIDER::SDKResult result) const { return result == ZOVIDER::SDKERR_SUCCESS; }
    // A start or a stop, also one the user did not ask for, reaches the listener.
    void TellState(bool cloud, ZOVIDER::RecordingStatus status);

    ZOVIDER::IMeetingRecordingController* controller_ = nullptr;
    // Taken for each meeting and never given back: the manager lives to the
    // process's end.
    CSDKEventSinkHold<ZOVIDER::IMeetingRecordingController, ZOVIDER::IMeetingRecordingCtrlEvent> controllerEvents_;
    UILanguage language_ = UILanguage_Chinese;
    IRecordingStateListener* stateListener_ = nullptr;
};
