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
