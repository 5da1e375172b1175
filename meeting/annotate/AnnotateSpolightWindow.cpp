/*
 * Binds the Spotlight pop-up's two buttons to the spotlight and arrow-pointer tools and gives them
 * English or Chinese tooltips; the base does the lookup and the SDK call.
 */
#include "meeting/annotate/AnnotateSpolightWindow.h"

#include <iterator>

using namespace ZOVIDER;

namespace {

const CAnnotatePopupWindow::ToolButton kTools[] = {
    {L"btn_spolight", ANNOTATION_TOOL_SPOTLIGHT},
    {L"btn_arrow", ANNOTATION_TOOL_ARROW_POINTER},
};

const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"btn_spolight", L"Spotlight", L"聚光灯"},
    {L"btn_arrow", L"Arrow", L"箭头指针"},
};

}  // namespace

AnnotateSpolightWindow::AnnotateSpolightWindow(ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app)
    : CAnnotatePopupWindow(IDR_LAYOUT_ANNOTATE_SPOTLIGHT, annotation, app)
{
}

void AnnotateSpolightWindow::OnLayoutBuilt()
{
    SetTexts(kTexts, std::size(kTexts), true);
}

SDKResult AnnotateSpolightWindow::OnButton(DuiLib::CControlUI* button, ICustomizedAnnotationObject& annotation)
{
    // The names here match kTexts, so each button has both a tooltip and a tool.
    return SelectToolOf(kTools, std::size(kTools), *button, annotation);
}
