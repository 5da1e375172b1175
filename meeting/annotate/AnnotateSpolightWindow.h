#pragma once

#include "meeting/annotate/AnnotatePopupWindow.h"

// The Spotlight pop-up: the spotlight and the arrow pointer.
class AnnotateSpolightWindow : public CAnnotatePopupWindow {
public:
    AnnotateSpolightWindow(ZOVIDER::ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app);

private:
    void OnLayoutBuilt() override;
    ZOVIDER::SDKResult OnButton(DuiLib::CControlUI* button, ZOVIDER::ICustomizedAnnotationObject& annotation) override;
};
