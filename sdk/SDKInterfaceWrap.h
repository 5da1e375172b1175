#pragma once

#include <type_traits>

#include <zovider/zovider_sdk.h>

#include "sdk/EventSinkPool.h"
#include "sdk/SDKInMeetingServiceMgrEvent.h"

// The program's one door to the meeting SDK: initialises and cleans it up,
// creates each service on first request, hands out the meeting service's
// controllers, and is the SDK's event handler of the auth, meeting and
// pre-meeting services and of the chat, participants, video and closed-caption
// controllers, passing each event to the listeners of the matching pool.
class SDKInterfaceWrap : public ZOVIDER::IAuthServiceEvent,
                         public ZOVIDER::IMeetingServiceEvent,
                         public ZOVIDER::IPreMeetingServiceEvent,
                         public ZOVIDER::IMeetingChatCtrlEvent,
                         public ZOVIDER::IMeetingAudioCtrlEvent,
                         public ZOVIDER::IMeetingVideoCtrlEvent,
                         public ZOVIDER::IMeetingParticipantsCtrlEvent,
                         public ZOVIDER::IClosedCaptionControllerEvent {
public:
    static SDKInterfaceWrap& GetInst();

    // Initialises the SDK once; a later call answers 0 and changes nothing.
    ZOVIDER::SDKResult Init(ZOVIDER::InitParam& param);
    // Destroys the services and ends the SDK; 2 when it is not initialised.
    // Listeners stay in their pools.
    ZOVIDER::SDKResult Cleanup();
    bool IsCustomizedUIMode() const { return customizedUIMode_; }

    ZOVIDER::IAuthService* GetAuthService();
    ZOVIDER::IMeetingService* GetMeetingService();
    ZOVIDER::IPreMeetingService* GetPreMeetingService();
    // Once it is there, the service is given the per-user recording folder.
    ZOVIDER::ISettingService* GetSettingService();
    ZOVIDER::INetworkConnectionHelper* GetNetworkConnectionHelper();
    // What is held now, null when nothing is: for those that only let go of
    // what they took, and must not have a service made for that.
    ZOVIDER::IAuthService* GetHeldAuthService() const { return authService_; }
    ZOVIDER::IPreMeetingService* GetHeldPreMeetingService() const { return preMeetingService_; }
    ZOVIDER::INetworkConnectionHelper* GetHeldNetworkConnectionHelper() const { return networkConnectionHelper_; }
    const ZOVIDER::ISDKLastError* GetSDKLastError();
    // Null until GetMeetingService has been called after Init. Each call that
    // gives a controller makes the access point its event handler again.
    ZOVIDER::IMeetingChatController* GetMeetingChatController();
    ZOVIDER::IMeetingParticipantsController* GetMeetingParticipantsController();
    ZOVIDER::IClosedCaptionController* GetClosedCaptionController();
    ZOVIDER::IMeetingVideoController* GetMeetingVideoController();
    ZOVIDER::ICustomizedAnnotationController* GetCustomizedAnnotationController(ZOVIDER::ShareRender* render);
    ZOVIDER::IMeetingRemoteController* GetMeetingRemoteController();

    // The listener hears the pool of the interface named (for example
    // Subscribe<ZOVIDER::IMeetingServiceEvent>(this)) until the answer ends;
    // a null listener joins nothing. The auth pool first makes the auth
    // service when none is held (while the SDK is not initialised, nothing).
    // A listener that joins before its service exists hears the service's
    // events once it exists and the access point is its handler.
    template <typename Listener>
    [[nodiscard]] PoolSubscription<Listener> Subscribe(std::type_identity_t<Listener>* listener)
    {
        if constexpr (std::is_same_v<Listener, ZOVIDER::IAuthServiceEvent>) {
            if (!authService_)
                GetAuthService();
        }
        return PoolOf<Listener>().Subscribe(listener);
    }

    // ZOVIDER::IAuthServiceEvent
    void OnAuthResult(ZOVIDER::AuthResult result) override;
    void OnAccountNotice(unsigned int kind, const wchar_t* text) override;
    void OnLoginResult(ZOVIDER::LoginStatus status, ZOVIDER::IAccountInfo* account,
                       ZOVIDER::LoginFailReason reason) override;
    void OnLogout() override;
    void OnIdentityExpired() override;
    void OnSessionWillExpire() override;

    // ZOVIDER::IMeetingServiceEvent
    void OnMeetingStatusChanged(ZOVIDER::MeetingStatusCode status, int result) override;
    void OnStatisticsWarning(int warningType) override;
    void OnMeetingNotice(unsigned int kind, int value, const wchar_t* text) override;
    void OnMeetingTopicChanged(const wchar_t* topic) override;

    // ZOVIDER::IPreMeetingServiceEvent
    void OnMeetingListResult(int result, ZOVIDER::IList<UINT64>* meetingNumbers) override;
    void OnScheduleOrEditResult(int result, UINT64 meetingNumber) override;
    void OnDeleteMeetingResult(int result) override;
    void OnMeetingTextResult(int result, UINT64 meetingNumber, const wchar_t* text) override;

    // ZOVIDER::IMeetingChatCtrlEvent
    void OnChatMessageReceived(ZOVIDER::IChatMessageInfo* message, const wchar_t* formattedText) override;
    void OnChatPrivilegeChanged(unsigned int privilege) override;

    // ZOVIDER::IMeetingAudioCtrlEvent
    void OnUserAudioStatusChanged(unsigned int userId, unsigned int status) override;
    void OnActiveSpeakerChanged(unsigned int userId) override;
    void OnHostRequestedUnmute(unsigned int hostId) override;

    // ZOVIDER::IMeetingVideoCtrlEvent
    void OnUserVideoStatusChanged(unsigned int userId, ZOVIDER::VideoStatus status) override;
    void OnSpotlightChanged(unsigned int userId, bool on) override;
    void OnActiveVideoUserChanged(unsigned int userId) override;
    void OnHostRequestStartVideo(ZOVIDER::IVideoStartRequest* request) override;
    void OnActiveSpeakerVideoChanged(unsigned int userId) override;
    void OnCameraControlRequest(unsigned int userId) override;

    // ZOVIDER::IMeetingParticipantsCtrlEvent
    void OnParticipantsJoined(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) override;
    void OnParticipantsLeft(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) override;
    void OnHostChanged(unsigned int userId) override;
    void OnHandStateChanged(unsigned int userId, bool raised) override;
    void OnUserNameChanged(unsigned int userId, const wchar_t* userName) override;
    void OnCoHostChanged(unsigned int userId, bool isCoHost) override;

    // ZOVIDER::IClosedCaptionControllerEvent
    void OnCaptionSendRightChanged(bool maySend) override;
    void OnCaptionReceived(const wchar_t* text, unsigned int senderId, INT64 time) override;

private:
    SDKInterfaceWrap() = default;
    ~SDKInterfaceWrap() override;
    SDKInterfaceWrap(const SDKInterfaceWrap&) = delete;
    SDKInterfaceWrap& operator=(const SDKInterfaceWrap&) = delete;

    // A controller of the meeting service, asked for once, with the access
    // point installed as its handler on every call.
    template <typename Controller>
    Controller* HandledController(Controller*& cached, Controller* (ZOVIDER::IMeetingService::*get)());

    // The pool of one listener interface; an interface without a pool does not compile.
    template <typename Listener>
    EventSinkPool<Listener>& PoolOf()
    {
        if constexpr (std::is_same_v<Listener, ZOVIDER::IAuthServiceEvent>)
            return authPool_;
        else if constexpr (std::is_same_v<Listener, ZOVIDER::IMeetingServiceEvent>)
            return meetingPool_;
        else if constexpr (std::is_same_v<Listener, ZOVIDER::IPreMeetingServiceEvent>)
            return preMeetingPool_;
        else if constexpr (std::is_same_v<Listener, ISDKInMeetingServiceMgrEvent>)
            return inMeetingPool_;
        else if constexpr (std::is_same_v<Listener, ZOVIDER::IMeetingChatCtrlEvent>)
            return chatPool_;
        else if constexpr (std::is_same_v<Listener, ZOVIDER::IClosedCaptionControllerEvent>)
            return closedCaptionPool_;
        else if constexpr (std::is_same_v<Listener, ZOVIDER::IMeetingVideoCtrlEvent>)
            return videoPool_;
        else
            return participantsPool_;
    }

    EventSinkPool<ZOVIDER::IAuthServiceEvent> authPool_;
    EventSinkPool<ZOVIDER::IMeetingServiceEvent> meetingPool_;
    EventSinkPool<ZOVIDER::IPreMeetingServiceEvent> preMeetingPool_;
    EventSinkPool<ISDKInMeetingServiceMgrEvent> inMeetingPool_;
    EventSinkPool<ZOVIDER::IMeetingChatCtrlEvent> chatPool_;
    EventSinkPool<ZOVIDER::IClosedCaptionControllerEvent> closedCaptionPool_;
    EventSinkPool<ZOVIDER::IMeetingVideoCtrlEvent> videoPool_;
    EventSinkPool<ZOVIDER::IMeetingParticipantsCtrlEvent> participantsPool_;

    ZOVIDER::IAuthService* authService_ = nullptr;
    ZOVIDER::IMeetingService* meetingService_ = nullptr;
    ZOVIDER::INetworkConnectionHelper* networkConnectionHelper_ = nullptr;
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IPreMeetingService* preMeetingService_ = nullptr;
    const ZOVIDER::ISDKLastError* lastError_ = nullptr;
    bool initialised_ = false;
    ZOVIDER::IMeetingChatController* chatController_ = nullptr;
    ZOVIDER::IMeetingParticipantsController* participantsController_ = nullptr;
    ZOVIDER::IClosedCaptionController* closedCaptionController_ = nullptr;
    ZOVIDER::ICustomizedAnnotationController* annotationController_ = nullptr;
    bool customizedUIMode_ = false;
    ZOVIDER::IMeetingVideoController* videoController_ = nullptr;
};
