// Annotation of shares in customised-UI mode: the meeting service's
// annotation object, the customised annotation controllers (one for the own
// share, one for each share render) and the annotation objects the host makes
// with them. Every call is in the call log with its values; the drawing tools
// leave strokes on the annotated share, which its renders draw.
//
// A render's controller and its objects go with the render (destroyed alone,
// in bulk, with its manager or by CleanUPSDK). The own share's controller goes
// with the meeting service, its objects also with the customised-UI manager.
// All are kept for the process, so that a pointer the host keeps answers
// SDKERR_OBJECT_DESTROYED, and its call is marked in the call log.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <platform/ScopedHandle.h>

#include "MeetingModel.h"
#include "Services.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// Puts a backslash between folder and name unless the folder is empty or already ends in a
// separator: "C:\out" and "a.png" give "C:\out\a.png", "C:\out\" gives the same, and an empty
// folder gives "a.png" alone.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        return folder + L"\\" + name;
    return folder + name;
}

// A path whose attributes cannot be read, such as a missing one, counts as no folder.
bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A one-page PDF that names what was annotated; its text is kept to
// printable ASCII without the characters PDF strings escape.
std::string SnapshotPdf(const std::wstring& what)
{
    // Every character outside printable ASCII, and each of "(", ")" and "\", becomes '?', so "Bob
    // (x)" is written as "Bob ?x?" and the string literal needs no escapes.
    std::string text;
    for (wchar_t c : what)
        text += c >= 0x20 && c < 0x7F && c != L'(' && c != L')' && c != L'\\' ? static_cast<char>(c) : '?';
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    // Objects are numbered from 1 in this order, so the references "2 0 R", "4 0 R" and "5 0 R"
    // depend on it; the content stream's /Length is its byte count.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    // Each object's byte offset is taken before the object is appended; the cross-reference table
    // lists these offsets.
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table starts with the free entry 0, so it counts objects plus one, six here, as the
    // trailer's /Size does.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        // Each entry is exactly 20 characters ("%010zu 00000 n " plus a newline), which fits with
        // its terminator.
        char line[24];
        snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// A white pixel.
const unsigned char kSnapshotPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
    0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xFF, 0xFF, 0x3F, 0x00, 0x05, 0xFE, 0x02, 0xFE, 0x0D,
    0xEF, 0x46, 0xB8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Written under the first free name "Annotation N" of the folder.
bool WriteSnapshot(const std::wstring& folder, SnapshotFormat format, const std::wstring& what, std::wstring& written)
{
    // Any format other than PDF is written as the one-pixel PNG; StoreSnapshot has already refused
    // other format values.
    const wchar_t* extension = format == SNAPSHOT_FORMAT_PDF ? L".pdf" : L".png";
    // Tries "Annotation 1", "Annotation 2", ... up to 9999; when all of them exist, nothing is
    // written and the answer is false.
    for (int n = 1; n < 10000; ++n) {
        const std::wstring path = JoinPath(folder, L"Annotation " + std::to_wstring(n) + extension);
        ScopedFileHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, which moves on to the
        // next number; any other failure to open ends the search.
        if (!file) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return false;
        }
        // The PDF text is built on every attempt that opens a file, though only the PDF format
        // writes it.
        const std::string pdf = SnapshotPdf(what);
        const void* data = format == SNAPSHOT_FORMAT_PDF ? static_cast<const void*>(pdf.data()) : kSnapshotPng;
        const DWORD size = format == SNAPSHOT_FORMAT_PDF ? static_cast<DWORD>(pdf.size()) : sizeof kSnapshotPng;
        DWORD done = 0;
        // A short write counts as a failure, the same as a failed WriteFile.
        const bool ok = WriteFile(file.Get(), data, size, &done, nullptr) && done == size;
        // Closed before a failed file is deleted.
        file.Reset();
        if (!ok) {
            DeleteFileW(path.c_str());
            return false;
        }
        // The output path is set only on success; on failure it keeps whatever it held.
        written = path;
        return true;
    }
    return false;
}

// What a controller and its objects belong to: the render, or for the own
// share (render null) the meeting service.
SDKResult CheckOwner(ShareRender* render)
{
    // The meeting service is checked first, so its refusal comes before any refusal about the
    // render.
    if (SDKResult refused = CheckOpen(MeetingServiceOpen(), LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    return render ? CheckShareRender(render) : SDKERR_SUCCESS;
}

class SimAnnotation final : public ICustomizedAnnotationObject {
public:
    explicit SimAnnotation(ShareRender* render) : render_(render) {}

    // A gone object annotates nothing: disabled.
    bool AnnotationDisabled() override
    {
        // Logged before any check, as every method here does, so refused calls appear in the call
        // log too.
        LogCall(L"Annotation.AnnotationDisabled");
        return CheckGone() != SDKERR_SUCCESS || Permissions().annotationDisabled;
    }

    SDKResult MayAnnotate(bool& mayAnnotate) override
    {
        LogCall(L"Annotation.MayAnnotate");
        // Cleared before the checks, so every refused call leaves false behind.
        mayAnnotate = false;
        if (SDKResult refused = CheckLive(L"MayAnnotate"))
            return refused;
        mayAnnotate = Permissions().mayAnnotate && Target() != nullptr;
        return SDKERR_SUCCESS;
    }

    SDKResult SelectTool(AnnotationTool tool) override
    {
        LogCall(L"Annotation.SelectTool", {Num(L"tool", tool)});
        SimShare* share = nullptr;
        if (SDKResult refused = MayDraw(L"SelectTool", share))
            return refused;
        // The range is checked only after MayDraw, so a call that is not allowed is refused for
        // that reason even with a bad tool.
        if (tool < ANNOTATION_TOOL_NONE || tool > ANNOTATION_TOOL_STAMP_QUESTION)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"SelectTool: no such tool");
        // Kept even for tools that do not draw; only drawing tools add a stroke, with the colour
        // and width set at that moment.
        tool_ = tool;
        if (ToolDraws(tool)) {
            Stroke stroke;
            stroke.tool = tool;
            stroke.colour = colour_;
            stroke.width = width_;
            // Serials come from the share, so strokes from every object annotating the same share
            // share one sequence.
            stroke.serial = share->nextSerial++;
            share->strokes.push_back(stroke);
            // A new stroke drops the redo history, as every clear does.
            share->undone.clear();
            RepaintShares();
        }
        return SDKERR_SUCCESS;
    }

    SDKResult ClearDrawings(AnnotationClearKind kind) override
    {
        LogCall(L"Annotation.ClearDrawings", {Num(L"kind", kind)});
        SimShare* share = nullptr;
        if (SDKResult refused = MayDraw(L"ClearDrawings", share))
            return refused;
        switch (kind) {
        case ANNOTATION_CLEAR_ALL:
            share->strokes.clear();
            break;
        case ANNOTATION_CLEAR_OWN:
            std::erase_if(share->strokes, [](const Stroke& s) { return s.own; });
            break;
        case ANNOTATION_CLEAR_VIEWERS:
            // The viewers' marks: all but the sharer's. On the own share the
            // own user is the sharer.
            std::erase_if(share->strokes, [&](const Stroke& s) { return s.own == (render_ != nullptr); });
            break;
        default:
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"ClearDrawings: no such kind");
        }
        share->undone.clear();
        RepaintShares();
        return SDKERR_SUCCESS;
    }

    SDKResult SetPenColor(unsigned long color) override
    {
        LogCall(L"Annotation.SetPenColor", {Unsigned(L"color", color)});
        SimShare* share = nullptr;
        if (SDKResult refused = MayDraw(L"SetPenColor", share))
            return refused;
        // Accepts any 0x00BBGGRR COLORREF value, for example 0x0000FF for red; a higher byte set
        // is refused. Only strokes made later take the colour.
        if (color > 0xFFFFFF)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"SetPenColor: not a colour");
        colour_ = static_cast<COLORREF>(color);
        return SDKERR_SUCCESS;
    }

    SDKResult SetPenWidth(long width) override
    {
        LogCall(L"Annotation.SetPenWidth", {Num(L"width", width)});
        SimShare* share = nullptr;
        if (SDKResult refused = MayDraw(L"SetPenWidth", share))
            return refused;
        // Widths from 1 to 100 are accepted; like the colour, the width only affects strokes made
        // later.
        if (width <= 0 || width > 100)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"SetPenWidth: no such width");
        width_ = width;
        return SDKERR_SUCCESS;
    }

    SDKResult UndoDrawing() override
    {
        LogCall(L"Annotation.UndoDrawing");
        SimShare* share = nullptr;
        if (SDKResult refused = MayDraw(L"UndoDrawing", share))
            return refused;
        // Searches from the end for the most recent stroke of the own user; strokes of others are
        // never undone.
        auto last = std::find_if(share->strokes.rbegin(), share->strokes.rend(), [](const Stroke& s) { return s.own; });
        if (last == share->strokes.rend())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"UndoDrawing: nothing to undo");
        share->undone.push_back(*last);
        // std::next(last).base() is the forward iterator to the same element the reverse iterator
        // points at.
        share->strokes.erase(std::next(last).base());
        RepaintShares();
        return SDKERR_SUCCESS;
    }

    SDKResult RedoDrawing() override
    {
        LogCall(L"Annotation.RedoDrawing");
        SimShare* share = nullptr;
        if (SDKResult refused = MayDraw(L"RedoDrawing", share))
            return refused;
        if (share->undone.empty())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"RedoDrawing: nothing to redo");
        // The last undone stroke is appended to the end of the strokes, not put back at its former
        // place.
        share->strokes.push_back(share->undone.back());
        share->undone.pop_back();
        RepaintShares();
        return SDKERR_SUCCESS;
    }

    SDKResult MaySaveSnapshot() override
    {
        LogCall(L"Annotation.MaySaveSnapshot");
        SimShare* share = nullptr;
        // The share found by MaySave is not needed here; only the result counts.
        return MaySave(L"MaySaveSnapshot", share);
    }

    SDKResult StoreSnapshot(const wchar_t* folder, SnapshotFormat format) override
    {
        LogCall(L"Annotation.StoreSnapshot", {Str(L"folder", folder), Num(L"format", format)});
        SimShare* share = nullptr;
        // Checks run in this order: live object and meeting, a share, the permission, then the
        // format and the folder.
        if (SDKResult refused = MaySave(L"StoreSnapshot", share))
            return refused;
        if (format != SNAPSHOT_FORMAT_PNG && format != SNAPSHOT_FORMAT_PDF)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"StoreSnapshot: no such format");
        const std::wstring target = Text(folder);
        if (target.empty() || !IsFolder(target))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"StoreSnapshot: the folder does not exist");
        Meeting* meeting = ActiveMeeting();
        // A sharer no longer in the meeting is named "?" in the snapshot's text.
        SimUser* sharer = meeting ? meeting->Find(share->userId) : nullptr;
        const std::wstring what = L"Annotated share of " + (sharer ? sharer->name : std::wstring(L"?")) + L", " +
                                  std::to_wstring(share->strokes.size()) + L" marks";
        std::wstring written;
        if (!WriteSnapshot(target, format, what, written))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INTERNAL_ERROR, L"StoreSnapshot: the file cannot be written");
        // Logged as a second entry after the call's own, so the call log tells where the file
        // went.
        LogCall(L"Annotation.SnapshotWritten", {Str(L"path", written.c_str())});
        return SDKERR_SUCCESS;
    }

    // Freed by the host, or gone with what it belonged to.
    void Go(const wchar_t* with)
    {
        // The first reason is kept: a later owner closing does not overwrite "annotation object",
        // and the reason text becomes the refusal's message.
        if (!gone_)
            gone_ = with;
    }
    const wchar_t* Gone() const { return gone_; }

private:
    // The own share, or the share the render (live: checked first) shows now.
    SimShare* Target()
    {
        // The own share is looked up as user 0; a render that views nobody (user 0) has no target.
        if (!render_)
            return FindShare(0);
        const unsigned int viewed = render_->GetViewedUser();
        return viewed ? FindShare(viewed) : nullptr;
    }

    SDKResult CheckGone()
    {
        // The owner's state comes before the object's own, so a closed meeting service or a gone
        // render is reported ahead of a freed object.
        if (SDKResult refused = CheckOwner(render_))
            return refused;
        return CheckOpen(!gone_, LAST_ERROR_SYSTEM, gone_);
    }

    SDKResult CheckLive(const wchar_t* call)
    {
        if (SDKResult refused = CheckGone())
            return refused;
        // A SimFailCall refusal applies only to an object that is still live, and it comes before
        // the meeting check.
        if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
            return *refused;
        if (!ActiveMeeting())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, std::wstring(call) + L": not in a meeting");
        return SDKERR_SUCCESS;
    }

    SDKResult MayDraw(const wchar_t* call, SimShare*& share)
    {
        if (SDKResult refused = CheckLive(call))
            return refused;
        // The permission is checked before the target, whereas MaySave looks for the share first;
        // the two report different errors when both fail.
        if (Permissions().annotationDisabled || !Permissions().mayAnnotate)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, std::wstring(call) + L": annotation is not allowed");
        share = Target();
        if (!share)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, std::wstring(call) + L": no share to annotate");
        return SDKERR_SUCCESS;
    }

    SDKResult MaySave(const wchar_t* call, SimShare*& share)
    {
        if (SDKResult refused = CheckLive(call))
            return refused;
        share = Target();
        if (!share)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, std::wstring(call) + L": no share to save");
        if (!Permissions().maySaveSnapshot)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION,
                          std::wstring(call) + L": snapshots may not be saved");
        return SDKERR_SUCCESS;
    }

    ShareRender* render_;
    const wchar_t* gone_ = nullptr;
    AnnotationTool tool_ = ANNOTATION_TOOL_NONE;
    // Defaults apply to each new object: a red pen three wide.
    COLORREF colour_ = RGB(255, 0, 0);
    long width_ = 3;
};

class CustomizedAnnotationController final : public ICustomizedAnnotationController {
public:
    explicit CustomizedAnnotationController(ShareRender* render) : render_(render) {}

    ShareRender* Render() const { return render_; }

    // The own share's controller takes a handler as long as the process
    // lives, as the meeting service's controllers do.
    SDKResult SetEventSink(ICustomizedAnnotationControllerEvent* sink) override
    {
        LogCall(L"CustomizedAnnotation.SetEventSink", {Ptr(L"sink", sink)});
        // The own share's controller skips every check, so its sink can be set at any time; a
        // render's controller needs its render and the meeting service.
        if (SDKResult refused = render_ ? CheckOwner(render_) : SDKERR_SUCCESS)
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    // Its objects annotate its own render (null: the own share).
    SDKResult MakeAnnotationObject(ShareRender* render, ICustomizedAnnotationObject** annotation) override
    {
        LogCall(L"MakeAnnotationObject", {Ptr(L"render", render)});
        // Logged first, so a call without an output pointer is still in the call log.
        if (!annotation)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"MakeAnnotationObject: no output pointer");
        *annotation = nullptr;
        if (SDKResult refused = CheckOwner(render_))
            return refused;
        if (auto refused = RefusedByTest(L"MakeAnnotationObject", LAST_ERROR_SYSTEM))
            return *refused;
        // The render passed must be the controller's own; for the own share's controller that
        // means null.
        if (render != render_)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          L"MakeAnnotationObject: the controller is another share's");
        objects_.push_back(std::make_unique<SimAnnotation>(render));
        *annotation = objects_.back().get();
        return SDKERR_SUCCESS;
    }

    SDKResult FreeAnnotationObject(ICustomizedAnnotationObject* annotation) override
    {
        LogCall(L"FreeAnnotationObject", {Ptr(L"annotation", annotation)});
        if (SDKResult refused = CheckOwner(render_))
            return refused;
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [&](const std::unique_ptr<SimAnnotation>& held) { return held.get() == annotation; });
        // Also refuses a null pointer and any object made by another controller.
        if (!annotation || it == objects_.end())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          L"FreeAnnotationObject: not an annotation object of this controller");
        // Freeing twice, or freeing after the owner went, is refused with the reason the object
        // went.
        if (const wchar_t* gone = (*it)->Gone())
            return CheckOpen(false, LAST_ERROR_SYSTEM, gone);
        (*it)->Go(L"annotation object");
        return SDKERR_SUCCESS;
    }

    void ObjectsGo(const wchar_t* with)
    {
        // Objects already gone keep their first reason.
        for (auto& object : objects_)
            object->Go(with);
    }

    void Close()
    {
        // The controller itself stays in the list; only its sink and its objects go.
        sink_ = nullptr;
        ObjectsGo(L"meeting service");
    }

private:
    ShareRender* render_;
    ICustomizedAnnotationControllerEvent* sink_ = nullptr;
    // Kept for the process, so that a pointer the host keeps answers an error.
    std::vector<std::unique_ptr<SimAnnotation>> objects_;
};

// The own share's controller first, then one for each render asked about, in
// the order they were first asked for; kept for the process.
std::vector<std::unique_ptr<CustomizedAnnotationController>>& Controllers()
{
    // Allocated once and never deleted, so the list and every object outlive static destruction
    // and CleanUPSDK.
    static auto* controllers = [] {
        auto* made = new std::vector<std::unique_ptr<CustomizedAnnotationController>>;
        // Put first so that CloseOwnShareAnnotation can find the own share's controller at the
        // front.
        made->push_back(std::make_unique<CustomizedAnnotationController>(nullptr));
        return made;
    }();
    return *controllers;
}

class AnnotationController final : public IAnnotationController {
public:
    // A render that went gets no controller; its call is marked.
    ICustomizedAnnotationController* GetCustomizedAnnotationController(ShareRender* render) override
    {
        LogCall(L"GetCustomizedAnnotationController", {Ptr(L"render", render)});
        // Null outside customised-UI mode, with the meeting service closed, or while a test
        // withholds the call.
        if (!MeetingServiceOpen() || !Init().customizedUI || Withheld(L"GetCustomizedAnnotationController"))
            return nullptr;
        if (render && CheckShareRender(render) != SDKERR_SUCCESS)
            return nullptr;
        auto& controllers = Controllers();
        // Found by render pointer, so asking again for the same render returns the same
        // controller, and a null render returns the front one.
        for (auto& controller : controllers)
            if (controller->Render() == render)
                return controller.get();
        // One controller is added for each new render and is never removed.
        controllers.push_back(std::make_unique<CustomizedAnnotationController>(render));
        return controllers.back().get();
    }
};

}  // namespace

IAnnotationController& AnnotationControllerObject()
{
    // One controller for the process, never deleted.
    static auto* controller = new AnnotationController;
    return *controller;
}

void CloseAnnotation()
{
    // Every controller is closed, the renders' as well as the own share's.
    for (auto& controller : Controllers())
        controller->Close();
}

void CloseOwnShareAnnotation()
{
    // Only the own share's objects go; its controller keeps its sink, and the renders' controllers
    // are untouched.
    Controllers().front()->ObjectsGo(L"customised-UI manager");
}

}  // namespace ZOVIDER::sim
