#pragma once

// The SDK's standard meeting window: a real top-level window with the topic
// in its caption, a tile per participant and the Leave (and, for the host,
// End) buttons. Closing it leaves the meeting.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <platform/ScopedHandle.h>

namespace ZOVIDER::sim {

class MeetingWindow {
public:
    struct Tile {
        std::wstring name;
        bool host = false;
        bool self = false;
    };

    // onLeave(true) ends the meeting for everybody (End), onLeave(false) leaves.
    bool Open(const std::wstring& topic, bool chinese, std::function<void(bool end)> onLeave);
    void Close();
    HWND Handle() const { return window_; }

    void SetHost(bool host);
    void SetWaiting(bool waiting);
    void SetHeader(const std::wstring& topic, const std::wstring& number);
    void SetTiles(std::vector<Tile> tiles);
    // Restores the window when minimised and brings it to the front.
    void Raise();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& client);
    void LayOutButtons();

    HWND window_ = nullptr;
    HWND leaveButton_ = nullptr;
    HWND endButton_ = nullptr;
    ScopedFont font_;
    ScopedFont titleFont_;
    bool chinese_ = false;
    bool host_ = false;
    bool waiting_ = false;
    std::wstring topic_;
    std::wstring number_;
    std::vector<Tile> tiles_;
    std::function<void(bool)> onLeave_;
};

}  // namespace ZOVIDER::sim
