#include <algorithm>
#include <functional>
#include <map>

#include "CoreState.h"
#include "Simulation.h"
#include "TestControlWindow.h"

namespace ZOVIDER::sim {

namespace {

const wchar_t kPumpClass[] = L"TalveroSimEventPump";
const UINT kDeliverMessage = WM_APP + 1;
const UINT_PTR kDelayTimer = 1;

// The hidden window through which every event reaches the init thread. Its
// messages are posted to a window, so nested modal loops dispatch them too.
// Events wait in the order of the time they are due, those due at the same
// time in the order they were made: an event held back for later keeps back
// nothing that is due before it.
class EventPump {
public:
    bool Start()
    {
        if (window_)
            return true;
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &EventPump::WindowProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.lpszClassName = kPumpClass;
        RegisterClassW(&windowClass);  // a second registration fails harmlessly
        window_ = CreateWindowExW(0, kPumpClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
        return window_ != nullptr;
    }

    // Drops every event not yet delivered.
    void Stop()
    {
        queue_.clear();
        posted_ = false;
        if (window_) {
            HWND window = window_;
            window_ = nullptr;
            DestroyWindow(window);
        }
    }

    void Post(std::function<void()> deliver, DWORD delayMs)
    {
        if (!window_)
            return;
        queue_.emplace(Due{GetTickCount64() + delayMs, ++made_}, std::move(deliver));
        Arm();
    }

    int Pending() const { return static_cast<int>(queue_.size()); }

private:
    struct Due {
        ULONGLONG atMs;
        unsigned long long made;
        bool operator<(const Due& other) const { return atMs != other.atMs ? atMs < other.atMs : made < other.made; }
    };

    // A message for the first event once it is due, the timer until then. A
    // message on its way arms again when it arrives.
    void Arm()
    {
        if (posted_ || !window_)
            return;
        if (queue_.empty()) {
            KillTimer(window_, kDelayTimer);
            return;
        }
        const ULONGLONG now = GetTickCount64();
        const ULONGLONG due = queue_.begin()->first.atMs;
        if (due <= now) {
            KillTimer(window_, kDelayTimer);
            posted_ = PostMessageW(window_, kDeliverMessage, 0, 0) != FALSE;
        } else {
            SetTimer(window_, kDelayTimer, static_cast<UINT>(std::min<ULONGLONG>(due - now, USER_TIMER_MAXIMUM)),
                     nullptr);
        }
    }

    // The next event is armed before this one is delivered, so a handler that
    // runs a modal loop still receives the following events, in order.
    void DeliverFirst(bool byMessage)
    {
        if (byMessage)
            posted_ = false;
        else
            KillTimer(window_, kDelayTimer);
        if (queue_.empty() || queue_.begin()->first.atMs > GetTickCount64()) {
            Arm();
            return;
        }
        std::function<void()> deliver = std::move(queue_.begin()->second);
        queue_.erase(queue_.begin());
        Arm();
        deliver();
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<Due, std::function<void()>> queue_;
    unsigned long long made_ = 0;
    bool posted_ = false;  // a delivery message is on its way
};

// Leaked like the core (CoreState.h), for the same reason.
EventPump& ThePump()
{
    static EventPump* pump = new EventPump;
    return *pump;
}

LRESULT CALLBACK EventPump::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == kDeliverMessage || (message == WM_TIMER && wParam == kDelayTimer)) && window == ThePump().window_) {
        ThePump().DeliverFirst(message == kDeliverMessage);
        return 0;
    }
    if (message == WM_COPYDATA)
        return HandleTestControlData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool StartEventPump()
{
    return ThePump().Start();
}

void StopEventPump()
{
    ThePump().Stop();
}

void PostEvent(std::function<void()> deliver)
{
    PostEvent(std::move(deliver), CurrentScenario().eventDelayMs);
}

void PostEvent(std::function<void()> deliver, DWORD delayMs)
{
    ThePump().Post(std::move(deliver), delayMs);
}

int PendingEventCount()
{
    return ThePump().Pending();
}

}  // namespace ZOVIDER::sim
