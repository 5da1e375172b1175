/*
 * Holds what the annotation pop-ups share. A click notification goes to the subclass's OnButton
 * along with the bar's annotation object. A non-zero SDK answer is posted as an annotation-failed
 * notice, and WM_CLOSE hides the window instead of destroying it.
 */
#include "meeting/annotate/AnnotatePopupWindow.h"

#include "meeting/share/ShareNotices.h"

CAnnotatePopupWindow::CAnnotatePopupWindow(UINT layout, ZOVIDER::ICustomizedAnnotationObject* annotation,
                                           CSDKDemoAppEvent* app)
    : CProgramWindow({layout, layout}, {.ownFrame = true}), annotation_(annotation)
{
    SetApp(app);
}

void CAnnotatePopupWindow::HandleNotification(DuiLib::UiNotification& msg)
{
    // Clicks that arrive after OnWindowEnd has cleared annotation_ are dropped, so a pop-up never
    // calls into an object the bar gave back.
    if (msg.type != L"click" || !annotation_ || !msg.sender)
        return;
    if (const ZOVIDER::SDKResult result = OnButton(msg.sender, *annotation_))
        PostShareFailure(ShareNotice_AnnotationFailed, Language(), result);
}

void CAnnotatePopupWindow::SetTexts(const ControlText* texts, size_t count, bool tooltips)
{
    const bool english = IsEnglish(Language());
    for (size_t i = 0; i < count; ++i) {
        DuiLib::CControlUI* control = manager_.FindControl(texts[i].name);
        if (!control)
            continue;
        if (tooltips)
            control->SetToolTip(english ? texts[i].english : texts[i].chinese);
        else
            control->SetText(english ? texts[i].english : texts[i].chinese);
    }
}

ZOVIDER::SDKResult CAnnotatePopupWindow::SelectToolOf(const ToolButton* tools, size_t count,
                                                      const DuiLib::CControlUI& button,
                                                      ZOVIDER::ICustomizedAnnotationObject& annotation)
{
    for (size_t i = 0; i < count; ++i) {
        if (button.GetName() == tools[i].name)
            return annotation.SelectTool(tools[i].tool);
    }
    return ZOVIDER::SDKERR_SUCCESS;
}

bool CAnnotatePopupWindow::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message != WM_CLOSE)
        return false;
    // Hiding keeps the window and its layout for the bar to show again; returning true with result
    // 0 stops the default close handling.
    ShowWindow(m_hWnd, SW_HIDE);
    result = 0;
    return true;
}
