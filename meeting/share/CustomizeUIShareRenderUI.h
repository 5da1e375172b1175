#pragma once

#include "meeting/CustomizedUIOwnWnd.h"

class CCustomizeUIShareMgr;

// The window a received share is drawn into: an owner window of 800 x 600
// client pixels, centred, that the user cannot close. It keeps that size: the
// meeting window's least size is not its own.
class CCustomizeUIShareRenderUI : public ICutomizedUIOwnWndInterface {
public:
    static constexpr int kClientWidth = 800;
    static constexpr int kClientHeight = 600;

    explicit CCustomizeUIShareRenderUI(CCustomizeUIShareMgr* shareManager) : shareManager_(shareManager) {}

    void HandleOwnerResize(const RECT& client) override;
    void HandleOwnerDestroy() override;
    void HandleOwnerMove() override;
    SIZE MinimumTrackSize() const override { return {0, 0}; }

private:
    CCustomizeUIShareMgr* shareManager_;
};
