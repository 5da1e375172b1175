#pragma once

#include <zovider/zovider_sdk.h>

// An object's place as the one event handler of an SDK object that it does
// not own (a controller, a service's helper, a setting context or device
// test): taken with Take and given back, a null handler, with Release or the
// holder's end, so that the SDK never calls into an object that is gone.
// Only a place the SDK took is given back.
//
// An SDK object can go first, with the service it belongs to (the SDK's
// clean-up): whoever knows that it is gone says so with Forget, and nothing
// is given back to it. An owner whose SDK object may have gone by its own end
// releases or forgets before its members go.
template <typename Object, typename Sink>
class CSDKEventSinkHold {
public:
    CSDKEventSinkHold() = default;
    ~CSDKEventSinkHold() { Release(); }
    CSDKEventSinkHold(const CSDKEventSinkHold&) = delete;
    CSDKEventSinkHold& operator=(const CSDKEventSinkHold&) = delete;

    // The SDK's answer; the place is held only when the SDK took the handler,
    // 7 without the object. It may be taken again, when another handler of
    // the object took it meanwhile.
    ZOVIDER::SDKResult Take(Object* object, Sink* sink)
    {
        // The place taken back from another handler of the same object is
        // not given up first.
        if (object != object_)
            Release();
        if (!object)
            return ZOVIDER::SDKERR_HOST_OBJECT_MISSING;
        const ZOVIDER::SDKResult result = object->SetEventSink(sink);
        if (result == ZOVIDER::SDKERR_SUCCESS)
            object_ = object;
        return result;
    }
    void Release()
    {
        if (object_)
            object_->SetEventSink(nullptr);
        object_ = nullptr;
    }
    // The object is gone: nothing is held and nothing given back.
    void Forget() { object_ = nullptr; }
    bool IsHeld() const { return object_ != nullptr; }

private:
    Object* object_ = nullptr;
};
