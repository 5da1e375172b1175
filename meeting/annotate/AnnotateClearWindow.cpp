/*
 * The clear pop-up of the annotation bar: its three buttons get their texts in the UI language,
 * and a click clears all drawings, the own drawings, or the viewers' drawings through the
 * annotation object the bar passed in.
 */
#include "meeting/annotate/AnnotateClearWindow.h"

#include <iterator>

using namespace ZOVIDER;

namespace {

// Links each button name to the kind of clear it sends.
const struct {
    const wchar_t* name;
    AnnotationClearKind value;
} kButtons[] = {
    {L"btn_clear_all", ANNOTATION_CLEAR_ALL},
    {L"btn_clear_my", ANNOTATION_CLEAR_OWN},
    {L"btn_clear_viewer", ANNOTATION_CLEAR_VIEWERS},
};

const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"btn_clear_all", L"Clear All Drawing", L"清除全部批注"},
    {L"btn_clear_my", L"Clear My Drawing", L"清除我的批注"},
    {L"btn_clear_viewer", L"Clear Viewer's Drawing", L"清除观看者的批注"},
};

}  // namespace

AnnotateClearWindow::AnnotateClearWindow(ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app)
    : CAnnotatePopupWindow(IDR_LAYOUT_ANNOTATE_CLEAR, annotation, app)
{
}

void AnnotateClearWindow::OnLayoutBuilt()
{
    SetTexts(kTexts, std::size(kTexts));
}

SDKResult AnnotateClearWindow::OnButton(DuiLib::CControlUI* button, ICustomizedAnnotationObject& annotation)
{
    for (const auto& entry : kButtons) {
        if (button->GetName() == entry.name)
            return annotation.ClearDrawings(entry.value);
    }
    // A click on any other control clears nothing and is reported as success.
    return SDKERR_SUCCESS;
}
