/*
 * Lays out the SDK video wall of one meeting window. It makes a container in the window, then
 * creates render elements in it on demand for the local preview, the active speaker and six
 * gallery slots. ComputeAreas splits the client area into the video area and, while the strip is
 * marked shown, the strip at its right; the layout calls read those rectangles, so the areas are
 * computed before laying out. The strip pages through the owner's user list, subscribing each slot
 * to one participant. A failure to make a container or an element is kept as the first refusal
 * until TakeRefusal reads it, and ReleaseAll destroys the elements before the container.
 */
#include "meeting/CustomizeUIVideoMgr.h"

#include <algorithm>

#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/SDKUserList.h"

using namespace ZOVIDER;

// The container, both areas and a noted refusal are kept; perPage_ at -1 means no page size has
// been counted yet.
void CCustomizeUIVideoMgr::ResetState()
{
    activeSpeaker_ = nullptr;
    preview_ = nullptr;
    std::fill(std::begin(normal_), std::end(normal_), nullptr);
    window_ = nullptr;
    perPage_ = -1;
    currentPage_ = 1;
    pageCount_ = 1;
    stripShown_ = false;
}

void CCustomizeUIVideoMgr::CreateContainer(ICustomizedUIMgr* manager, HWND window, const RECT& rect)
{
    // Nothing is made without an owner, since the owner becomes the container's event sink, or
    // without a live window.
    if (!owner_ || !manager || !window || !IsWindow(window))
        return;
    ICustomizedVideoContainer* container = nullptr;
    const SDKResult result = manager->CreateVideoContainer(&container, window, rect);
    if (result != SDKERR_SUCCESS || !container) {
        // An SDK success that hands back no container still counts as a refusal, noted as
        // SDKERR_INTERNAL_ERROR.
        NoteRefusal(result != SDKERR_SUCCESS ? result : SDKERR_INTERNAL_ERROR);
        return;
    }
    container_ = container;
    container_->SetEventSink(static_cast<ICustomizedVideoContainerEvent*>(owner_));
    window_ = window;
    // The requested rectangle stands as the video area until ComputeAreas or LayOutPreview sets
    // another.
    videoArea_ = rect;
}

void CCustomizeUIVideoMgr::ShowContainer()
{
    if (container_)
        container_->Show();
}

void CCustomizeUIVideoMgr::SetContainerRect(const RECT& rect)
{
    if (container_)
        container_->SetRect(rect);
}

void CCustomizeUIVideoMgr::ComputeAreas()
{
    if (!window_ || !IsWindow(window_))
        return;
    RECT client{};
    GetClientRect(window_, &client);
    const LONG width = client.right - client.left;
    const LONG height = client.bottom - client.top;
    // For a 1280 x 800 client area the video area is {0, 0, 1280, 747}; with the strip shown it
    // narrows to right 960 and the strip is {960, 0, 1280, 747}. With the strip off, stripArea_
    // keeps its last value.
    videoArea_ = {0, 0, width, height - kToolbarHeight};
    if (stripShown_) {
        videoArea_.right = width - kStripWidth;
        stripArea_ = {width - kStripWidth, 0, width, height - kToolbarHeight};
    }
}

IVideoRenderElement* CCustomizeUIVideoMgr::MakeElement(VideoRenderElementType kind)
{
    IVideoRenderElement* element = nullptr;
    if (!container_)
        return nullptr;
    const SDKResult result = container_->CreateVideoElement(&element, kind);
    // An element of another type is refused too, which lets the LayOut methods cast the result to
    // the interface of the kind they asked for.
    if (result != SDKERR_SUCCESS || !element || element->GetElementType() != kind) {
        NoteRefusal(result != SDKERR_SUCCESS ? result : SDKERR_INTERNAL_ERROR);
        return nullptr;
    }
    return element;
}

void CCustomizeUIVideoMgr::NoteRefusal(SDKResult result)
{
    // Only the first refusal since the last TakeRefusal is kept; later ones are dropped.
    if (refusal_ == SDKERR_SUCCESS)
        refusal_ = result;
}

SDKResult CCustomizeUIVideoMgr::TakeRefusal()
{
    const SDKResult result = refusal_;
    refusal_ = SDKERR_SUCCESS;
    return result;
}

void CCustomizeUIVideoMgr::LayOutPreview(const RECT& rect)
{
    if (!preview_)
        preview_ = static_cast<IPreviewVideoRenderElement*>(MakeElement(VIDEO_ELEMENT_PREVIEW));
    if (!preview_)
        return;
    preview_->SetRect(rect);
    preview_->Start();
    // The preview's rectangle becomes the video area that LayOutActiveSpeaker and CountPages then
    // use; when no preview can be made the area is left unchanged.
    videoArea_ = rect;
}

void CCustomizeUIVideoMgr::LayOutActiveSpeaker()
{
    if (!activeSpeaker_)
        activeSpeaker_ = static_cast<IActiveVideoRenderElement*>(MakeElement(VIDEO_ELEMENT_ACTIVE_SPEAKER));
    if (!activeSpeaker_)
        return;
    // Uses the area as last set by CreateContainer, ComputeAreas or LayOutPreview.
    activeSpeaker_->SetRect(videoArea_);
    activeSpeaker_->Start();
}

void CCustomizeUIVideoMgr::CountPages()
{
    CSDKUserList* users = owner_ ? owner_->GetUserList() : nullptr;
    if (!users)
        return;
    if (window_ && IsWindow(window_))
        perPage_ = std::clamp(static_cast<int>((videoArea_.bottom - videoArea_.top) / kElementMinHeight), 1, kSlots);
    if (perPage_ < 1)
        return;
    const int count = users->GetCount();
    // Rounded up: 9 participants at 4 per page give 3 pages, and an empty list gives 0.
    pageCount_ = count / perPage_ + (count % perPage_ != 0 ? 1 : 0);
    // Pages count from 1: a strip counted while the store was empty starts
    // at the first page once participants come, not at a page 0 before it.
    if (pageCount_ < currentPage_)
        currentPage_ = std::max(pageCount_, 1);
}

void CCustomizeUIVideoMgr::ShowPage(VideoPageAction action)
{
    CountPages();
    CSDKUserList* users = owner_ ? owner_->GetUserList() : nullptr;
    if (pageCount_ == 0 || !users || perPage_ < 1)
        return;
    int page = currentPage_;
    if (action == VideoPage_Previous) {
        // Previous on page 1 does nothing; Next is not checked against pageCount_, only against
        // the list length below.
        if (--page < 1)
            return;
    } else if (action == VideoPage_Next) {
        ++page;
    }
    const int count = users->GetCount();
    int first = (page - 1) * perPage_;
    // A page starting beyond the last participant is not entered: with 9 participants at 4 per
    // page, Next from page 3 gives first index 12 and the current page stays 3.
    if (first > count - 1)
        return;
    first = std::max(first, 0);
    currentPage_ = page;

    int slot = 0;
    for (int index = first; index < count && slot < perPage_; ++index) {
        IUserInfo* user = users->GetItem(static_cast<unsigned int>(index));
        // Participants with id 0, those excluded from the gallery, and any met while the current
        // slot has no element are passed over without using a slot.
        if (!user || user->GetUserId() == 0 || user->IsExcludedFromGallery() || !normal_[slot])
            continue;
        const unsigned int id = user->GetUserId();
        if (normal_[slot]->GetRenderedUser() != id) {
            // A slot showing someone else is switched to this participant and used.
            normal_[slot]->Subscribe(id);
            ++slot;
        } else if (action == VideoPage_Refresh) {
            ++slot;
        }
        // On a page turn a slot that already shows this user is offered to the next one.
    }
    // Every slot the page does not fill lets its user go, also those beyond
    // a page that has become shorter.
    for (; slot < kSlots; ++slot) {
        if (normal_[slot]) {
            if (const unsigned int rendered = normal_[slot]->GetRenderedUser())
                normal_[slot]->Unsubscribe(rendered);
        }
    }
}

void CCustomizeUIVideoMgr::LayOutStrip(VideoPageAction action)
{
    // Missing slots are made first; a slot the SDK refuses stays null and is skipped below.
    for (INormalVideoRenderElement*& slot : normal_) {
        if (!slot)
            slot = static_cast<INormalVideoRenderElement*>(MakeElement(VIDEO_ELEMENT_NORMAL));
    }
    ShowPage(action);
    if (perPage_ < 1)
        return;
    // Each slot gets an equal share of the strip's height: a 747-pixel strip at 4 per page gives
    // 186 pixels.
    const LONG height = (stripArea_.bottom - stripArea_.top) / perPage_;
    LONG shown = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        INormalVideoRenderElement* element = normal_[slot];
        if (!element)
            continue;
        // Slots beyond the page (after the window got shorter) keep no place.
        if (slot >= perPage_) {
            element->Hide();
            continue;
        }
        // Rows are placed by the count of slots shown so far, so a slot without a user leaves no
        // gap: the next shown slot takes the same row.
        element->SetRect({stripArea_.left, shown * height, stripArea_.right, shown * height + height});
        if (element->GetRenderedUser() != 0) {
            element->Show();
            // Only a shown slot marks the strip shown; this method never clears the mark,
            // HideStrip does.
            stripShown_ = true;
            ++shown;
        } else {
            element->Hide();
        }
    }
}

void CCustomizeUIVideoMgr::HideStrip()
{
    // Elements are only hidden and keep their subscriptions, so a later refresh shows the same
    // participants.
    for (INormalVideoRenderElement* element : normal_) {
        if (element)
            element->Hide();
    }
    stripShown_ = false;
}

void CCustomizeUIVideoMgr::RefreshStrip()
{
    // Pages are counted even while the strip is hidden, so the page getters stay current.
    CountPages();
    if (stripShown_)
        LayOutStrip(VideoPage_Refresh);
}

// Only the element held is forgotten: a late word of an element destroyed
// earlier must not take its successor.
void CCustomizeUIVideoMgr::ForgetElement(IVideoRenderElement* element)
{
    if (!element)
        return;
    switch (element->GetElementType()) {
    case VIDEO_ELEMENT_PREVIEW:
        // Only the preview is stopped before it is forgotten.
        if (preview_ && static_cast<IVideoRenderElement*>(preview_) == element) {
            preview_->Stop();
            preview_ = nullptr;
        }
        break;
    case VIDEO_ELEMENT_ACTIVE_SPEAKER:
        if (static_cast<IVideoRenderElement*>(activeSpeaker_) == element)
            activeSpeaker_ = nullptr;
        break;
    case VIDEO_ELEMENT_NORMAL:
        for (INormalVideoRenderElement*& slot : normal_) {
            if (slot && static_cast<IVideoRenderElement*>(slot) == element)
                slot = nullptr;
        }
        break;
    default:
        break;
    }
}

void CCustomizeUIVideoMgr::ReleaseAll()
{
    // Elements go before the container they were made in; with no container they are only stopped
    // or hidden and then forgotten.
    if (preview_) {
        preview_->Stop();
        if (container_)
            container_->DestroyVideoElement(preview_);
        preview_ = nullptr;
    }
    if (activeSpeaker_) {
        activeSpeaker_->Stop();
        if (container_)
            container_->DestroyVideoElement(activeSpeaker_);
        activeSpeaker_ = nullptr;
    }
    for (INormalVideoRenderElement*& slot : normal_) {
        if (!slot)
            continue;
        slot->Hide();
        if (container_)
            container_->DestroyVideoElement(slot);
        slot = nullptr;
    }
    if (container_) {
        // The container is given back to the owner's customised UI manager; without one it is only
        // forgotten.
        if (ICustomizedUIMgr* manager = owner_ ? owner_->GetCustomizedUIMgr() : nullptr)
            manager->DestroyVideoContainer(container_);
        container_ = nullptr;
    }
}
