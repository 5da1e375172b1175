/*
 * Builds the device lists of one kind and runs the device tests' clock. Replace appends a new list
 * and Current answers the last one, so Find, InUse and Select act on the newest list while older
 * lists stay allocated. Ticker turns WM_TIMER on a message-only window, whose user data points
 * back at the Ticker, into calls of its callback.
 */
#include "Devices.h"

#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

const wchar_t kTickerClass[] = L"TalveroSimDeviceTicker";
const UINT_PTR kTickTimer = 1;

}  // namespace

void DeviceSet::Replace(const std::vector<ScenarioDevice>& devices)
{
    auto list = std::make_unique<SimDeviceList>();
    for (const ScenarioDevice& device : devices) {
        auto made = std::make_unique<SimDevice>();
        made->id = device.id;
        made->name = device.name;
        made->selected = device.selected;
        list->devices.push_back(std::move(made));
    }
    lists_.push_back(std::move(list));
}

SimDeviceList* DeviceSet::Current()
{
    // A set that was never replaced gets an empty list here, so Current never answers null.
    if (lists_.empty())
        lists_.push_back(std::make_unique<SimDeviceList>());
    return lists_.back().get();
}

SimDevice* DeviceSet::Find(const wchar_t* id)
{
    if (!id)
        return nullptr;
    // Ids are not checked for duplicates, so the first match in list order wins.
    for (auto& device : Current()->devices)
        if (device->id == id)
            return device.get();
    return nullptr;
}

SimDevice* DeviceSet::InUse()
{
    for (auto& device : Current()->devices)
        if (device->selected)
            return device.get();
    // Example: with devices A then B and neither selected, this answers A; with B selected, it
    // answers B.
    return Empty() ? nullptr : Current()->devices.front().get();
}

void DeviceSet::Select(SimDevice& chosen)
{
    // A device that is not in the current list leaves every device unselected.
    for (auto& device : Current()->devices)
        device->selected = device.get() == &chosen;
}

void Ticker::Start(UINT intervalMs, std::function<void()> tick)
{
    if (!window_) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &Ticker::WindowProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.lpszClassName = kTickerClass;
        RegisterClassW(&windowClass);  // a second registration fails harmlessly
        window_ =
            CreateWindowExW(0, kTickerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
        if (!window_)
            return;
        // Messages sent during CreateWindowExW arrive before this pointer is stored, find no
        // Ticker and go to DefWindowProcW.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    tick_ = std::move(tick);
    running_ = SetTimer(window_, kTickTimer, intervalMs, nullptr) != 0;
}

void Ticker::Stop()
{
    running_ = false;
    tick_ = nullptr;
    if (window_) {
        HWND window = window_;
        // Cleared before DestroyWindow, so WindowProc's window check refuses any message sent
        // during destruction; destroying the window also ends its timer.
        window_ = nullptr;
        DestroyWindow(window);
    }
}

LRESULT CALLBACK Ticker::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Ticker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_TIMER && wParam == kTickTimer && self && self->window_ == window && self->tick_) {
        // The tick may stop or restart this ticker.
        std::function<void()> tick = self->tick_;
        tick();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ZOVIDER::sim
