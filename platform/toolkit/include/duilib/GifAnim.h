#pragma once
// An animated image: every frame of a GIF with its own delay, played with a
// control timer.

#include <memory>
#include <string>
#include <vector>

#include "duilib/Control.h"
#include "duilib/Image.h"

namespace DuiLib {

// The frames of an animated GIF and their delays in milliseconds (a frame
// without a delay shows for 100 ms). Empty when the data is no GIF.
struct GifFrames {
    std::vector<std::shared_ptr<ImageData>> frames;
    std::vector<int> delays;
};
GifFrames DecodeGifFrames(const uint8_t* data, size_t size);

class CGifAnimUI : public CControlUI {
public:
    CGifAnimUI();
    ~CGifAnimUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The GIF is the "bkimage": a resource name (type RAZOZARO) or a file path.
    bool IsAutoPlay() const { return m_autoPlay; }
    void SetAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }

    void PlayGif();
    void PauseGif();
    // Stops and shows the first frame again.
    void StopGif();
    bool IsPlaying() const { return m_playing; }

    int GetFrameCount();
    int GetCurrentFrame() const { return m_frame; }
    // Delay of a frame in milliseconds (0 for no such frame).
    int GetFrameDelay(int frame);

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void HandleEvent(UiEvent& event) override;
    void PaintBkImage(HDC hdc) override;

protected:
    void DoInit() override;

private:
    bool LoadFrames();
    void ScheduleNextFrame();

    std::wstring m_source;
    GifFrames m_gif;
    bool m_loaded = false;
    bool m_autoPlay = true;
    bool m_playing = false;
    int m_frame = 0;
};

}  // namespace DuiLib
