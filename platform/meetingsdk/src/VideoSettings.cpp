// The video setting context: the cameras, eleven options of video, and the
// device test, whose camera preview is a child window of the host's window
// at the rectangle the host gives. The preview shows what a person can tell
// apart: a moving test pattern with the camera's name, in 16:9 or the
// camera's own 4:3, mirrored, turned as the host turned it, and the virtual
// background in use.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cwchar>

#include <platform/ScopedHandle.h>

#include "Devices.h"
#include "Painting.h"
#include "SettingContexts.h"

namespace ZOVIDER::sim {

namespace {

// Name of the window class that Show registers and then creates the preview child from.
const wchar_t kPreviewClass[] = L"TalveroSimCameraPreview";
// Id of the frame timer. WindowProc advances frame_ only for this id and lets other timer ids fall
// through to DefWindowProcW.
const UINT_PTR kFrameTimer = 1;
// About ten frames a second. With the square's period of 40 frames, it takes about four seconds to
// cross the bars each way.
const UINT kFrameIntervalMs = 100;
// Used to turn quarterTurns_ into radians for the world transform: one quarter turn gives an angle
// of kPi / 2.
const double kPi = 3.14159265358979323846;

// The test pattern's bars, left to right.
const COLORREF kBars[] = {RGB(0xC0, 0xC0, 0xC0), RGB(0xC0, 0xC0, 0x00), RGB(0x00, 0xC0, 0xC0), RGB(0x00, 0xC0, 0x00),
                          RGB(0xC0, 0x00, 0xC0), RGB(0xC0, 0x00, 0x00), RGB(0x00, 0x00, 0xC0)};
// Fills the whole client area first. Any space that the fitted picture leaves on the sides or at
// the ends keeps this colour.
const COLORREF kBackdrop = RGB(0x10, 0x10, 0x12);
const COLORREF kNameBand = RGB(0x20, 0x24, 0x2C);
const COLORREF kText = RGB(0xFF, 0xFF, 0xFF);

// Logs the window's address and the four edges of the rectangle as separate numbers.
void LogRectCall(const wchar_t* call, const void* window, const RECT& r)
{
    LogCall(call, {Ptr(L"window", window), Num(L"left", r.left), Num(L"top", r.top), Num(L"right", r.right),
                   Num(L"bottom", r.bottom)});
}

// How the preview looks at the moment: the video context's options that a
// camera picture shows.
struct PreviewLook {
    // These defaults only matter until CurrentLook fills all three fields from the video context's
    // stored values.
    bool wideScreen = true;
    bool mirrored = false;
    bool hd = false;
};
// Declared here because VideoTest's painting needs it. It is defined after TheVideo, which it
// reads.
PreviewLook CurrentLook();

class CameraPreview;

// The device-test helper. SetPreviewWindow stores the host window and rectangle, StartPreview
// picks a camera and calls Show, and End destroys the child window. At most one preview window
// exists at a time, held in window_.
class VideoTest final : public ITestVideoDeviceHelper {
public:
    SDKResult SetEventSink(ITestVideoDeviceHelperEvent* sink) override
    {
        LogCall(L"VideoTest.SetEventSink", {Ptr(L"sink", sink)});
        // A handler given back is always taken: no event may reach it after this.
        if (SDKResult refused = sink ? CheckSettingCall(L"VideoTest.SetEventSink") : SDKERR_SUCCESS)
            return refused;
        // Send's closures read sink_ only when they run. Setting it to null here therefore also
        // drops events that were posted earlier and have not been delivered yet.
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    SDKResult SetPreviewWindow(HWND window, const RECT& rect) override
    {
        LogRectCall(L"SetPreviewWindow", window, rect);
        if (SDKResult refused = CheckSettingCall(L"SetPreviewWindow"))
            return refused;
        // IsWindow is checked as well as null, because a handle to a window the host has already
        // destroyed is refused the same way as none.
        if (!window || !IsWindow(window))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"the preview needs a window");
        // A zero or inverted size is refused. For example, left 10 and right 10 give a width of 0.
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"the preview's rectangle is empty");
        parent_ = window;
        rect_ = rect;
        // A running preview moves, or moves to the new parent, at once. Otherwise the parent and
        // rectangle are only kept for the next StartPreview.
        if (running_)
            Show();
        return SDKERR_SUCCESS;
    }

    SDKResult StartPreview(const wchar_t* deviceId) override;

    SDKResult StopPreview() override
    {
        LogCall(L"StopPreview");
        if (SDKResult refused = CheckSettingCall(L"StopPreview"))
            return refused;
        End();
        return SDKERR_SUCCESS;
    }

    SDKResult RotatePreview(int rotation) override
    {
        LogCall(L"RotatePreview", {Num(L"rotation", rotation)});
        if (SDKResult refused = CheckSettingCall(L"RotatePreview"))
            return refused;
        // Only the range 0 to 3 is accepted, so the modulo below never sees a negative value.
        if (rotation < 0 || rotation > 3)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          L"a rotation is 0 to 3 quarter turns to the left");
        // Each call turns the preview further rather than setting an absolute angle. For example,
        // 3 quarter turns plus 2 gives (3 + 2) % 4 = 1.
        quarterTurns_ = (quarterTurns_ + rotation) % 4;
        Repaint();
        return SDKERR_SUCCESS;
    }

    // The event is posted and not called here. Whether a sink exists is decided at delivery, so a
    // sink removed in the meantime receives nothing. Capturing this is sound because TheVideo
    // never frees the context that owns this object.
    void Send(std::function<void(ITestVideoDeviceHelperEvent*)> call)
    {
        PostEvent([this, call] {
            if (sink_)
                call(sink_);
        });
    }

    // The cameras changed: a preview whose camera went goes on with the one
    // in use now, or ends when there is none.
    void CamerasChanged(DeviceSet& cameras)
    {
        // Nothing happens when no preview runs, or when its camera is still in the new list.
        if (!running_ || cameras.Find(camera_.c_str()))
            return;
        // The preview carries on with whatever camera the set reports as in use, and tells the
        // sink that the device changed.
        if (SimDevice* next = cameras.InUse()) {
            camera_ = next->id;
            cameraName_ = next->name;
            Repaint();
            Send([](ITestVideoDeviceHelperEvent* sink) { sink->OnVideoDeviceChanged(); });
        } else {
            // With no camera in use, the preview is ended before OnNoVideoDevice is posted.
            End();
            Send([](ITestVideoDeviceHelperEvent* sink) { sink->OnNoVideoDevice(); });
        }
    }

    // Returns the helper to how it was before any host call: no sink, no window, no turn. frame_
    // is not reset.
    void Reset()
    {
        End();
        sink_ = nullptr;
        parent_ = nullptr;
        rect_ = RECT{};
        quarterTurns_ = 0;
    }

    // window_ is cleared before DestroyWindow. WM_NCDESTROY in WindowProc then finds no match, and
    // a Repaint during the destruction finds no window.
    void End()
    {
        running_ = false;
        camera_.clear();
        cameraName_.clear();
        if (window_) {
            HWND window = window_;
            window_ = nullptr;
            DestroyWindow(window);
        }
    }

    void Repaint()
    {
        // FALSE means no erase is asked for. Paint covers every pixel anyway.
        if (window_)
            InvalidateRect(window_, nullptr, FALSE);
    }

    bool Running() const { return running_; }
    int QuarterTurns() const { return quarterTurns_; }

private:
    void Show();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC target);
    void PaintPicture(HDC dc, const RECT& client);
    void PaintStatus(HDC dc, const RECT& client);

    // Set by SetEventSink and read at delivery by Send's closures.
    ITestVideoDeviceHelperEvent* sink_ = nullptr;
    // The host's window, which this class does not own. The preview is created as its child.
    HWND parent_ = nullptr;
    // Position and size of the preview in the parent's client coordinates. It is checked to be
    // non-empty when stored.
    RECT rect_{};
    // The child window that End, Show or WM_NCDESTROY clear.
    HWND window_ = nullptr;
    bool running_ = false;
    std::wstring camera_;
    std::wstring cameraName_;
    int quarterTurns_ = 0;
    // Advanced by each timer tick. It drives the square's position in PaintPicture.
    unsigned int frame_ = 0;
    // Both fonts are made in Show only when a new window is created.
    ScopedFont nameFont_;
    ScopedFont smallFont_;
};

// Holds the video options in values. Each Enable call goes through StoreFlag and each Is call
// through ReadStored. The three options the preview draws go through StoreShown so the preview
// repaints.
class VideoContext final : public IVideoSettingContext {
public:
    IList<IDeviceInfo*>* GetCameraList() override
    {
        LogCall(L"GetCameraList");
        // Null when the setting service is not open or this call is withheld. Otherwise it is the
        // camera set's current list.
        return SettingServiceOpen() && !Withheld(L"GetCameraList") ? cameras.Current() : nullptr;
    }
    SDKResult EnableMirrorEffect(bool on) override
    {
        return StoreShown(L"EnableMirrorEffect", values.mirrorEffect, on);
    }
    bool IsMirrorEffectOn() override { return ReadStored(L"IsMirrorEffectOn", values.mirrorEffect); }
    SDKResult EnableFaceBeauty(bool on) override { return StoreFlag(L"EnableFaceBeauty", values.faceBeauty, on); }
    bool IsFaceBeautyOn() override { return ReadStored(L"IsFaceBeautyOn", values.faceBeauty); }
    SDKResult EnableHDVideo(bool on) override { return StoreShown(L"EnableHDVideo", values.hdVideo, on); }
    bool IsHDVideoOn() override { return ReadStored(L"IsHDVideoOn", values.hdVideo); }
    SDKResult EnableTemporalDenoise(bool on) override
    {
        return StoreFlag(L"EnableTemporalDenoise", values.temporalDenoise, on);
    }
    bool IsTemporalDenoiseOn() override { return ReadStored(L"IsTemporalDenoiseOn", values.temporalDenoise); }
    SDKResult EnableAlwaysShowNameOnVideo(bool on) override
    {
        return StoreFlag(L"EnableAlwaysShowNameOnVideo", values.alwaysShowNameOnVideo, on);
    }
    bool IsAlwaysShowNameOnVideoOn() override
    {
        return ReadStored(L"IsAlwaysShowNameOnVideoOn", values.alwaysShowNameOnVideo);
    }
    SDKResult EnableVideoOffOnJoin(bool on) override
    {
        return StoreFlag(L"EnableVideoOffOnJoin", values.videoOffOnJoin, on);
    }
    bool IsVideoOffOnJoinOn() override { return ReadStored(L"IsVideoOffOnJoinOn", values.videoOffOnJoin); }
    SDKResult EnableWideScreenCapture(bool on) override
    {
        return StoreShown(L"EnableWideScreenCapture", values.wideScreenCapture, on);
    }
    bool IsWideScreenCaptureOn() override { return ReadStored(L"IsWideScreenCaptureOn", values.wideScreenCapture); }
    SDKResult EnableSpotlightSelf(bool on) override
    {
        return StoreFlag(L"EnableSpotlightSelf", values.spotlightSelf, on);
    }
    bool IsSpotlightSelfOn() override { return ReadStored(L"IsSpotlightSelfOn", values.spotlightSelf); }
    SDKResult EnableHardwareAcceleration(bool on, int kind) override
    {
        LogCall(L"EnableHardwareAcceleration", {Flag(L"value", on), Num(L"kind", kind)});
        if (SDKResult refused = CheckSettingCall(L"EnableHardwareAcceleration"))
            return refused;
        // Kind 1 maps to values.hardwareAcceleration and kind 2 to decodingAcceleration_. Any
        // other kind yields null and is refused.
        bool* stored = HardwareAcceleration(kind);
        if (!stored)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"hardware acceleration is of kind 1 or 2");
        *stored = on;
        return SDKERR_SUCCESS;
    }
    bool IsHardwareAccelerationOn(int kind) override
    {
        LogCall(L"IsHardwareAccelerationOn", {Num(L"kind", kind)});
        // Unlike the setter, this runs no CheckSettingCall. An unknown kind reads as false.
        const bool* stored = HardwareAcceleration(kind);
        return stored && *stored;
    }
    SDKResult Enable49VideosPerScreen(bool on) override
    {
        return StoreFlag(L"Enable49VideosPerScreen", values.gallery49PerScreen, on);
    }
    bool Is49VideosPerScreenOn() override { return ReadStored(L"Is49VideosPerScreenOn", values.gallery49PerScreen); }
    SDKResult EnableHideNoVideoUsers(bool on) override
    {
        return StoreFlag(L"EnableHideNoVideoUsers", values.hideNoVideoUsers, on);
    }
    bool IsHideNoVideoUsersOn() override { return ReadStored(L"IsHideNoVideoUsersOn", values.hideNoVideoUsers); }
    ITestVideoDeviceHelper* GetTestVideoDeviceHelper() override
    {
        LogCall(L"GetTestVideoDeviceHelper");
        // Always the same embedded helper, so every caller gets the same address.
        return SettingServiceOpen() && !Withheld(L"GetTestVideoDeviceHelper") ? &test : nullptr;
    }
    SDKResult SetEventSink(IVideoSettingContextEvent* sink) override
    {
        LogCall(L"VideoSettings.SetEventSink", {Ptr(L"sink", sink)});
        // A handler given back is always taken: no event may reach it after this.
        if (SDKResult refused = sink ? CheckSettingCall(L"VideoSettings.SetEventSink") : SDKERR_SUCCESS)
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    // Applies a scenario: the option values, the camera list and a dropped sink. Any running
    // preview ends, and decoding acceleration goes back to off.
    void Reset(const ScenarioVideoSettings& scenario)
    {
        values = scenario;
        decodingAcceleration_ = false;
        cameras.Replace(scenario.cameras);
        sink_ = nullptr;
        test.Reset();
    }

    void ChangeCameras(const std::vector<ScenarioDevice>& devices)
    {
        cameras.Replace(devices);
        // The list is taken after Replace, so the event carries the new list.
        SimDeviceList* list = cameras.Current();
        // The list event is posted before CamerasChanged posts any device event of its own.
        PostEvent([this, list] {
            if (sink_)
                sink_->OnCameraListChanged(list);
        });
        test.CamerasChanged(cameras);
    }

    // These public fields are read by CurrentLook and StartPreview, and by the free functions at
    // the end of the file.
    ScenarioVideoSettings values;
    DeviceSet cameras;
    VideoTest test;

private:
    // An option the preview shows: it is drawn again with it.
    SDKResult StoreShown(const wchar_t* call, bool& stored, bool on)
    {
        // The preview is repainted whatever StoreFlag returned.
        const SDKResult result = StoreFlag(call, stored, on);
        test.Repaint();
        return result;
    }

    bool* HardwareAcceleration(int kind)
    {
        return kind == 1 ? &values.hardwareAcceleration : kind == 2 ? &decodingAcceleration_ : nullptr;
    }

    IVideoSettingContextEvent* sink_ = nullptr;
    bool decodingAcceleration_ = false;
};

VideoContext& TheVideo()
{
    // Allocated on first use and never deleted. It therefore outlives static destruction and any
    // posted closure that holds its address.
    static VideoContext* context = new VideoContext;
    return *context;
}

PreviewLook CurrentLook()
{
    // Read at paint time, so a changed option shows at the next paint.
    const ScenarioVideoSettings& values = TheVideo().values;
    return PreviewLook{values.wideScreenCapture, values.mirrorEffect, values.hdVideo};
}

SDKResult VideoTest::StartPreview(const wchar_t* deviceId)
{
    LogCall(L"StartPreview", {Str(L"deviceId", deviceId)});
    if (SDKResult refused = CheckSettingCall(L"StartPreview"))
        return refused;
    // Checked first: a missing preview window is reported through OnNoPreviewWindow and the call
    // still succeeds.
    DeviceSet& cameras = TheVideo().cameras;
    // What a preview cannot have is reported later, as the test finds it.
    if (!parent_ || !IsWindow(parent_)) {
        End();
        Send([](ITestVideoDeviceHelperEvent* sink) { sink->OnNoPreviewWindow(); });
        return SDKERR_SUCCESS;
    }
    // An empty camera list is likewise answered with success plus a posted OnNoVideoDevice.
    if (cameras.Empty()) {
        End();
        Send([](ITestVideoDeviceHelperEvent* sink) { sink->OnNoVideoDevice(); });
        return SDKERR_SUCCESS;
    }
    // A null id means the camera in use. An unknown id is refused, and a preview that was already
    // running goes on unchanged.
    SimDevice* camera = deviceId ? cameras.Find(deviceId) : cameras.InUse();
    if (!camera)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no camera \"" + Text(deviceId) + L"\"");
    // The camera previewed is the one in use from now on.
    cameras.Select(*camera);
    camera_ = camera->id;
    cameraName_ = camera->name;
    running_ = true;
    Show();
    return SDKERR_SUCCESS;
}

void VideoTest::Show()
{
    // A preview window whose parent is no longer parent_ is destroyed and made afresh under the
    // new parent. window_ is cleared first for the reason given in End.
    if (window_ && GetParent(window_) != parent_) {
        HWND old = window_;
        window_ = nullptr;
        DestroyWindow(old);
    }
    if (!window_) {
        WNDCLASSW windowClass = {};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = &VideoTest::WindowProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kPreviewClass;
        RegisterClassW(&windowClass);  // a second registration fails harmlessly
        // Created without WS_VISIBLE. SetWindowPos further down shows it.
        window_ = CreateWindowExW(0, kPreviewClass, L"camera preview", WS_CHILD | WS_CLIPSIBLINGS, rect_.left,
                                  rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, parent_, nullptr,
                                  ModuleInstance(), nullptr);
        // If creation fails, the preview stays marked as running but has no window.
        if (!window_)
            return;
        // Stored before the timer starts. Messages sent during creation find no pointer and go to
        // DefWindowProcW.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetTimer(window_, kFrameTimer, kFrameIntervalMs, nullptr);
        // Sizes 26 for the camera's name and 13 for the HD mark and the status line.
        nameFont_.Reset(MakeFont(26, FW_SEMIBOLD, ANTIALIASED_QUALITY));
        smallFont_.Reset(MakeFont(13, FW_NORMAL, ANTIALIASED_QUALITY));
    }
    // The camera's name is the window's text as well, for tools that read windows, not pixels.
    SetWindowTextW(window_, cameraName_.c_str());
    // Runs for both a new and a reused window. A later SetPreviewWindow therefore moves and
    // resizes the preview, and HWND_TOP keeps it above its siblings.
    SetWindowPos(window_, HWND_TOP, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Repaint();
}

LRESULT CALLBACK VideoTest::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer that Show stored. It is null before Show stores it and after WM_NCDESTROY.
    auto* self = reinterpret_cast<VideoTest*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the background as erased. Paint copies a full bitmap over the client area, so
        // erasing would only flicker.
        return 1;
    case WM_TIMER:
        if (wParam == kFrameTimer) {
            ++self->frame_;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        self->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCDESTROY:
        // Also when the host's window goes, and the preview with it.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // Only the current window ends the preview. An old window that Show destroyed after
        // clearing window_ leaves the new preview running.
        if (self->window_ == window) {
            self->window_ = nullptr;
            self->running_ = false;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Painted into a bitmap first, so nothing flickers as the pattern moves.
void VideoTest::Paint(HDC target)
{
    RECT client{};
    GetClientRect(window_, &client);
    ScopedMemoryDC memory(CreateCompatibleDC(target));
    // The bitmap matches the client size. A zero-sized client makes creation fail, and nothing is
    // drawn.
    ScopedBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
    if (!memory.Get() || !bitmap.Get())
        return;
    ScopedSelection selectBitmap(memory.Get(), bitmap.Get());
    Fill(memory.Get(), client, kBackdrop);
    SetBkMode(memory.Get(), TRANSPARENT);
    PaintPicture(memory.Get(), client);
    PaintStatus(memory.Get(), client);
    // One copy puts the finished frame on screen.
    BitBlt(target, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

// The camera's picture: bars, a square moving across them and the camera's
// name, in the picture's own coordinates around its centre, turned as the
// host turned it.
void VideoTest::PaintPicture(HDC dc, const RECT& client)
{
    const PreviewLook look = CurrentLook();
    // The picture is fitted inside the client area. Example for a 640 by 480 client with 16:9 and
    // no turn: boxHeight = 640 / 1.778 = 360, which fits, so the picture is 640 by 360.
    const double aspect = look.wideScreen ? 16.0 / 9.0 : 4.0 / 3.0;
    const bool sideways = quarterTurns_ % 2 == 1;
    // Turned once, the shown aspect is 9/16 = 0.5625. boxHeight = 640 / 0.5625 ≈ 1138, which is
    // above 480, so the box becomes 270 wide and 480 high.
    const double shownAspect = sideways ? 1.0 / aspect : aspect;
    double boxWidth = client.right, boxHeight = client.right / shownAspect;
    if (boxHeight > client.bottom) {
        boxHeight = client.bottom;
        boxWidth = client.bottom * shownAspect;
    }
    // The picture is drawn in its own unturned axes: in the turned example above, width 480 and
    // height 270, which the transform stands upright.
    const int width = static_cast<int>(sideways ? boxHeight : boxWidth);
    const int height = static_cast<int>(sideways ? boxWidth : boxHeight);
    if (width <= 0 || height <= 0)
        return;

    // GM_ADVANCED is needed for SetWorldTransform to take effect.
    const int oldMode = SetGraphicsMode(dc, GM_ADVANCED);
    const double angle = quarterTurns_ * kPi / 2;
    XFORM turn{};
    // x' = x·eM11 + y·eM21 + eDx and y' = x·eM12 + y·eM22 + eDy. At 90° this gives x' = y + cx and
    // y' = −x + cy. The point (1, 0) lands one pixel above the centre, so the picture turns left
    // on screen.
    turn.eM11 = static_cast<FLOAT>(std::cos(angle));
    turn.eM12 = static_cast<FLOAT>(-std::sin(angle));
    turn.eM21 = static_cast<FLOAT>(std::sin(angle));
    turn.eM22 = static_cast<FLOAT>(std::cos(angle));
    turn.eDx = static_cast<FLOAT>(client.right / 2.0);
    turn.eDy = static_cast<FLOAT>(client.bottom / 2.0);
    SetWorldTransform(dc, &turn);

    // Coordinates are centred on the origin, which the transform moves to the client's centre.
    const int left = -width / 2, top = -height / 2;
    // The bars take the top two-thirds and the name band takes the rest. A height of 360 gives
    // bars 240 high and a band 120 high.
    const int barsHeight = height * 2 / 3;
    const int bars = static_cast<int>(sizeof kBars / sizeof kBars[0]);
    for (int i = 0; i < bars; ++i) {
        // A mirrored camera shows its picture the other way round.
        const int bar = look.mirrored ? bars - 1 - i : i;
        // Edges come from width·i/bars, so neighbouring bars share an edge and the last one ends
        // exactly at the right edge. For a width of 640: 0, 91, 182, and so on.
        RECT r{left + width * i / bars, top, left + width * (i + 1) / bars, top + barsHeight};
        Fill(dc, r, kBars[bar]);
    }
    // The square runs to and fro across the bars.
    const int side = height / 6;
    const int travel = width - side;
    const int period = 40;
    const int phase = static_cast<int>(frame_ % (2 * period));
    int offset = travel * (phase < period ? phase : 2 * period - phase) / period;
    if (look.mirrored)
        offset = travel - offset;
    // The square is centred vertically within the bars.
    RECT square{left + offset, top + (barsHeight - side) / 2, left + offset + side, top + (barsHeight + side) / 2};
    Fill(dc, square, RGB(0xFF, 0xFF, 0xFF));
    RECT band{left, top + barsHeight, left + width, top + height};
    Fill(dc, band, kNameBand);
    DrawLine(dc, cameraName_, band, nameFont_.Get(), kText, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    if (look.hd) {
        // A 20-pixel strip along the top, with the mark at its right end.
        RECT corner{left + 6, top + 4, left + width - 6, top + 24};
        DrawLine(dc, L"HD", corner, smallFont_.Get(), RGB(0, 0, 0), DT_RIGHT | DT_TOP);
    }

    // The transform is reset first, because a return to GM_COMPATIBLE needs the identity
    // transform. PaintStatus then draws unturned.
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    SetGraphicsMode(dc, oldMode);
}

void VideoTest::PaintStatus(HDC dc, const RECT& client)
{
    const PreviewLook look = CurrentLook();
    // Example: with HD on and two quarter turns, the line reads "16:9 · HD · turned 180° left".
    std::wstring status = look.wideScreen ? L"16:9" : L"4:3";
    if (look.hd)
        status += L" \u00B7 HD";
    if (look.mirrored)
        status += L" \u00B7 mirrored";
    if (quarterTurns_ > 0)
        status += L" \u00B7 turned " + std::to_wstring(quarterTurns_ * 90) + L"\u00B0 left";
    // The virtual-background entry with no background has an empty name, so it adds nothing here.
    const std::wstring background = BackgroundInUse();
    if (!background.empty())
        status += L" \u00B7 background: " + background;
    if (GreenScreenInUse())
        status += L" \u00B7 green screen";
    // The bottom 18 pixels of the whole client area, inset 6 pixels from each side and drawn over
    // the picture.
    RECT line{6, client.bottom - 20, client.right - 6, client.bottom - 2};
    DrawLine(dc, status, line, smallFont_.Get(), kText, DT_LEFT | DT_BOTTOM | DT_END_ELLIPSIS);
}

}  // namespace

IVideoSettingContext& VideoSettings()
{
    return TheVideo();
}

void ResetVideoSettings(const ScenarioVideoSettings& values)
{
    TheVideo().Reset(values);
}

void EndCameraPreview()
{
    // Ends the preview without touching the sink, the parent or the turn.
    TheVideo().test.End();
}

void RepaintCameraPreview()
{
    TheVideo().test.Repaint();
}

bool InjectVideoSettingsEvent(const std::string& name, const nlohmann::json& event)
{
    // Only the event name "cameraList" is handled here. Any other name returns false with nothing
    // changed.
    if (name != "cameraList")
        return false;
    std::vector<ScenarioDevice> devices;
    std::wstring error;
    // A missing or unreadable device list returns false before any camera changes, and the error
    // text is dropped.
    if (!event.contains("devices") || !ReadDeviceList(event["devices"], "devices", devices, error))
        return false;
    TheVideo().ChangeCameras(devices);
    return true;
}

}  // namespace ZOVIDER::sim
