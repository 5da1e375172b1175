#pragma once

#include <windows.h>

#include <zovider/zovider_sdk.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

// What the annotation bar's pop-ups share: the bar's annotation object (not
// theirs), one SDK call a button, and a close that only hides them. They stay
// open after a click.
class CAnnotatePopupWindow : public CProgramWindow<CSDKDemoAppEvent> {
public:
    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) final;

    // A control's text (or tooltip) in each language.
    struct ControlText {
        const wchar_t* name;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    // A button of a tool pop-up and the tool it selects.
    struct ToolButton {
        const wchar_t* name;
        ZOVIDER::AnnotationTool tool;
    };

protected:
    CAnnotatePopupWindow(UINT layout, ZOVIDER::ICustomizedAnnotationObject* annotation, CSDKDemoAppEvent* app);

    // A click on one of the pop-up's buttons, with an annotation object at
    // hand; the SDK's answer (0 also for a control that is no button).
    virtual ZOVIDER::SDKResult OnButton(DuiLib::CControlUI* button,
                                        ZOVIDER::ICustomizedAnnotationObject& annotation) = 0;
    // Sets the texts of a table of controls in the window's language.
    void SetTexts(const ControlText* texts, size_t count, bool tooltips = false);
    // Selects the tool of the table's button that was clicked: the SDK's
    // answer, 0 for a control that is none of them.
    static ZOVIDER::SDKResult SelectToolOf(const ToolButton* tools, size_t count, const DuiLib::CControlUI& button,
                                           ZOVIDER::ICustomizedAnnotationObject& annotation);

    ZOVIDER::ICustomizedAnnotationObject* annotation_;

private:
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The bar gives the object back as its own window ends, after this one.
    void OnWindowEnd() override { annotation_ = nullptr; }
};
