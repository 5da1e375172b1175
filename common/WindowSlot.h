#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include <duilib/Window.h>

// The one window of a kind that its owner holds at a time. A replaced or
// dropped window loses its native window at once; its object goes at once
// too, or, while a handler runs further up the stack (a window that replaces
// itself from its own click, an SDK event that replaces the window hearing
// it), as soon as the outermost handler returns (DuiLib::HandlerScope). So
// the window's own code, dropped inside its handler, runs on in its object,
// without its native window, and needs no token of its life.
// What the window holds of the SDK and of its owner therefore goes back as
// its native window ends, inside Drop; by the time the object is freed the
// owner may be gone (CWindowBase::OnWindowEnd).
//
// The slot makes the next window itself, with the maker it is given (any
// callable that answers a std::unique_ptr to the window, null without memory),
// and only once the one before has ended: a window takes what it needs of the
// SDK as it is made (an SDK object's one event handler, a device test), and
// the end of the one before would give that back from under it.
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
    // A window is held and its native window exists: there is one to show,
    // fill or place. A held window may have none (not made yet, or ended by
    // itself and not held by Hold).
    bool IsOpen() const { return current_ && IsWindow(current_->GetHWND()); }

    // The one before is dropped, then the next is made and held from now on.
    template <typename Maker>
    Window* Replace(Maker&& make)
    {
        static_assert(std::is_convertible_v<std::invoke_result_t<Maker&>, std::unique_ptr<Window>>,
                      "a maker answers the window it made");
        Drop();
        current_ = make();
        return current_.get();
    }
    // As Replace, and dropped once its native window ends without the slot
    // (the user closed it), provided it is still the one held. For program
    // windows, which tell the end of their native window.
    template <typename Maker>
    Window* Hold(Maker&& make)
    {
        Window* held = Replace(std::forward<Maker>(make));
        if (held) {
            held->SetDestroyedHandler([this, held] {
                if (current_.get() == held)
                    Drop();
            });
        }
        return held;
    }
    // Makes and holds the next window as Replace does and makes its native
    // window, passing args on to CreateNativeWindow. Without an object or a
    // native window nothing is held and the answer is null: a window is held
    // only once it exists. An argument that is a function of the window (its
    // title in its own language, which only the made window knows) is asked
    // of the window once it is made.
    template <typename Maker, typename... NativeArgs>
    Window* Open(Maker&& make, NativeArgs&&... args)
    {
        return MakeNative(Replace(std::forward<Maker>(make)), std::forward<NativeArgs>(args)...);
    }
    // As Open, held as Hold holds.
    template <typename Maker, typename... NativeArgs>
    Window* OpenHeld(Maker&& make, NativeArgs&&... args)
    {
        return MakeNative(Hold(std::forward<Maker>(make)), std::forward<NativeArgs>(args)...);
    }
    // Forgotten first, so that its own word of the window's end finds the slot empty.
    void Drop()
    {
        static_assert(std::is_base_of_v<DuiLib::CWindowWnd, Window>);
        if (current_)
            DuiLib::CWindowWnd::Dispose(std::move(current_));
    }

private:
    template <typename Arg>
    static decltype(auto) AskedOf(const Window& made, Arg&& arg)
    {
        if constexpr (std::is_invocable_v<Arg&, const Window&>)
            return arg(made);
        else
            return std::forward<Arg>(arg);
    }

    template <typename... NativeArgs>
    Window* MakeNative(Window* held, NativeArgs&&... args)
    {
        if (held && !held->CreateNativeWindow(AskedOf(*held, std::forward<NativeArgs>(args))...)) {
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
