#pragma once

#include <duilib/Toolkit.h>

// The waiting panel of a layout: the container "waiting", its label
// "waiting_label" and the animation "gif_waiting". A missing control is left out.
class CWaitingPanel {
public:
    void Bind(DuiLib::WindowUiManager& manager);
    // text: the label's new text, or null to keep it. The animation runs while the panel shows.
    void Show(const wchar_t* text, bool show);

private:
    DuiLib::CControlUI* waiting_ = nullptr;
    DuiLib::CControlUI* label_ = nullptr;
    DuiLib::CGifAnimUI* animation_ = nullptr;
};
