/*
 * Declares the Stamp pop-up, whose six buttons each select one stamp tool on the bar's annotation
 * object.
 */
#pragma once

#include "meeting/annotate/AnnotatePopupWindow.h"

// The Stamp pop-up: six stamps.
class AnnotateStampWindow : public CAnnotatePopupWindow {
public:
    AnnotateStampWindow(ZOVIDER::ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app);

private:
    void OnLayoutBuilt() override;
    ZOVIDER::SDKResult OnButton(DuiLib::CControlUI* button, ZOVIDER::ICustomizedAnnotationObject& annotation) override;
};
