// The 16 functions of sdk.dll.

#include <zovider/zovider_sdk.h>

namespace ZOVIDER {

namespace {

class NoLastError final : public ISDKLastError {
public:
    LastErrorType GetErrorType() const override { return LAST_ERROR_NONE; }
    int GetErrorCode() const override { return 0; }
    const wchar_t* GetErrorDescription() const override { return nullptr; }
};

template <typename T>
SDKResult NotImplemented(T** out)
{
    if (!out)
        return SDKERR_INVALID_PARAMETER;
    *out = nullptr;
    return SDKERR_NOT_IMPLEMENTED;
}

}  // namespace

extern "C" {

SDKResult ZOVIDER_CALL InitSDK(InitParam&) { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL CleanUPSDK() { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL CreateAuthService(IAuthService** service) { return NotImplemented(service); }
SDKResult ZOVIDER_CALL DestroyAuthService(IAuthService*) { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL CreateMeetingService(IMeetingService** service) { return NotImplemented(service); }
SDKResult ZOVIDER_CALL DestroyMeetingService(IMeetingService*) { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL CreateSettingService(ISettingService** service) { return NotImplemented(service); }
SDKResult ZOVIDER_CALL DestroySettingService(ISettingService*) { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL CreatePreMeetingService(IPreMeetingService** service) { return NotImplemented(service); }
SDKResult ZOVIDER_CALL DestroyPreMeetingService(IPreMeetingService*) { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL CreateNetworkConnectionHelper(INetworkConnectionHelper** helper) { return NotImplemented(helper); }
SDKResult ZOVIDER_CALL DestroyNetworkConnectionHelper(INetworkConnectionHelper*) { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL CreateCustomizedUIMgr(ICustomizedUIMgr** manager) { return NotImplemented(manager); }
SDKResult ZOVIDER_CALL DestroyCustomizedUIMgr(ICustomizedUIMgr*) { return SDKERR_SUCCESS; }
SDKResult ZOVIDER_CALL RetrieveCustomizedResourceHelper(ICustomizedResourceHelper** helper) { return NotImplemented(helper); }

const ISDKLastError* ZOVIDER_CALL GetDoroLastError()
{
    static NoLastError none;
    return &none;
}

}  // extern "C"

}  // namespace ZOVIDER
