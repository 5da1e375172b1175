#pragma once

#include <windows.h>

#include <zovider/zovider_sdk.h>

class CCustomizeInMeetingUIMgr;

// How LayOutStrip moves through the pages of the gallery strip.
enum VideoPageAction {
    VideoPage_Refresh = 0,
    VideoPage_Previous = 1,
    VideoPage_Next = 2,
};

// The video wall of one meeting: the SDK's video container in the meeting
// window and its render elements: the local preview before the meeting is on,
// the active speaker over the video area, and up to six participants stacked
// in the 320-pixel gallery strip at the right edge, paged through the
// participant store.
class CCustomizeUIVideoMgr {
public:
    static constexpr int kSlots = 6;
    static constexpr int kStripWidth = 320;
    static constexpr int kToolbarHeight = 53;
    // The least height of one participant in the strip.
    static constexpr int kElementMinHeight = 180;

    explicit CCustomizeUIVideoMgr(CCustomizeInMeetingUIMgr* owner) : owner_(owner) {}
    CCustomizeUIVideoMgr(const CCustomizeUIVideoMgr&) = delete;
    CCustomizeUIVideoMgr& operator=(const CCustomizeUIVideoMgr&) = delete;

    // Forgets the elements and the window (nothing is destroyed) and starts at
    // page 1 of 1 with the strip off.
    void ResetState();
    void CreateContainer(ZOVIDER::ICustomizedUIMgr* manager, HWND window, const RECT& rect);
    void ShowContainer();
    void SetContainerRect(const RECT& rect);
    // Video area and strip from the window's client area, above the toolbar band.
    void ComputeAreas();
    void LayOutPreview(const RECT& rect);
    void LayOutActiveSpeaker();
    void LayOutStrip(VideoPageAction action);
    void HideStrip();
    // The participants changed: the pages are counted again and the shown strip re-laid.
    void RefreshStrip();
    void SetStripShown(bool shown) { stripShown_ = shown; }
    // The SDK destroyed an element by itself.
    void ForgetElement(ZOVIDER::IVideoRenderElement* element);
    // Every element and the container destroyed through the SDK.
    void ReleaseAll();
    // The result code of the first container or element the SDK refused since
    // the last call (0 when none): the wall cannot show what was asked.
    ZOVIDER::SDKResult TakeRefusal();

    RECT GetVideoArea() const { return videoArea_; }
    RECT GetStripArea() const { return stripArea_; }
    int GetPageCount() const { return pageCount_; }
    int GetCurrentPage() const { return currentPage_; }
    int GetPerPage() const { return perPage_; }
    bool IsStripShown() const { return stripShown_; }
    ZOVIDER::INormalVideoRenderElement* GetStripElement(int slot) const
    {
        return slot >= 0 && slot < kSlots ? normal_[slot] : nullptr;
    }

private:
    void CountPages();
    void ShowPage(VideoPageAction action);
    ZOVIDER::IVideoRenderElement* MakeElement(ZOVIDER::VideoRenderElementType kind);
    void NoteRefusal(ZOVIDER::SDKResult result);

    CCustomizeInMeetingUIMgr* owner_ = nullptr;
    ZOVIDER::ICustomizedVideoContainer* container_ = nullptr;
    ZOVIDER::IActiveVideoRenderElement* activeSpeaker_ = nullptr;
    ZOVIDER::IPreviewVideoRenderElement* preview_ = nullptr;
    ZOVIDER::INormalVideoRenderElement* normal_[kSlots] = {};
    HWND window_ = nullptr;
    RECT videoArea_{};
    RECT stripArea_{};
    bool stripShown_ = false;
    int pageCount_ = 1;
    int currentPage_ = 1;
    int perPage_ = -1;
    ZOVIDER::SDKResult refusal_ = ZOVIDER::SDKERR_SUCCESS;
};
