#pragma once

#include "meeting/annotate/AnnotatePopupWindow.h"

// The Clear pop-up: all marks, the own ones or the viewers' ones.
class AnnotateClearWindow : public CAnnotatePopupWindow {
public:
    AnnotateClearWindow(ZOVIDER::ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app);

private:
    void OnLayoutBuilt() override;
    ZOVIDER::SDKResult OnButton(DuiLib::CControlUI* button, ZOVIDER::ICustomizedAnnotationObject& annotation) override;
};
