/*
 * Shows the annotation bar for a share and turns each button click into one call on the SDK's
 * customised annotation object. ToggleAnnotateBar makes the bar on first use and shows or hides it
 * below its owner. Every click first passes ReadyToAnnotate, which fetches the controller, makes
 * the object once and checks that annotating is allowed. Only then does the click select a tool,
 * undo, redo, clear, save, or toggle one of five tool pop-ups, of which at most one is shown.
 * Refusals and failures are posted to the bar's own window and shown by OnOwnMessage once the
 * click has returned. OnWindowEnd gives the object back and drops the pop-ups.
 */
#include "meeting/annotate/AnnotateBarWindow.h"

#include <iterator>

#include "common/TryMakeUnique.h"
#include "meeting/share/ShareNotices.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// Each entry is a control name, its English text and its Chinese text; a name the layout lacks is
// skipped.
const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"text_title", L"Annotate Bar", L"批注工具栏"},
    {L"btn_mouse", L"Mouse", L"鼠标"},
    {L"btn_select", L"Select", L"选择"},
    {L"btn_text", L"Text", L"文字"},
    {L"btn_draw", L"Draw", L"绘图"},
    {L"btn_stamp", L"Stamp", L"图章"},
    {L"btn_spotlight", L"Spotlight", L"聚光灯"},
    {L"btn_arrow", L"Arrow", L"箭头"},
    {L"btn_eraser", L"Eraser", L"橡皮擦"},
    {L"btn_format", L"Format", L"格式"},
    {L"btn_undo", L"Undo", L"撤销"},
    {L"btn_redo", L"Redo", L"重做"},
    {L"btn_clear_all", L"Clear", L"清除"},
    {L"btn_save", L"Save", L"保存"},
};

const wchar_t* Title(bool english, const wchar_t* englishTitle, const wchar_t* chineseTitle)
{
    return english ? englishTitle : chineseTitle;
}

}  // namespace

void ToggleAnnotateBar(WindowSlot<AnnotateBarWindow>& bar, HWND owner, ShareRender* render, CSDKDemoAppEvent* app)
{
    // The bar is made only when the slot is empty; if Open fails, nothing is shown.
    if (!bar) {
        if (!bar.Open([&] { return TryMakeUnique<AnnotateBarWindow>(render, app); }, owner,
                      TitleInOwnLanguage{L"Annotate Bar", L"批注工具栏"}, WS_CAPTION | WS_SYSMENU,
                      WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
            return;
    }
    // A visible bar is hidden together with any open pop-ups, so no pop-up is left floating
    // without its bar.
    if (IsWindowVisible(bar->GetHWND())) {
        ShowWindow(bar->GetHWND(), SW_HIDE);
        bar->HideToolPopups();
        return;
    }
    // PlaceBelow moves the bar while keeping it hidden, and ShowOrHideWindow then shows it in its
    // new place.
    bar->PlaceBelow(owner);
    bar->ShowOrHideWindow(true, true);
}

AnnotateBarWindow::AnnotateBarWindow(ShareRender* render, CSDKDemoAppEvent* app)
    : CProgramWindow({IDR_LAYOUT_ANNOTATE_BAR, IDR_LAYOUT_ANNOTATE_BAR}, {.ownFrame = true}), render_(render)
{
    SetApp(app);
}

// The object goes back to the SDK while its render and the customised-UI
// manager still live: the bar's owner is dropped before either goes.
void AnnotateBarWindow::OnWindowEnd()
{
    // The object is freed only when both the controller and the object exist;
    // ForgetAnnotationObject then clears both, so a second end frees nothing.
    if (controller_ && annotation_)
        controller_->FreeAnnotationObject(annotation_);
    ForgetAnnotationObject();
    // The pop-ups are dropped after the object is given back.
    clear_.Drop();
    spotlight_.Drop();
    format_.Drop();
    draw_.Drop();
    stamp_.Drop();
}

void AnnotateBarWindow::ForgetAnnotationObject()
{
    annotation_ = nullptr;
    controller_ = nullptr;
}

void AnnotateBarWindow::OnLayoutBuilt()
{
    const struct {
        DuiLib::CControlUI** control;
        const wchar_t* name;
    } controls[] = {
        {&btn_mouse_, L"btn_mouse"}, {&btn_select_, L"btn_select"}, {&btn_text_, L"btn_text"},
        {&btn_draw_, L"btn_draw"},   {&btn_stamp_, L"btn_stamp"},   {&btn_spotlight_, L"btn_spotlight"},
        {&btn_arrow_, L"btn_arrow"}, {&btn_eraser_, L"btn_eraser"}, {&btn_format_, L"btn_format"},
        {&btn_undo_, L"btn_undo"},   {&btn_redo_, L"btn_redo"},     {&btn_clear_all_, L"btn_clear_all"},
        {&btn_save_, L"btn_save"},
    };
    // A button missing from the layout stays null; later clicks compare against it and never
    // match.
    for (const auto& control : controls)
        *control.control = manager_.FindControl(control.name);
    const bool english = IsEnglish(Language());
    for (const auto& text : kTexts) {
        if (DuiLib::CControlUI* control = manager_.FindControl(text.name))
            control->SetText(english ? text.english : text.chinese);
    }
    // The own share has no arrow pointer; another's share is not selected in,
    // spotlighted or saved.
    if (!render_) {
        if (btn_arrow_)
            btn_arrow_->SetEnabled(false);
    } else {
        for (DuiLib::CControlUI* control : {btn_select_, btn_spotlight_, btn_save_}) {
            if (control)
                control->SetEnabled(false);
        }
    }
}

void AnnotateBarWindow::PostNotice(int notice)
{
    PostMessageW(m_hWnd, ShareNoticeMessage, static_cast<WPARAM>(notice), 0);
}

// A disabled annotation is noticed and nothing is sent.
bool AnnotateBarWindow::ReadyToAnnotate()
{
    // Without the controller or the object a click would do nothing at all.
    controller_ = SDKInterfaceWrap::GetInst().GetCustomizedAnnotationController(render_);
    if (!controller_) {
        PostShareFailure(ShareNotice_AnnotationUnavailable, Language(), SDKERR_HOST_OBJECT_MISSING);
        return false;
    }
    if (!annotation_) {
        // The object is made once and reused on later clicks.
        const SDKResult made = controller_->MakeAnnotationObject(render_, &annotation_);
        if (!annotation_) {
            // The SDK's own code is reported when it failed; a success with no object is reported
            // as the host object missing.
            PostShareFailure(ShareNotice_AnnotationUnavailable, Language(),
                             made != SDKERR_SUCCESS ? made : SDKERR_HOST_OBJECT_MISSING);
            return false;
        }
    }
    // The disabled check comes before MayAnnotate, so a disabled annotation gets its own notice.
    if (annotation_->AnnotationDisabled()) {
        PostNotice(ShareNotice_AnnotationDisabled);
        return false;
    }
    bool mayAnnotate = false;
    if (annotation_->MayAnnotate(mayAnnotate) != SDKERR_SUCCESS) {
        PostNotice(ShareNotice_MayAnnotateFailed);
        return false;
    }
    if (!mayAnnotate) {
        PostNotice(ShareNotice_MayNotAnnotate);
        return false;
    }
    return true;
}

void AnnotateBarWindow::SaveSnapshot()
{
    // When saving is not allowed, nothing happens and no notice is shown.
    if (annotation_->MaySaveSnapshot() != SDKERR_SUCCESS)
        return;
    const std::wstring folder = LocalRecordingFolder();
    if (annotation_->StoreSnapshot(folder.c_str(), SNAPSHOT_FORMAT_PDF) != SDKERR_SUCCESS) {
        // The folder is stored only on failure, so the notice can name where the snapshot was
        // meant to go.
        snapshotFolder_ = folder;
        PostNotice(ShareNotice_SnapshotFailed);
    }
}

void AnnotateBarWindow::HandleNotification(DuiLib::UiNotification& msg)
{
    // Every click, even one that only opens a pop-up, needs ReadyToAnnotate to pass, so
    // annotation_ is non-null below.
    if (msg.type != L"click" || !msg.sender || !ReadyToAnnotate())
        return;
    const struct {
        DuiLib::CControlUI* button;
        AnnotationTool tool;
    } tools[] = {
        {btn_mouse_, ANNOTATION_TOOL_NONE},    {btn_select_, ANNOTATION_TOOL_SELECT},
        {btn_text_, ANNOTATION_TOOL_TEXT},     {btn_arrow_, ANNOTATION_TOOL_ARROW_POINTER},
        {btn_eraser_, ANNOTATION_TOOL_ERASER},
    };
    SDKResult result = SDKERR_SUCCESS;
    for (const auto& tool : tools) {
        // The mouse button selects ANNOTATION_TOOL_NONE, going back to the plain pointer.
        if (msg.sender == tool.button)
            result = annotation_->SelectTool(tool.tool);
    }
    const bool english = IsEnglish(Language());
    if (msg.sender == btn_undo_ || msg.sender == btn_redo_) {
        // Undo and redo replace any result from the tool loop, since they are different buttons.
        result = msg.sender == btn_undo_ ? annotation_->UndoDrawing() : annotation_->RedoDrawing();
        // Nothing to undo or redo is no failure to tell.
        if (result == SDKERR_WRONG_USAGE)
            result = SDKERR_SUCCESS;
    } else if (msg.sender == btn_save_)
        SaveSnapshot();
    else if (msg.sender == btn_draw_)
        TogglePopup(draw_, Title(english, L"Draw", L"绘图"), kDrawOffset);
    else if (msg.sender == btn_stamp_)
        TogglePopup(stamp_, Title(english, L"Stamp", L"图章"), kStampOffset);
    else if (msg.sender == btn_spotlight_)
        TogglePopup(spotlight_, Title(english, L"Spolight", L"聚光灯"), kSpotlightOffset);
    else if (msg.sender == btn_format_)
        TogglePopup(format_, Title(english, L"Format", L"格式"), kFormatOffset);
    else if (msg.sender == btn_clear_all_ && render_)
        result = annotation_->ClearDrawings(ANNOTATION_CLEAR_OWN);
    else if (msg.sender == btn_clear_all_)
        TogglePopup(clear_, Title(english, L"Clear", L"清除"), kClearOffset);
    // One failure notice covers tool selection, undo, redo and the direct clear; pop-up toggles
    // and saving leave the result at success.
    if (result != SDKERR_SUCCESS)
        PostShareFailure(ShareNotice_AnnotationFailed, Language(), result);
}

template <typename Popup>
void AnnotateBarWindow::TogglePopup(WindowSlot<Popup>& popup, const wchar_t* title, int offset)
{
    if (!popup) {
        // The pop-up gets the object that ReadyToAnnotate has just checked, and the bar as its
        // owner.
        if (!popup.Open([this] { return TryMakeUnique<Popup>(annotation_, app_); }, m_hWnd, title, 0,
                        WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
            return;
    }
    // A second click on the same button hides its pop-up.
    if (IsWindowVisible(popup->GetHWND())) {
        ShowWindow(popup->GetHWND(), SW_HIDE);
        return;
    }
    RECT bar{};
    GetWindowRect(m_hWnd, &bar);
    // The pop-up's left edge lands offset pixels right of the bar's left edge, just under the bar.
    // For example, with the bar's left edge at 100, the draw pop-up opens at x 320.
    SetWindowPos(popup->GetHWND(), nullptr, bar.left + offset, bar.bottom, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    popup->ShowOrHideWindow(true, true);
    // The other pop-ups are hidden after this one shows, so at most one pop-up is visible.
    for (CAnnotatePopupWindow* other : std::initializer_list<CAnnotatePopupWindow*>{
             format_.Get(), draw_.Get(), stamp_.Get(), spotlight_.Get(), clear_.Get()}) {
        if (other && other != popup.Get() && other->GetHWND())
            ShowWindow(other->GetHWND(), SW_HIDE);
    }
}

void AnnotateBarWindow::HideToolPopups()
{
    // The pop-ups are only hidden; they and their windows stay for the next toggle.
    for (CAnnotatePopupWindow* popup : std::initializer_list<CAnnotatePopupWindow*>{
             clear_.Get(), draw_.Get(), format_.Get(), spotlight_.Get(), stamp_.Get()}) {
        if (popup && popup->GetHWND())
            ShowWindow(popup->GetHWND(), SW_HIDE);
    }
}

void AnnotateBarWindow::PlaceBelow(HWND window)
{
    RECT below{};
    // If the window's rectangle cannot be read, the bar is not moved.
    if (!GetWindowRect(window, &below))
        return;
    SetWindowPos(m_hWnd, nullptr, below.left, below.bottom, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

bool AnnotateBarWindow::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    // Closing hides the bar and its pop-ups rather than destroying them; OnWindowEnd does the
    // cleanup only when the window really ends.
    if (message == WM_CLOSE) {
        HideToolPopups();
        ShowWindow(m_hWnd, SW_HIDE);
        return true;
    }
    if (message == ShareNoticeMessage) {
        // The notice code travels in wParam, as PostNotice sends it; the folder matters only for
        // the snapshot failure.
        ShowShareNotice(nullptr, static_cast<ShareNotice>(wParam), Language(), snapshotFolder_);
        return true;
    }
    return false;
}
