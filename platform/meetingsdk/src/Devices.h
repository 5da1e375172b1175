#pragma once

// The microphones, speakers and cameras of the simulated computer, and the
// clock of the device tests.
//
// A list handed out stays valid with its devices for the rest of the run: a
// change of the devices makes a new list, so a host that still holds the
// old one reads what it read before, never freed memory.

#include <zovider/zovider_sdk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scenario.h"

namespace ZOVIDER::sim {

class SimDevice final : public IDeviceInfo {
public:
    const wchar_t* GetDeviceId() override { return id.c_str(); }
    const wchar_t* GetDeviceName() override { return name.c_str(); }
    bool IsSelectedDevice() override { return selected; }

    std::wstring id;
    std::wstring name;
    bool selected = false;
};

class SimDeviceList final : public IList<IDeviceInfo*> {
public:
    int GetCount() override { return static_cast<int>(devices.size()); }
    IDeviceInfo* GetItem(int index) override
    {
        return index >= 0 && index < GetCount() ? devices[static_cast<size_t>(index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<SimDevice>> devices;
};

// The devices of one kind, one of which may be the selected one.
class DeviceSet {
public:
    // A new list of these devices becomes the current one.
    void Replace(const std::vector<ScenarioDevice>& devices);
    SimDeviceList* Current();
    bool Empty() { return Current()->devices.empty(); }
    // A device of the current list, or null.
    SimDevice* Find(const wchar_t* id);
    // The selected device, else the first; null without devices.
    SimDevice* InUse();
    // Marks device (of the current list) as the only selected one.
    void Select(SimDevice& device);

private:
    std::vector<std::unique_ptr<SimDeviceList>> lists_;  // every list made, the current one last
};

// A repeating timer on a message-only window of the SDK's thread: the
// device tests' clock. Ticks come as window messages, so modal loops of the
// host deliver them too; a tick is no event of its own, it posts events.
class Ticker {
public:
    Ticker() = default;
    ~Ticker() { Stop(); }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Every intervalMs, tick runs until Stop (a new Start replaces it).
    void Start(UINT intervalMs, std::function<void()> tick);
    void Stop();
    bool Running() const { return running_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    bool running_ = false;
    std::function<void()> tick_;
};

}  // namespace ZOVIDER::sim
