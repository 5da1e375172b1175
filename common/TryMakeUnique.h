#pragma once

#include <memory>
#include <new>
#include <utility>

// An owned object, or null when there is no memory for it: for the few
// objects whose allocation failure the program answers (it gives up a step
// instead of ending).
template <typename T, typename... Args>
std::unique_ptr<T> TryMakeUnique(Args&&... args)
{
    return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}
