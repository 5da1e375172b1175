#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include <duilib/Window.h>

// The one window of a kind that its owner holds at a time. A replaced or
// dropped window loses its native window at once; its object goes at once
// too, or, while a handler runs further up the stack (a window that replaces
// itself from its own click, an SDK event that replaces the window hearing
// it), as soon as the outermost handler returns (DuiLib::HandlerScope).
// What the window holds of the SDK and of its owner therefore goes back as
// its native window ends, inside Drop; by the time the object is freed the
// owner may be gone (CWindowBase::OnWindowEnd).
template <typename Window>
class WindowSlot {
public:
    WindowSlot() = default;
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;
    ~WindowSlot() { Drop(); }

    Window* Get() const { return current_.get(); }
    explicit operator bool() const { return current_ != nullptr; }
    Window* operator->() const { return current_.get(); }

    // The next window is held from now on; the one before is dropped.
    Window* Replace(std::unique_ptr<Window> next)
    {
        Drop();
        current_ = std::move(next);
        return current_.get();
    }
    // As Replace, and dropped once its native window ends without the slot
    // (the user closed it), provided it is still the one held. For program
    // windows, which tell the end of their native window.
    Window* Hold(std::unique_ptr<Window> next)
    {
        Window* held = Replace(std::move(next));
        if (held) {
            held->SetDestroyedHandler([this, held] {
                if (current_.get() == held)
                    Drop();
            });
        }
        return held;
    }
    // Holds next as Replace does and makes its native window, passing args
    // on to CreateNativeWindow. Without an object or a native window nothing
    // is held and the answer is null: a window is held only once it exists.
    template <typename... NativeArgs>
    Window* Open(std::unique_ptr<Window> next, NativeArgs&&... args)
    {
        return MakeNative(Replace(std::move(next)), std::forward<NativeArgs>(args)...);
    }
    // As Open, held as Hold holds.
    template <typename... NativeArgs>
    Window* OpenHeld(std::unique_ptr<Window> next, NativeArgs&&... args)
    {
        return MakeNative(Hold(std::move(next)), std::forward<NativeArgs>(args)...);
    }
    // Forgotten first, so that its own word of the window's end finds the slot empty.
    void Drop()
    {
        static_assert(std::is_base_of_v<DuiLib::CWindowWnd, Window>);
        if (current_)
            DuiLib::CWindowWnd::Dispose(std::move(current_));
    }

private:
    template <typename... NativeArgs>
    Window* MakeNative(Window* held, NativeArgs&&... args)
    {
        if (held && !held->CreateNativeWindow(std::forward<NativeArgs>(args)...)) {
            // A window that failed in WM_CREATE may have ended already, its
            // Hold handler dropping it; then there is nothing left to drop.
            if (current_.get() == held)
                Drop();
            return nullptr;
        }
        return held;
    }

    std::unique_ptr<Window> current_;
};
