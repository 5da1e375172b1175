// The customised-UI mode: the manager the host creates, its video containers
// (real child windows of the host's meeting window) with their render
// elements, and the share renders. The elements paint at the rectangles the
// host gives them what a person can tell apart: the rendered participant's
// name on a colour of its own, "Preview" over the own camera, and the active
// speaker.
//
// Objects live as long as the process, so a pointer the host keeps after
// destroying one answers SDKERR_OBJECT_DESTROYED instead of reaching freed
// memory. Element rectangles are in the client coordinates of the
// container's parent window.

#include "MeetingModel.h"

#include <algorithm>

#include <windowsx.h>

#include <platform/ScopedHandle.h>

#include "Painting.h"
#include "Services.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// Window class names, registered on first use by the constructors below; a later registration of
// the same name fails and the class from the first one stays in use.
const wchar_t kContainerClass[] = L"TalveroSimVideoContainer";
const wchar_t kShareRenderClass[] = L"TalveroSimShareRender";

const COLORREF kWallBackground = RGB(0x1C, 0x1D, 0x21);
const COLORREF kText = RGB(0xFF, 0xFF, 0xFF);
const COLORREF kDimText = RGB(0xD0, 0xD4, 0xDC);
// One colour per participant, by user id: neighbours in a meeting differ.
const COLORREF kUserColours[] = {RGB(0x2D, 0x6C, 0xDF), RGB(0xD9, 0x4F, 0x3D), RGB(0x2E, 0x9E, 0x5B),
                                 RGB(0x8E, 0x4C, 0xC9), RGB(0xE0, 0x8E, 0x1B), RGB(0x16, 0x9E, 0xA8),
                                 RGB(0xC2, 0x3F, 0x86), RGB(0x6B, 0x8E, 0x23), RGB(0x4B, 0x5E, 0xAA),
                                 RGB(0xB5, 0x65, 0x3A), RGB(0x3C, 0x8D, 0xBC), RGB(0x9C, 0x27, 0x3F)};

// Picks the colour by the id modulo the table's 12 entries, so ids 2 and 14 share the third colour
// while consecutive ids differ.
COLORREF UserColour(unsigned int userId)
{
    return kUserColours[userId % (sizeof kUserColours / sizeof kUserColours[0])];
}

// A video that is off shows the participant's colour darkened.
COLORREF Darkened(COLORREF colour)
{
    // Halves each channel: the first colour, RGB(0x2D, 0x6C, 0xDF), becomes RGB(0x16, 0x36, 0x6F).
    return RGB(GetRValue(colour) / 2, GetGValue(colour) / 2, GetBValue(colour) / 2);
}

// The element's kind, logged as a number with each element call.
CallArg Kind(VideoRenderElementType kind)
{
    return Num(L"kind", kind);
}

// Logs a rectangle as four named numbers, in the order left, top, right, bottom.
void LogRectCall(const wchar_t* call, const RECT& r)
{
    LogCall(call, {Num(L"left", r.left), Num(L"top", r.top), Num(L"right", r.right), Num(L"bottom", r.bottom)});
}

// Same as above, with one argument placed before the rectangle.
void LogRectCall(const wchar_t* call, const CallArg& first, const RECT& r)
{
    LogCall(call, {first, Num(L"left", r.left), Num(L"top", r.top), Num(L"right", r.right), Num(L"bottom", r.bottom)});
}

class SimUIManager;
class SimVideoContainer;

// ---- render elements -------------------------------------------------------

struct ElementBase {
    // Shared state of the three element kinds, which the container lists and paints without
    // knowing their interfaces.
    virtual ~ElementBase() = default;
    // The pointer the host holds; DestroyVideoElement finds an element by comparing against it.
    virtual IVideoRenderElement* Interface() = 0;
    // User id to paint, or 0 for nothing; each kind works it out in its own way.
    virtual unsigned int RenderedUser() = 0;

    // Set once by CreateVideoElement and kept after the element is destroyed.
    SimVideoContainer* container = nullptr;
    VideoRenderElementType kind = VIDEO_ELEMENT_NONE;
    // In the client coordinates of the container's parent window; PaintElement moves it into the
    // container's own coordinates.
    RECT rect{};
    bool shown = true;
    bool started = false;
    // Used only by NormalElement; 0 means no participant.
    unsigned int subscribed = 0;
    // Set by DestroyVideoElement or by the container's Destroy; the object itself stays in
    // ElementsKept, so later calls reach this flag.
    bool destroyed = false;
};

// Every element call that can fail goes through here; a nonzero result from CheckOpen is returned
// to the host unchanged.
SDKResult CheckElement(const ElementBase& element, const wchar_t* service)
{
    if (SDKResult refused = CheckOpen(!element.destroyed, LAST_ERROR_SYSTEM, service))
        return refused;
    return SDKERR_SUCCESS;
}

void RepaintContainerOf(ElementBase& element);

template <typename Interface>
class Element : public Interface, public ElementBase {
public:
    // The base Interface derives from IVideoRenderElement, so this converts to the pointer the
    // host was handed.
    IVideoRenderElement* Interface() override { return this; }

    VideoRenderElementType GetElementType() override
    {
        // Returns the kind even on a destroyed element; the call is only logged and marked then.
        Gone(L"Element.GetElementType");
        return kind;
    }
    SDKResult SetRect(const RECT& r) override
    {
        LogRectCall(L"Element.SetRect", Kind(kind), r);
        if (SDKResult refused = CheckElement(*this, L"render element"))
            return refused;
        rect = r;
        RepaintContainerOf(*this);
        return SDKERR_SUCCESS;
    }
    SDKResult Show() override { return SetShown(L"Element.Show", true); }
    SDKResult Hide() override { return SetShown(L"Element.Hide", false); }
    // A destroyed element answers 0, whatever it rendered before.
    unsigned int GetRenderedUser() override { return Gone(L"Element.GetRenderedUser") ? 0 : RenderedUser(); }

private:
    // The getters are logged only on a destroyed element: a host asks them at
    // every layout, and only a call on a gone element needs its entry and mark.
    bool Gone(const wchar_t* call)
    {
        if (!destroyed)
            return false;
        LogCall(call, {Kind(kind)});
        // Run only for the mark it leaves; the getters return no SDKResult, so the refusal itself
        // is dropped.
        CheckElement(*this, L"render element");
        return true;
    }

    SDKResult SetShown(const wchar_t* call, bool show)
    {
        // Logged before the check, so a call refused because the element is gone still appears in
        // the call log.
        LogCall(call, {Kind(kind)});
        if (SDKResult refused = CheckElement(*this, L"render element"))
            return refused;
        shown = show;
        RepaintContainerOf(*this);
        return SDKERR_SUCCESS;
    }
};

// Preview and active speaker start and stop; what they show is the SDK's choice.
template <typename Interface>
class StartedElement : public Element<Interface> {
public:
    // Start and Stop only switch the flag; RenderedUser reads it at paint time.
    SDKResult Start() override { return SetStarted(L"Element.Start", true); }
    SDKResult Stop() override { return SetStarted(L"Element.Stop", false); }

private:
    SDKResult SetStarted(const wchar_t* call, bool start)
    {
        // Members of the dependent base need this-> to be found inside a template.
        LogCall(call, {Kind(this->kind)});
        if (SDKResult refused = CheckElement(*this, L"render element"))
            return refused;
        this->started = start;
        RepaintContainerOf(*this);
        return SDKERR_SUCCESS;
    }
};

// The own camera before the meeting is on (connecting, in the waiting room);
// in the meeting the active speaker and the participants' videos take over.
class PreviewElement final : public StartedElement<IPreviewVideoRenderElement> {
public:
    unsigned int RenderedUser() override
    {
        Meeting* meeting = ActiveMeeting();
        // Renders the own user only while started, with an active meeting in which Find(0) finds
        // no one; in every other case it renders nothing.
        return started && meeting && !meeting->Find(0) ? meeting->Own().id : 0;
    }
};

class ActiveSpeakerElement final : public StartedElement<IActiveVideoRenderElement> {
public:
    unsigned int RenderedUser() override
    {
        Meeting* meeting = ActiveMeeting();
        // 0 while stopped, with no meeting, or when the meeting names no speaker.
        SimUser* speaker = started && meeting ? meeting->ActiveSpeaker() : nullptr;
        return speaker ? speaker->id : 0;
    }
};

void PostRenderUserChanged(ElementBase& element, unsigned int userId);

// A participant's video, subscribed by the host.
class NormalElement final : public Element<INormalVideoRenderElement> {
public:
    unsigned int RenderedUser() override { return subscribed; }

    // A participant id must be nonzero and present in the active meeting; anything else is refused
    // and leaves the current subscription as it was.
    SDKResult Subscribe(unsigned int userId) override
    {
        LogCall(L"Element.Subscribe", {Unsigned(L"userId", userId)});
        if (SDKResult refused = CheckElement(*this, L"render element"))
            return refused;
        Meeting* meeting = ActiveMeeting();
        if (!meeting || userId == 0 || !meeting->Find(userId))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant to subscribe");
        // Subscribing again to the same id succeeds without a repaint or event, so the host gets
        // no duplicate OnRenderUserChanged. Moving straight from 5 to 7 reports only 7.
        if (subscribed != userId) {
            subscribed = userId;
            RepaintContainerOf(*this);
            PostRenderUserChanged(*this, userId);
        }
        return SDKERR_SUCCESS;
    }

    SDKResult Unsubscribe(unsigned int userId) override
    {
        LogCall(L"Element.Unsubscribe", {Unsigned(L"userId", userId)});
        if (SDKResult refused = CheckElement(*this, L"render element"))
            return refused;
        // Only the current subscription can be dropped: with 7 subscribed, Unsubscribe(5) and
        // Unsubscribe(0) are refused, while Unsubscribe(7) clears it and reports user 0.
        if (userId == 0 || userId != subscribed)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"the element does not render that participant");
        subscribed = 0;
        RepaintContainerOf(*this);
        PostRenderUserChanged(*this, 0);
        return SDKERR_SUCCESS;
    }
};

// ---- video container ---------------------------------------------------------

class SimVideoContainer final : public ICustomizedVideoContainer {
public:
    // Makes a hidden child window, since WS_VISIBLE is absent, until the host calls Show. A failed
    // CreateWindowExW leaves window_ null, and CreateChild then refuses and discards the object.
    SimVideoContainer(SimUIManager& manager, HWND parent, const RECT& rect) : manager_(manager), rect_(rect)
    {
        WNDCLASSW windowClass = {};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = &SimVideoContainer::WindowProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kContainerClass;
        RegisterClassW(&windowClass);  // a second registration fails harmlessly
        // Below the host's own child windows (toolbar, arrows) made later, and
        // clipped by them.
        window_ =
            CreateWindowExW(0, kContainerClass, L"video container", WS_CHILD | WS_CLIPSIBLINGS, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, ModuleInstance(), nullptr);
        if (window_)
            SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        titleFont_.Reset(MakeFont(22, FW_SEMIBOLD));
        smallFont_.Reset(MakeFont(14, FW_NORMAL));
    }

    HWND Window() const { return window_; }
    bool Destroyed() const { return destroyed_; }
    SimUIManager& Manager() const { return manager_; }
    ICustomizedVideoContainerEvent* Sink() const { return sink_; }

    // A null sink detaches it; posted events read sink_ when they are delivered, not when they are
    // posted.
    SDKResult SetEventSink(ICustomizedVideoContainerEvent* sink) override
    {
        LogCall(L"Container.SetEventSink", {Ptr(L"sink", sink)});
        if (SDKResult refused = CheckLive())
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    SDKResult CreateVideoElement(IVideoRenderElement** element, VideoRenderElementType kind) override;

    SDKResult DestroyVideoElement(IVideoRenderElement* element) override
    {
        LogCall(L"DestroyVideoElement", {Ptr(L"element", element)});
        if (SDKResult refused = CheckLive())
            return refused;
        // The search runs before the null test; a null or foreign pointer matches nothing and is
        // refused.
        auto it =
            std::find_if(elements_.begin(), elements_.end(), [&](ElementBase* e) { return e->Interface() == element; });
        if (!element || it == elements_.end())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not an element of this container");
        (*it)->destroyed = true;
        elements_.erase(it);
        Repaint();
        return SDKERR_SUCCESS;
    }

    SDKResult Show() override { return SetShown(L"Container.Show", true); }
    SDKResult Hide() override { return SetShown(L"Container.Hide", false); }

    // A new size asks the host to place the elements again, later.
    SDKResult SetRect(const RECT& rect) override
    {
        LogRectCall(L"Container.SetRect", rect);
        if (SDKResult refused = CheckLive())
            return refused;
        // Only the size counts: moving 640x360 from (0,0) to (100,50) posts nothing, while
        // resizing to 800x450 posts HandleVideoLayoutChange.
        const bool resized =
            rect.right - rect.left != rect_.right - rect_.left || rect.bottom - rect.top != rect_.bottom - rect_.top;
        rect_ = rect;
        if (window_)
            SetWindowPos(window_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        if (resized)
            PostToSink([](ICustomizedVideoContainerEvent* sink) { sink->HandleVideoLayoutChange(); });
        return SDKERR_SUCCESS;
    }

    // The container goes; with implicit set, the SDK destroyed it on its own
    // and tells the host of every element that went with it.
    void Destroy(bool implicit)
    {
        // Every element is marked first, so a host call made while the events are pending is
        // refused.
        for (ElementBase* element : elements_) {
            element->destroyed = true;
            if (implicit) {
                IVideoRenderElement* gone = element->Interface();
                // afterEnd is set because the container is already destroyed when this is
                // delivered; the report still arrives unless the manager has closed. Close sets
                // closed_ before destroying, so after DestroyCustomizedUI these are dropped.
                PostToSink([gone](ICustomizedVideoContainerEvent* sink) { sink->HandleRenderElementDestroyed(gone); },
                           true);
            }
        }
        elements_.clear();
        destroyed_ = true;
        if (window_) {
            // window_ is cleared before DestroyWindow, so no repaint or resize reaches the window
            // while it is being torn down.
            HWND window = window_;
            window_ = nullptr;
            DestroyWindow(window);
        }
    }

    void Repaint()
    {
        // No erase is requested; Paint covers the whole client area from its bitmap.
        if (window_)
            InvalidateRect(window_, nullptr, FALSE);
    }

    // Delivered later, while the container (or, for reports of its end, its
    // manager) still exists.
    template <typename Call>
    void PostToSink(Call call, bool afterEnd = false);

private:
    // Checks the manager before the container, so after Close a call on any container reports the
    // manager as closed.
    SDKResult CheckLive();

    SDKResult SetShown(const wchar_t* call, bool show)
    {
        LogCall(call);
        if (SDKResult refused = CheckLive())
            return refused;
        if (window_)
            ShowWindow(window_, show ? SW_SHOWNA : SW_HIDE);
        return SDKERR_SUCCESS;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Null before the pointer is stored and after WM_NCDESTROY; in both cases the default
        // handling applies.
        auto* self = reinterpret_cast<SimVideoContainer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_ERASEBKGND:
            // Claims the erase is done, so the background is never cleared before the bitmap is
            // copied in, which would flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            self->Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_LBUTTONDBLCLK:
            // Mouse input is reported to the host later, with the original message and parameters;
            // the default handling still runs below.
            self->PostToSink([message, wParam, lParam](ICustomizedVideoContainerEvent* sink) {
                sink->HandleContainerWindowMessage(message, wParam, lParam);
            });
            break;
        case WM_NCDESTROY:
            // The last message a window gets: the pointer is dropped so nothing after it reaches
            // this object, and window_ no longer names a dead handle.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->window_ = nullptr;
            break;
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Painted into a bitmap first, so nothing flickers while the host re-lays.
    void Paint(HDC target)
    {
        RECT client{};
        // The client rectangle starts at 0,0, so right and bottom are the width and height.
        GetClientRect(window_, &client);
        ScopedMemoryDC memory(CreateCompatibleDC(target));
        ScopedBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
        // If either allocation fails, nothing is drawn this time; BeginPaint has already validated
        // the area.
        if (!memory.Get() || !bitmap.Get())
            return;
        {
            // The inner block ends the selection before the bitmap and memory DC are freed.
            ScopedSelection selectBitmap(memory.Get(), bitmap.Get());
            Fill(memory.Get(), client, kWallBackground);
            SetBkMode(memory.Get(), TRANSPARENT);
            // Hidden elements are skipped; in list order, later elements paint over earlier ones
            // where they overlap.
            for (ElementBase* element : elements_)
                if (element->shown)
                    PaintElement(memory.Get(), *element);
            BitBlt(target, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
        }
    }

    void PaintElement(HDC dc, ElementBase& element)
    {
        RECT r = element.rect;
        // Converts from parent to container coordinates: with the container at (100,50), an
        // element at (120,60,440,240) paints at (20,10,340,190).
        OffsetRect(&r, -rect_.left, -rect_.top);
        // An empty or inverted rectangle paints nothing.
        if (r.right - r.left <= 0 || r.bottom - r.top <= 0)
            return;
        Meeting* meeting = ActiveMeeting();
        const unsigned int id = element.RenderedUser();
        SimUser* user = meeting && id ? meeting->Find(id) : nullptr;
        // A preview whose id is not found among the participants still shows the own user.
        if (!user && meeting && id && element.kind == VIDEO_ELEMENT_PREVIEW)
            user = &meeting->Own();
        if (!user)
            return;
        const COLORREF colour = user->videoOn ? UserColour(user->id) : Darkened(UserColour(user->id));
        RECT tile = r;
        // A 2-pixel inset leaves wall colour between adjacent tiles; the band is inset a further
        // 10 and 8 pixels for the corner labels.
        InflateRect(&tile, -2, -2);
        Fill(dc, tile, colour);
        RECT band = tile;
        InflateRect(&band, -10, -8);
        const wchar_t* label = element.kind == VIDEO_ELEMENT_PREVIEW          ? L"Preview"
                               : element.kind == VIDEO_ELEMENT_ACTIVE_SPEAKER ? L"Active speaker"
                                                                              : nullptr;
        if (label)
            DrawLine(dc, label, band, smallFont_.Get(), kDimText, DT_LEFT | DT_TOP | DT_END_ELLIPSIS);
        // Name centred on the tile, kind label at the top left, and "video off" at the bottom
        // right only when the video is off.
        DrawLine(dc, user->name, tile, titleFont_.Get(), kText, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        DrawLine(dc, user->videoOn ? L"" : L"video off", band, smallFont_.Get(), kDimText,
                 DT_RIGHT | DT_BOTTOM | DT_END_ELLIPSIS);
    }

    friend class SimUIManager;
    SimUIManager& manager_;
    RECT rect_;
    HWND window_ = nullptr;
    ICustomizedVideoContainerEvent* sink_ = nullptr;
    bool destroyed_ = false;
    // Non-owning; the objects are owned by ElementsKept and outlive their removal from this list.
    std::vector<ElementBase*> elements_;  // live, in the order they were made (painted in that order)
    ScopedFont titleFont_;
    ScopedFont smallFont_;
};

// ---- share render --------------------------------------------------------------

class SimShareRender final : public ShareRender {
public:
    // Only the size of screenRect is used; the window starts at the parent's origin until SetRect
    // places it. Like the container, it stays hidden until Show.
    SimShareRender(SimUIManager& manager, HWND parent, const RECT& screenRect) : manager_(manager)
    {
        WNDCLASSW windowClass = {};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = &SimShareRender::WindowProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kShareRenderClass;
        RegisterClassW(&windowClass);  // a second registration fails harmlessly
        window_ = CreateWindowExW(0, kShareRenderClass, L"share render", WS_CHILD | WS_CLIPSIBLINGS, 0, 0,
                                  screenRect.right - screenRect.left, screenRect.bottom - screenRect.top, parent,
                                  nullptr, ModuleInstance(), nullptr);
        if (window_)
            SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    HWND Window() const { return window_; }
    bool Destroyed() const { return destroyed_; }
    void Repaint()
    {
        if (window_)
            InvalidateRect(window_, nullptr, FALSE);
    }

    SDKResult SetEventSink(ICustomizedShareRenderEvent* sink) override
    {
        LogCall(L"ShareRender.SetEventSink", {Ptr(L"sink", sink)});
        if (SDKResult refused = CheckLive())
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }
    SDKResult Show() override { return SetShown(L"ShareRender.Show", true); }
    SDKResult Hide() override { return SetShown(L"ShareRender.Hide", false); }
    SDKResult SetViewedUser(unsigned int userId) override
    {
        LogCall(L"ShareRender.SetViewedUser", {Unsigned(L"userId", userId)});
        if (SDKResult refused = CheckLive())
            return refused;
        // Any id, 0 included, is stored as given; PaintShare decides what it shows for it.
        viewed_ = userId;
        if (window_)
            InvalidateRect(window_, nullptr, TRUE);
        return SDKERR_SUCCESS;
    }
    // Logged only on a destroyed render, as the getters of the render elements.
    unsigned int GetViewedUser() override
    {
        // A live render answers without logging, since a host reads this often.
        if (!destroyed_)
            return viewed_;
        LogCall(L"ShareRender.GetViewedUser");
        // Run only for the mark it leaves; the getter returns 0 instead of an SDKResult.
        CheckLive();
        return 0;
    }
    // Unlike the container's SetRect, a new size posts no layout event.
    SDKResult SetRect(const RECT& rect) override
    {
        LogRectCall(L"ShareRender.SetRect", rect);
        if (SDKResult refused = CheckLive())
            return refused;
        if (window_)
            SetWindowPos(window_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        return SDKERR_SUCCESS;
    }
    SDKResult ParentMoved() override
    {
        // Nothing moves here; the call is only logged and answered with the render's liveness.
        LogCall(L"ShareRender.ParentMoved");
        return CheckLive();
    }

    // Posts nothing itself; the manager reports renders destroyed in bulk.
    void Destroy()
    {
        destroyed_ = true;
        if (window_) {
            HWND window = window_;
            window_ = nullptr;
            DestroyWindow(window);
        }
    }

    // Also for the annotation of the render, which goes with it.
    SDKResult CheckLive();

private:
    SDKResult SetShown(const wchar_t* call, bool show)
    {
        LogCall(call);
        if (SDKResult refused = CheckLive())
            return refused;
        if (window_)
            ShowWindow(window_, show ? SW_SHOWNA : SW_HIDE);
        return SDKERR_SUCCESS;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<SimShareRender*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            self->Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            // While the own user controls the viewed screen, a press reaches it.
            if (message == WM_LBUTTONDOWN && !self->destroyed_ &&
                PassRemoteClick(self->viewed_, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
                InvalidateRect(window, nullptr, FALSE);
            if (!self->destroyed_) {
                SimShareRender* render = self;
                // Re-checks destroyed_ at delivery. Close destroys every live render, so events
                // pending at DestroyCustomizedUI are dropped.
                PostEvent([render, message, wParam, lParam] {
                    if (!render->destroyed_ && render->sink_)
                        render->sink_->HandleShareRenderWindowMessage(message, wParam, lParam);
                });
            }
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->window_ = nullptr;
            break;
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Painted into a bitmap first, so a click or a stroke does not flicker.
    void Paint(HDC target)
    {
        RECT client{};
        GetClientRect(window_, &client);
        ScopedMemoryDC memory(CreateCompatibleDC(target));
        ScopedBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
        if (!memory.Get() || !bitmap.Get())
            return;
        // Locals are destroyed in reverse order, so the bitmap is deselected before it and the DC
        // are freed.
        ScopedSelection selectBitmap(memory.Get(), bitmap.Get());
        PaintShare(memory.Get(), client, viewed_);
        BitBlt(target, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
    }

    SimUIManager& manager_;
    HWND window_ = nullptr;
    ICustomizedShareRenderEvent* sink_ = nullptr;
    unsigned int viewed_ = 0;
    bool destroyed_ = false;
};

// ---- the manager -----------------------------------------------------------------

class SimUIManager final : public ICustomizedUIMgr {
public:
    bool Closed() const { return closed_; }
    ICustomizedUIMgrEvent* Sink() const { return sink_; }

    SDKResult SetEventSink(ICustomizedUIMgrEvent* sink) override
    {
        LogCall(L"CustomizedUI.SetEventSink", {Ptr(L"sink", sink)});
        if (SDKResult refused = CheckLive())
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    // A container is listed in containers_ while live and owned by kept_ until the manager goes.
    SDKResult CreateVideoContainer(ICustomizedVideoContainer** container, HWND parent, const RECT& rect) override
    {
        return CreateChild(L"CreateVideoContainer", L"a video container", L"the container's", container, parent, rect,
                           containers_, kept_);
    }

    SDKResult DestroyVideoContainer(ICustomizedVideoContainer* container) override
    {
        LogCall(L"DestroyVideoContainer", {Ptr(L"container", container)});
        if (SDKResult refused = CheckLive())
            return refused;
        auto it = std::find(containers_.begin(), containers_.end(), container);
        if (!container || it == containers_.end())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not a container of this manager");
        (*it)->Destroy(false);
        containers_.erase(it);
        return SDKERR_SUCCESS;
    }

    // Unlike destroying one container, each container and its elements are reported to the host.
    SDKResult DestroyAllVideoContainers() override
    {
        LogCall(L"DestroyAllVideoContainers");
        if (SDKResult refused = CheckLive())
            return refused;
        DestroyContainers();
        return SDKERR_SUCCESS;
    }

    SDKResult CreateShareRender(ShareRender** render, HWND parent, const RECT& rect) override
    {
        return CreateChild(L"CreateShareRender", L"a share render", L"the render's", render, parent, rect, renders_,
                           keptRenders_);
    }

    SDKResult DestroyShareRender(ShareRender* render) override
    {
        LogCall(L"DestroyShareRender", {Ptr(L"render", render)});
        if (SDKResult refused = CheckLive())
            return refused;
        auto it = std::find(renders_.begin(), renders_.end(), render);
        if (!render || it == renders_.end())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not a share render of this manager");
        (*it)->Destroy();
        renders_.erase(it);
        return SDKERR_SUCCESS;
    }

    SDKResult DestroyAllShareRenders() override
    {
        LogCall(L"DestroyAllShareRenders");
        if (SDKResult refused = CheckLive())
            return refused;
        DestroyRenders();
        return SDKERR_SUCCESS;
    }

    // DestroyCustomizedUIMgr or CleanUPSDK: everything goes, and nothing more
    // is told to the host.
    void Close()
    {
        // closed_ is set first, so every report the destroys below post is dropped at delivery;
        // the host hears nothing after this.
        closed_ = true;
        sink_ = nullptr;
        DestroyContainers();
        DestroyRenders();
        CloseOwnShareAnnotation();
    }

    void RepaintAll()
    {
        // Live containers only; destroyed ones have no window to paint.
        for (SimVideoContainer* container : containers_)
            container->Repaint();
    }

    void RepaintRenders()
    {
        for (SimShareRender* render : renders_)
            render->Repaint();
    }

    // A render this manager made, live or not.
    SimShareRender* MadeRender(ShareRender* render) const
    {
        // Searches every render made, destroyed ones included, so CheckShareRender can tell a
        // destroyed render from a pointer that was never made here.
        for (const auto& made : keptRenders_)
            if (made.get() == render)
                return made.get();
        return nullptr;
    }

private:
    // A container or a render: a child window of the host's window, listed
    // while it lives and kept until the manager goes (the host may still call it).
    template <typename Made, typename Out>
    SDKResult CreateChild(const wchar_t* call, const wchar_t* noun, const wchar_t* owner, Out** out, HWND parent,
                          const RECT& rect, std::vector<Made*>& live, std::vector<std::unique_ptr<Made>>& kept)
    {
        // Order matters: with no output pointer the call is refused before anything else;
        // otherwise *out is cleared first, so each later refusal leaves the host a null.
        LogRectCall(call, Ptr(L"parent", parent), rect);
        if (!out)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, std::wstring(call) + L": no output pointer");
        *out = nullptr;
        if (SDKResult refused = CheckLive())
            return refused;
        // RefusedByTest may turn the call into a refusal, which is then returned as given.
        if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
            return *refused;
        if (!parent || !IsWindow(parent))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, std::wstring(noun) + L" needs a parent window");
        // Both kinds take the same constructor arguments; a window that failed to be created
        // causes a refusal, and the unique_ptr frees the object.
        auto made = std::make_unique<Made>(*this, parent, rect);
        if (!made->Window())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INTERNAL_ERROR, std::wstring(owner) + L" window cannot be created");
        // live is non-owning; kept holds the only owner and is never emptied, so pointers handed
        // out stay valid.
        live.push_back(made.get());
        *out = made.get();
        kept.push_back(std::move(made));
        return SDKERR_SUCCESS;
    }

    // Used for the manager's own calls; containers and renders check the manager through Closed.
    SDKResult CheckLive() { return CheckOpen(!closed_, LAST_ERROR_SYSTEM, L"customised-UI manager"); }

    // Containers and renders destroyed in bulk are reported to the host later.
    void DestroyContainers()
    {
        for (SimVideoContainer* container : containers_) {
            // Destroy(true) posts its element reports before the container's own report is posted
            // here.
            container->Destroy(true);
            PostToSink([container](ICustomizedUIMgrEvent* sink) { sink->HandleVideoContainerDestroyed(container); });
        }
        containers_.clear();
    }

    void DestroyRenders()
    {
        for (SimShareRender* render : renders_) {
            render->Destroy();
            PostToSink([render](ICustomizedUIMgrEvent* sink) { sink->HandleShareRenderDestroyed(render); });
        }
        renders_.clear();
    }

    template <typename Call>
    void PostToSink(Call call)
    {
        // Capturing this holds up at delivery because managers are never freed from Managers();
        // sink_ and closed_ are read when the event runs.
        PostEvent([this, call] {
            if (!closed_ && sink_)
                call(sink_);
        });
    }

    ICustomizedUIMgrEvent* sink_ = nullptr;
    bool closed_ = false;
    std::vector<SimVideoContainer*> containers_;  // live
    std::vector<SimShareRender*> renders_;        // live
    // Owns every container made, live or destroyed.
    std::vector<std::unique_ptr<SimVideoContainer>> kept_;
    std::vector<std::unique_ptr<SimShareRender>> keptRenders_;
};

SDKResult SimVideoContainer::CheckLive()
{
    // A closed manager takes precedence over the container's own state in the report.
    if (manager_.Closed())
        return CheckOpen(false, LAST_ERROR_SYSTEM, L"customised-UI manager");
    return CheckOpen(!destroyed_, LAST_ERROR_SYSTEM, L"video container");
}

SDKResult SimShareRender::CheckLive()
{
    if (manager_.Closed())
        return CheckOpen(false, LAST_ERROR_SYSTEM, L"customised-UI manager");
    return CheckOpen(!destroyed_, LAST_ERROR_SYSTEM, L"share render");
}

template <typename Call>
void SimVideoContainer::PostToSink(Call call, bool afterEnd)
{
    PostEvent([this, call, afterEnd] {
        // Ordinary events need both the container and its manager alive; end reports only need the
        // manager.
        const bool alive = afterEnd ? !manager_.Closed() : !destroyed_ && !manager_.Closed();
        if (alive && sink_)
            call(sink_);
    });
}

// Every element made, so that a pointer the host keeps stays valid.
std::vector<std::unique_ptr<ElementBase>>& ElementsKept()
{
    // Never freed, like the managers, so element pointers held by the host stay valid even while
    // statics are being destroyed.
    static auto* elements = new std::vector<std::unique_ptr<ElementBase>>;
    return *elements;
}

SDKResult SimVideoContainer::CreateVideoElement(IVideoRenderElement** element, VideoRenderElementType kind)
{
    LogCall(L"CreateVideoElement", {Kind(kind)});
    // With no output pointer the call is refused before anything else, as in CreateChild.
    if (!element)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"CreateVideoElement: no output pointer");
    *element = nullptr;
    if (SDKResult refused = CheckLive())
        return refused;
    if (auto refused = RefusedByTest(L"CreateVideoElement", LAST_ERROR_SYSTEM))
        return *refused;
    // The kind is checked only after the liveness and test refusals.
    std::unique_ptr<ElementBase> made;
    switch (kind) {
    case VIDEO_ELEMENT_PREVIEW:
        made = std::make_unique<PreviewElement>();
        break;
    case VIDEO_ELEMENT_ACTIVE_SPEAKER:
        made = std::make_unique<ActiveSpeakerElement>();
        break;
    case VIDEO_ELEMENT_NORMAL:
        made = std::make_unique<NormalElement>();
        break;
    default:
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"unknown kind of render element");
    }
    // A new element is shown but not started and not subscribed, so nothing paints for it yet; no
    // repaint is requested.
    made->container = this;
    made->kind = kind;
    elements_.push_back(made.get());
    *element = made->Interface();
    ElementsKept().push_back(std::move(made));
    return SDKERR_SUCCESS;
}

std::vector<std::unique_ptr<SimUIManager>>& Managers()
{
    // Never freed, and managers are never removed, so a destroyed manager's pointer still reaches
    // Closed().
    static auto* managers = new std::vector<std::unique_ptr<SimUIManager>>;
    return *managers;
}

void RepaintContainerOf(ElementBase& element)
{
    // Guards the null container, though CreateVideoElement always sets it.
    if (element.container)
        element.container->Repaint();
}

void PostRenderUserChanged(ElementBase& element, unsigned int userId)
{
    IVideoRenderElement* changed = element.Interface();
    // Uses the container's event rule, so a change still pending when the container is destroyed
    // is dropped.
    element.container->PostToSink(
        [changed, userId](ICustomizedVideoContainerEvent* sink) { sink->OnRenderUserChanged(changed, userId); });
}

}  // namespace

SDKResult CreateCustomizedUI(ICustomizedUIMgr** manager)
{
    // Refused unless InitSDK chose the customised-UI mode; each successful call makes a new
    // manager.
    if (!Init().customizedUI)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE,
                      L"the SDK shows its own meeting window: it was not initialised in customised-UI mode");
    Managers().push_back(std::make_unique<SimUIManager>());
    *manager = Managers().back().get();
    return SDKERR_SUCCESS;
}

SDKResult DestroyCustomizedUI(ICustomizedUIMgr* manager)
{
    // A null manager is accepted as having nothing to destroy.
    if (!manager)
        return SDKERR_SUCCESS;  // nothing to destroy
    for (auto& held : Managers()) {
        if (held.get() == manager) {
            // The manager stays in the list after Close; closing it again succeeds with nothing
            // left to destroy.
            held->Close();
            return SDKERR_SUCCESS;
        }
    }
    return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not a customised-UI manager of the SDK");
}

void RepaintVideoContainers()
{
    // Closed managers are skipped; their containers are already destroyed.
    for (auto& manager : Managers())
        if (!manager->Closed())
            manager->RepaintAll();
}

void RepaintShares()
{
    for (auto& manager : Managers())
        if (!manager->Closed())
            manager->RepaintRenders();
}

SDKResult CheckShareRender(ShareRender* render)
{
    // Searches all managers' renders, destroyed ones included; a found render answers with its
    // liveness, and any other pointer is refused.
    for (auto& manager : Managers())
        if (SimShareRender* made = manager->MadeRender(render))
            return made->CheckLive();
    return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not a share render of the SDK");
}

void ShutDownCustomizedUI()
{
    // Closes every manager still open, with the same silence towards the host as
    // DestroyCustomizedUI.
    for (auto& manager : Managers())
        if (!manager->Closed())
            manager->Close();
}

}  // namespace ZOVIDER::sim
