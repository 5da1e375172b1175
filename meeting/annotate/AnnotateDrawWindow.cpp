/*
 * Gives the Draw pop-up two tables keyed by the same twelve button names: one maps each button to
 * a drawing tool, the other to an English and a Chinese tooltip. When the layout is built the
 * tooltips are set in the window's language. A click is looked up by the button's name in the tool
 * table, and the base selects that tool on the bar's annotation object.
 */
#include "meeting/annotate/AnnotateDrawWindow.h"

#include <iterator>

using namespace ZOVIDER;

namespace {

const CAnnotatePopupWindow::ToolButton kTools[] = {
    {L"btn_crooked_line", ANNOTATION_TOOL_PEN},
    {L"btn_highlightLine", ANNOTATION_TOOL_HIGHLIGHTER},
    {L"btn_autoLine_line", ANNOTATION_TOOL_LINE},
    {L"btn_autoRectangle", ANNOTATION_TOOL_RECTANGLE},
    {L"btn_autoEllipse_line", ANNOTATION_TOOL_ELLIPSE},
    {L"btn_autoArrow", ANNOTATION_TOOL_ARROW},
    {L"btn_autoRectanglePiece", ANNOTATION_TOOL_RECTANGLE_PIECE},
    {L"btn_autoEllipsePiece", ANNOTATION_TOOL_ELLIPSE_PIECE},
    {L"btn_rectangleFill", ANNOTATION_TOOL_RECTANGLE_FILL},
    {L"btn_ellipsefill", ANNOTATION_TOOL_ELLIPSE_FILL},
    {L"btn_doubleArrow", ANNOTATION_TOOL_DOUBLE_ARROW},
    {L"btn_rhombus", ANNOTATION_TOOL_RHOMBUS},
};

const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"btn_crooked_line", L"Pen", L"画笔"},
    {L"btn_highlightLine", L"Highlighter", L"荧光笔"},
    {L"btn_autoLine_line", L"Line", L"直线"},
    {L"btn_autoRectangle", L"Rectangle", L"矩形"},
    {L"btn_autoEllipse_line", L"Ellipse", L"椭圆"},
    {L"btn_autoArrow", L"Arrow", L"箭头"},
    {L"btn_autoRectanglePiece", L"Translucent rectangle", L"半透明矩形"},
    {L"btn_autoEllipsePiece", L"Translucent ellipse", L"半透明椭圆"},
    {L"btn_rectangleFill", L"Filled rectangle", L"实心矩形"},
    {L"btn_ellipsefill", L"Filled ellipse", L"实心椭圆"},
    {L"btn_doubleArrow", L"Double arrow", L"双向箭头"},
    {L"btn_rhombus", L"Rhombus", L"菱形"},
};

}  // namespace

AnnotateDrawWindow::AnnotateDrawWindow(ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app)
    : CAnnotatePopupWindow(IDR_LAYOUT_ANNOTATE_DRAW, annotation, app)
{
}

void AnnotateDrawWindow::OnLayoutBuilt()
{
    // The true argument makes these tooltips rather than captions; a name the layout lacks is
    // skipped.
    SetTexts(kTexts, std::size(kTexts), true);
}

SDKResult AnnotateDrawWindow::OnButton(DuiLib::CControlUI* button, ICustomizedAnnotationObject& annotation)
{
    // button is never null here, because the base checks the sender before it calls OnButton.
    return SelectToolOf(kTools, std::size(kTools), *button, annotation);
}
