#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

// The half-transparent 400 x 70 strip under the centre of the meeting window
// that shows each received caption for two seconds. It has no layout: its one
// label is made in code, and it draws no frame.
class ClosedCaptionDisplayUI : public CProgramWindow<CSDKDemoAppEvent> {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 70;
    static constexpr UINT kShowMs = 2000;
    static constexpr UINT_PTR kHideTimer = 1;

    ClosedCaptionDisplayUI(int x, int y) : CProgramWindow({0, 0}, {.ownFrame = true}), x_(x), y_(y) {}

    const wchar_t* WindowClassName() const override { return kDemoWindowClass; }
    UINT WindowClassStyle() const override { return 0; }
    void HandleNotification(DuiLib::UiNotification&) override {}

    void ShowCaption(const wchar_t* text);
    // Under the meeting window again: centred, its top 140 pixels above the bottom.
    void Reposition(HWND meetingWindow);
    static POINT PlaceUnder(HWND meetingWindow);
    std::wstring GetCaption() const { return label_ ? label_->GetText() : std::wstring(); }

protected:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    DuiLib::CLabelUI* label_ = nullptr;
    int x_;
    int y_;
};
