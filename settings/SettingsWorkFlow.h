#pragma once

#include <utility>

#include <zovider/zovider_sdk.h>

// What the settings workflows share: each takes its SDK objects once, in its
// constructor, and forwards one call per SDK operation it uses. A missing
// object makes a setter answer 7 and a getter its default; the pages ask
// whether the object is there before they offer their controls.

// A setter or command of an SDK object: the SDK's result, or 7 without the object.
template <typename Object, typename... Params, typename... Args>
ZOVIDER::SDKResult ForwardCall(Object* object, ZOVIDER::SDKResult (Object::*operation)(Params...), Args&&... args)
{
    return object ? (object->*operation)(std::forward<Args>(args)...) : ZOVIDER::SDKERR_HOST_OBJECT_MISSING;
}

// A getter of an SDK object: the SDK's value, or fallback without the object.
template <typename Object, typename Value>
Value ForwardGet(Object* object, Value (Object::*operation)(), Value fallback = Value{})
{
    return object ? (object->*operation)() : fallback;
}

// A getter that fills a value and answers a result code: the value filled,
// or fallback without the object (the value starts as fallback, so a getter
// that fills nothing leaves it so).
template <typename Object, typename Value>
Value ForwardFill(Object* object, ZOVIDER::SDKResult (Object::*operation)(Value&), Value fallback = Value{})
{
    Value value = fallback;
    if (object)
        (object->*operation)(value);
    return value;
}

// A workflow's place as the one event handler of an SDK object: taken while
// the workflow lives and given back (a null handler) when it goes, so that
// the SDK never calls into a workflow that is gone.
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
        const ZOVIDER::SDKResult result = ForwardCall(object, &Object::SetEventSink, sink);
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
    bool IsHeld() const { return object_ != nullptr; }

private:
    Object* object_ = nullptr;
};
