/*
 * Lets the Format pop-up set the pen colour and width of the bar's annotation object. Sixteen
 * colour buttons each carry a packed colour and a separate label control. Four width buttons carry
 * widths from 1 to 7, and a third table holds captions for the other controls in two languages.
 * Building the layout writes the captions and colour names in the window's language. A click is
 * matched by name against the colours first, then the widths.
 */
#include "meeting/annotate/AnnotateFormatWindow.h"

#include <iterator>

using namespace ZOVIDER;

namespace {

// Each colour has two controls: the button that is clicked and a label that shows the colour's
// name. AnnotationColour packs the components, so yellow (255, 255, 0) becomes 255 + 256*255 =
// 65535.
const struct {
    const wchar_t* button;
    const wchar_t* label;
    unsigned long colour;
    const wchar_t* english;
    const wchar_t* chinese;
} kColours[] = {
    {L"btn_color1", L"text_color1", AnnotationColour(255, 255, 0), L"yellow", L"黄色"},
    {L"btn_color2", L"text_color2", AnnotationColour(255, 102, 0), L"orange", L"橙色"},
    {L"btn_color3", L"text_color3", AnnotationColour(255, 0, 0), L"red", L"红色"},
    {L"btn_color4", L"text_color4", AnnotationColour(96, 57, 19), L"brown", L"棕色"},
    {L"btn_color5", L"text_color5", AnnotationColour(246, 150, 121), L"earth-yellow", L"土黄色"},
    {L"btn_color6", L"text_color6", AnnotationColour(236, 0, 140), L"pink", L"粉色"},
    {L"btn_color7", L"text_color7", AnnotationColour(146, 39, 143), L"purple", L"紫色"},
    {L"btn_color8", L"text_color8", AnnotationColour(0, 0, 0), L"black", L"黑色"},
    {L"btn_color9", L"text_color9", AnnotationColour(0, 165, 255), L"sky-blue", L"天蓝色"},
    {L"btn_color10", L"text_color10", AnnotationColour(0, 0, 255), L"blue", L"蓝色"},
    {L"btn_color11", L"text_color11", AnnotationColour(0, 33, 87), L"dark-blue", L"深蓝色"},
    {L"btn_color12", L"text_color12", AnnotationColour(149, 149, 149), L"gray", L"灰色"},
    {L"btn_color13", L"text_color13", AnnotationColour(137, 204, 0), L"grass-green", L"草绿色"},
    {L"btn_color14", L"text_color14", AnnotationColour(0, 255, 0), L"green", L"绿色"},
    {L"btn_color15", L"text_color15", AnnotationColour(0, 114, 54), L"dark-green", L"深绿色"},
    {L"btn_color16", L"text_color16", AnnotationColour(255, 255, 255), L"white", L"白色"},
};

const struct {
    const wchar_t* button;
    long width;
} kWidths[] = {
    {L"btn_line_thin", 1},
    {L"btn_line_thick", 3},
    {L"btn_line_thicker", 5},
    {L"btn_line_thickest", 7},
};

// clang-format off
const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"text_color", L"Color:", L"颜色："},
    {L"text_line_width", L"Line Width:", L"线宽："},
    {L"btn_line_thin", L"thin", L"细"},
    {L"btn_line_thick", L"thick", L"粗"},
    {L"btn_line_thicker", L"thicker", L"较粗"},
    {L"btn_line_thickest", L"thickest", L"最粗"},
    {L"btn_font_bold", L"Bold", L"粗体"},
    {L"btn_font_italic", L"italic", L"斜体"},
    {L"btn_set_font", L"set font", L"设置字体"},
};
// clang-format on

}  // namespace

AnnotateFormatWindow::AnnotateFormatWindow(ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app)
    : CAnnotatePopupWindow(IDR_LAYOUT_ANNOTATE_FORMAT, annotation, app)
{
}

void AnnotateFormatWindow::OnLayoutBuilt()
{
    // Without the tooltip flag these become the controls' captions.
    SetTexts(kTexts, std::size(kTexts));
    const bool english = IsEnglish(Language());
    for (const auto& colour : kColours) {
        // A label missing from the layout is skipped rather than dereferenced.
        if (DuiLib::CControlUI* label = manager_.FindControl(colour.label))
            label->SetText(english ? colour.english : colour.chinese);
    }
}

SDKResult AnnotateFormatWindow::OnButton(DuiLib::CControlUI* button, ICustomizedAnnotationObject& annotation)
{
    for (const auto& colour : kColours) {
        if (button->GetName() == colour.button)
            return annotation.SetPenColor(colour.colour);
    }
    for (const auto& width : kWidths) {
        if (button->GetName() == width.button)
            return annotation.SetPenWidth(width.width);
    }
    // A click on a caption, or on the bold, italic or font buttons, matches neither table and
    // reports success without any SDK call.
    return SDKERR_SUCCESS;
}
