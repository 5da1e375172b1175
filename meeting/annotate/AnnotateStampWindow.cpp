/*
 * Binds the Stamp pop-up's six buttons to one stamp tool each and sets their tooltips in the
 * window's language when the layout is built. A click is looked up by the button's name in kTools
 * through the shared base, which makes the SDK call.
 */
#include "meeting/annotate/AnnotateStampWindow.h"

#include <iterator>

using namespace ZOVIDER;

namespace {

const CAnnotatePopupWindow::ToolButton kTools[] = {
    {L"btn_arrow", ANNOTATION_TOOL_STAMP_ARROW}, {L"btn_check", ANNOTATION_TOOL_STAMP_CHECK},
    {L"btn_x", ANNOTATION_TOOL_STAMP_CROSS},     {L"btn_star", ANNOTATION_TOOL_STAMP_STAR},
    {L"btn_heart", ANNOTATION_TOOL_STAMP_HEART}, {L"btn_qm", ANNOTATION_TOOL_STAMP_QUESTION},
};

// clang-format off
const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"btn_arrow", L"Arrow", L"箭头"},
    {L"btn_check", L"Check mark", L"对勾"},
    {L"btn_x", L"Cross", L"叉号"},
    {L"btn_star", L"Star", L"星形"},
    {L"btn_heart", L"Heart", L"心形"},
    {L"btn_qm", L"Question mark", L"问号"},
};
// clang-format on

}  // namespace

AnnotateStampWindow::AnnotateStampWindow(ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app)
    : CAnnotatePopupWindow(IDR_LAYOUT_ANNOTATE_STAMP, annotation, app)
{
}

void AnnotateStampWindow::OnLayoutBuilt()
{
    // The tooltip table and the tool table list the same six names.
    SetTexts(kTexts, std::size(kTexts), true);
}

SDKResult AnnotateStampWindow::OnButton(DuiLib::CControlUI* button, ICustomizedAnnotationObject& annotation)
{
    return SelectToolOf(kTools, std::size(kTools), *button, annotation);
}
