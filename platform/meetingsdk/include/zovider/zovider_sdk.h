#pragma once

// The meeting SDK (sdk.dll): the one header the host includes.
//
// Start-up: RetrieveCustomizedResourceHelper (may come first), InitSDK on the
// UI thread, then the services. Every event of every object is delivered on
// the thread that called InitSDK, later, through that thread's messages: the
// thread must pump messages (any loop does, modal loops and message boxes
// included). Before an event is delivered the state it reports is already in
// place (the meeting status, the lists, the flags).
//
// Services are released with their Destroy function before CleanUPSDK; a
// pointer kept after that answers SDKERR_OBJECT_DESTROYED or
// SDKERR_UNINITIALIZED instead of acting. CleanUPSDK drops events not yet
// delivered; a second call does nothing.
//
// Not simulated yet (their getters answer null, their operations
// SDKERR_NOT_IMPLEMENTED): the meeting service's annotation controller; the
// setting service's general, video, share and virtual-background contexts;
// sharing, remote control and recording beyond their handlers.

#include "auth_service.h"
#include "customized_ui.h"
#include "meeting_controllers.h"
#include "meeting_service.h"
#include "premeeting_service.h"
#include "sdk_types.h"
#include "setting_service.h"

namespace ZOVIDER {

extern "C" {

// 0: the SDK is ready. The SDK copies the record's texts.
ZOVIDER_API SDKResult ZOVIDER_CALL InitSDK(InitParam& param);
ZOVIDER_API SDKResult ZOVIDER_CALL CleanUPSDK();

// Each Create function fills its argument with the object, or null (with a
// non-zero result) when there is none.
ZOVIDER_API SDKResult ZOVIDER_CALL CreateAuthService(IAuthService** service);
ZOVIDER_API SDKResult ZOVIDER_CALL DestroyAuthService(IAuthService* service);
ZOVIDER_API SDKResult ZOVIDER_CALL CreateMeetingService(IMeetingService** service);
ZOVIDER_API SDKResult ZOVIDER_CALL DestroyMeetingService(IMeetingService* service);
ZOVIDER_API SDKResult ZOVIDER_CALL CreateSettingService(ISettingService** service);
ZOVIDER_API SDKResult ZOVIDER_CALL DestroySettingService(ISettingService* service);
ZOVIDER_API SDKResult ZOVIDER_CALL CreatePreMeetingService(IPreMeetingService** service);
ZOVIDER_API SDKResult ZOVIDER_CALL DestroyPreMeetingService(IPreMeetingService* service);
ZOVIDER_API SDKResult ZOVIDER_CALL CreateNetworkConnectionHelper(INetworkConnectionHelper** helper);
ZOVIDER_API SDKResult ZOVIDER_CALL DestroyNetworkConnectionHelper(INetworkConnectionHelper* helper);
ZOVIDER_API SDKResult ZOVIDER_CALL CreateCustomizedUIMgr(ICustomizedUIMgr** manager);
// Harmless after CleanUPSDK.
ZOVIDER_API SDKResult ZOVIDER_CALL DestroyCustomizedUIMgr(ICustomizedUIMgr* manager);

// Works before InitSDK: customised pictures and links are set first.
ZOVIDER_API SDKResult ZOVIDER_CALL RetrieveCustomizedResourceHelper(ICustomizedResourceHelper** helper);

// The last-error object; it belongs to the SDK and stays valid for the life
// of the process.
ZOVIDER_API const ISDKLastError* ZOVIDER_CALL GetDoroLastError();

}  // extern "C"

}  // namespace ZOVIDER
