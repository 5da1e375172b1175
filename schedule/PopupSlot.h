#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

// One pop-up window of a kind that a window holds at a time. A replaced or
// dropped pop-up loses its native window at once, but its object is kept
// until nothing can reach it: its own notification handler may still run
// further up the stack (a pop-up that replaces itself), or its modal loop.
// Those objects go at the next replacement that finds them idle, or with the slot.
template <typename Popup>
class PopupSlot {
public:
    PopupSlot() = default;
    PopupSlot(const PopupSlot&) = delete;
    PopupSlot& operator=(const PopupSlot&) = delete;
    ~PopupSlot()
    {
        Drop();
        for (auto& popup : retired_)
            DestroyNativeWindow(*popup);
    }

    Popup* Get() const { return current_.get(); }
    explicit operator bool() const { return current_ != nullptr; }
    Popup* operator->() const { return current_.get(); }

    // The next pop-up is held from now on; the one before is dropped.
    Popup* Replace(std::unique_ptr<Popup> next)
    {
        FreeIdle();
        Drop();
        current_ = std::move(next);
        return current_.get();
    }
    // The held pop-up's native window goes; its object waits until it is idle.
    void Drop()
    {
        if (!current_)
            return;
        Popup& popup = *current_;
        retired_.push_back(std::move(current_));
        DestroyNativeWindow(popup);
    }
    // Runs the pop-up's modal loop; while it runs, its object is never freed.
    void RunModal(Popup* popup)
    {
        running_.push_back(popup);
        popup->ShowWindowModal();
        running_.erase(std::find(running_.begin(), running_.end(), popup));
    }
    size_t RetiredCount() const { return retired_.size(); }

private:
    static void DestroyNativeWindow(Popup& popup)
    {
        if (HWND hwnd = popup.GetHWND(); hwnd && IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    // Frees the dropped pop-ups whose modal loop does not run. Replace calls
    // it before it drops the held one, whose own handler may be the caller.
    void FreeIdle()
    {
        std::erase_if(retired_, [this](const std::unique_ptr<Popup>& popup) {
            return std::find(running_.begin(), running_.end(), popup.get()) == running_.end();
        });
    }

    std::unique_ptr<Popup> current_;
    std::vector<std::unique_ptr<Popup>> retired_;
    std::vector<Popup*> running_;
};
