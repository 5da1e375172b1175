/*
 * Decodes GIF bytes into premultiplied frames and their delays, and plays them in a control by
 * painting one frame at a time as its background. The frames load lazily from the bkimage source
 * the first time they are needed. They are decoded again only when that source string changes.
 * Playback runs on a single manager timer that is re-armed after each frame with that frame's own
 * delay. Pausing kills the timer, and stopping also returns to the first frame.
 */
#include "duilib/GifAnim.h"

#include <stb/stb_image.h>

#include <climits>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"

namespace DuiLib {
namespace {

// The timer id this control sets and kills with its manager; HandleEvent advances the frame only
// for this id.
constexpr UINT kFrameTimer = 1;
// Used for frames whose stored delay is zero or negative.
constexpr int kDefaultDelayMs = 100;

}  // namespace

GifFrames DecodeGifFrames(const uint8_t* data, size_t size)
{
    GifFrames gif;
    // Needs at least the six-byte GIF signature, starting with "GIF", and a size that fits the int
    // that stb_image takes.
    if (!data || size < 6 || size > static_cast<size_t>(INT_MAX) ||
        std::string_view(reinterpret_cast<const char*>(data), 3) != "GIF")
        return gif;
    int* delays = nullptr;
    int width = 0, height = 0, count = 0, channels = 0;
    // Four channels are requested, so the frames sit one after another in a single buffer, each
    // width * height * 4 bytes long.
    stbi_uc* pixels =
        stbi_load_gif_from_memory(data, static_cast<int>(size), &delays, &width, &height, &count, &channels, 4);
    if (pixels && width > 0 && height > 0 && count > 0) {
        const size_t frameBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        for (int i = 0; i < count; ++i) {
            auto frame = ImageFromRgba(pixels + frameBytes * static_cast<size_t>(i), width, height);
            // Stops at the first frame that cannot become an image, keeping the frames before it.
            // Frames and delays are pushed together, so the two vectors always have the same
            // length.
            if (!frame)
                break;
            gif.frames.push_back(std::move(frame));
            const int delay = delays ? delays[i] : 0;
            gif.delays.push_back(delay > 0 ? delay : kDefaultDelayMs);
        }
    }
    // Both buffers come from stb_image and are freed here whether or not decoding succeeded.
    stbi_image_free(pixels);
    stbi_image_free(delays);
    return gif;
}

CGifAnimUI::CGifAnimUI() = default;

CGifAnimUI::~CGifAnimUI()
{
    if (m_manager)
        m_manager->KillTimer(this, kFrameTimer);
}

const wchar_t* CGifAnimUI::GetClass() const
{
    return L"GifAnim";
}

void* CGifAnimUI::GetInterface(std::wstring_view name)
{
    return name == L"GifAnim" ? this : CControlUI::GetInterface(name);
}

bool CGifAnimUI::LoadFrames()
{
    // Decodes again only when bkimage has changed since the last attempt. A failed attempt is also
    // remembered, so the control does not retry the same source on every paint.
    if (m_loaded && m_source == m_bkImage)
        return !m_gif.frames.empty();
    m_loaded = true;
    m_source = m_bkImage;
    m_gif = GifFrames{};
    m_frame = 0;
    const ImageSpec spec = ParseImageSpec(m_bkImage);
    std::vector<uint8_t> bytes;
    if (!spec.name.empty() && ReadImageSource(spec.name, spec.resourceType, bytes))
        m_gif = DecodeGifFrames(bytes.data(), bytes.size());
    return !m_gif.frames.empty();
}

int CGifAnimUI::GetFrameCount()
{
    return LoadFrames() ? static_cast<int>(m_gif.frames.size()) : 0;
}

int CGifAnimUI::GetFrameDelay(int frame)
{
    if (!LoadFrames() || frame < 0 || static_cast<size_t>(frame) >= m_gif.delays.size())
        return 0;
    return m_gif.delays[static_cast<size_t>(frame)];
}

void CGifAnimUI::ScheduleNextFrame()
{
    if (m_manager && m_playing && m_gif.frames.size() > 1)
        m_manager->SetTimer(this, kFrameTimer, static_cast<UINT>(m_gif.delays[static_cast<size_t>(m_frame)]));
}

void CGifAnimUI::PlayGif()
{
    // Calling this while already playing does nothing, so the pending frame timer is never
    // restarted.
    if (m_playing || !LoadFrames())
        return;
    m_playing = true;
    ScheduleNextFrame();
}

void CGifAnimUI::PauseGif()
{
    m_playing = false;
    if (m_manager)
        m_manager->KillTimer(this, kFrameTimer);
}

void CGifAnimUI::StopGif()
{
    PauseGif();
    if (m_frame != 0) {
        m_frame = 0;
        Invalidate();
    }
}

void CGifAnimUI::DoInit()
{
    if (m_autoPlay)
        PlayGif();
}

void CGifAnimUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"autoplay") {
        SetAutoPlay(ParseBool(value));
    } else if (name == L"bkimage") {
        // Playback is stopped while the source changes, so the new image starts from frame 0. It
        // resumes only if it was playing before.
        const bool playing = m_playing;
        StopGif();
        SetBkImage(value);
        if (playing)
            PlayGif();
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CGifAnimUI::HandleEvent(UiEvent& event)
{
    if (event.type == UiEventType::Timer && event.wParam == kFrameTimer) {
        // A timer that fires after a pause or an empty decode is ignored and not re-armed.
        if (!m_playing || m_gif.frames.empty())
            return;
        // Wraps to the first frame after the last: with 4 frames, frame 3 is followed by frame 0.
        m_frame = (m_frame + 1) % static_cast<int>(m_gif.frames.size());
        Invalidate();
        ScheduleNextFrame();
        return;
    }
    CControlUI::HandleEvent(event);
}

void CGifAnimUI::PaintBkImage(HDC hdc)
{
    if (!m_manager || !LoadFrames())
        return;
    const ImageData& frame = *m_gif.frames[static_cast<size_t>(m_frame)];
    // Stretches the whole current frame over the control's rectangle at full opacity.
    Render::DrawImage(hdc, m_manager->GetImageDc(), frame, m_rcItem, RECT{0, 0, frame.Width(), frame.Height()}, RECT{},
                      255, false);
}

}  // namespace DuiLib
