#pragma once

#include "meeting/annotate/AnnotatePopupWindow.h"

// The pen colour a Format button sets: red in the low byte, blue in the third.
constexpr unsigned long AnnotationColour(unsigned int red, unsigned int green, unsigned int blue)
{
    return red + 256ul * green + 65536ul * blue;
}

// The Format pop-up: sixteen pen colours and four line widths.
class AnnotateFormatWindow : public CAnnotatePopupWindow {
public:
    AnnotateFormatWindow(ZOVIDER::ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app);

private:
    void OnLayoutBuilt() override;
    ZOVIDER::SDKResult OnButton(DuiLib::CControlUI* button, ZOVIDER::ICustomizedAnnotationObject& annotation) override;
};
