#pragma once

#include "meeting/annotate/AnnotatePopupWindow.h"

// The Draw pop-up: twelve pens, lines and shapes, one tool each.
class AnnotateDrawWindow : public CAnnotatePopupWindow {
public:
    AnnotateDrawWindow(ZOVIDER::ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app);

private:
    void OnLayoutBuilt() override;
    ZOVIDER::SDKResult OnButton(DuiLib::CControlUI* button, ZOVIDER::ICustomizedAnnotationObject& annotation) override;
};
