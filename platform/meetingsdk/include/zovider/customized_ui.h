#pragma once

// Objects of the customised-UI mode (InitParam bit OPTIONAL_FEATURE_CUSTOMIZED_UI):
// the host places the SDK's video and share renders in windows of its own and
// annotates shares through the customised annotation objects.

#include "sdk_types.h"

namespace ZOVIDER {

class ICustomizedVideoContainer;
class IVideoRenderElement;
class ShareRender;

// Kind of a render element (CreateVideoElement, GetElementType).
enum VideoRenderElementType : int {
    VIDEO_ELEMENT_NONE = 0,
    VIDEO_ELEMENT_PREVIEW = 1,         // IPreviewVideoRenderElement
    VIDEO_ELEMENT_ACTIVE_SPEAKER = 2,  // IActiveVideoRenderElement
    VIDEO_ELEMENT_NORMAL = 3,          // INormalVideoRenderElement
};

class IVideoRenderElement {
public:
    // The kind tells which of the three derived interfaces the element is.
    virtual VideoRenderElementType GetElementType() = 0;
    virtual SDKResult SetRect(const RECT& rect) = 0;
    virtual SDKResult Show() = 0;
    virtual SDKResult Hide() = 0;
    // 0 when the element renders nobody.
    virtual unsigned int GetRenderedUser() = 0;

protected:
    virtual ~IVideoRenderElement() {}
};

class IPreviewVideoRenderElement : public IVideoRenderElement {
public:
    virtual SDKResult Start() = 0;
    virtual SDKResult Stop() = 0;

protected:
    ~IPreviewVideoRenderElement() override {}
};

class IActiveVideoRenderElement : public IVideoRenderElement {
public:
    virtual SDKResult Start() = 0;
    virtual SDKResult Stop() = 0;

protected:
    ~IActiveVideoRenderElement() override {}
};

class INormalVideoRenderElement : public IVideoRenderElement {
public:
    virtual SDKResult Subscribe(unsigned int userId) = 0;
    virtual SDKResult Unsubscribe(unsigned int userId) = 0;

protected:
    ~INormalVideoRenderElement() override {}
};

class ICustomizedVideoContainerEvent {
public:
    virtual ~ICustomizedVideoContainerEvent() {}
    virtual void OnRenderUserChanged(IVideoRenderElement* element, unsigned int userId) = 0;
    virtual void OnRenderDataTypeChanged(IVideoRenderElement* element, int dataType) = 0;
    // The SDK asks for the elements to be placed again.
    virtual void HandleVideoLayoutChange() = 0;
    virtual void HandleRenderElementDestroyed(IVideoRenderElement* element) = 0;
    // A message of the container's window.
    virtual void HandleContainerWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnContainerDestroyed(ICustomizedVideoContainer* container) = 0;
};

class ICustomizedVideoContainer {
public:
    virtual SDKResult SetEventSink(ICustomizedVideoContainerEvent* sink) = 0;
    virtual SDKResult CreateVideoElement(IVideoRenderElement** element, VideoRenderElementType kind) = 0;
    virtual SDKResult DestroyVideoElement(IVideoRenderElement* element) = 0;
    virtual SDKResult Show() = 0;
    virtual SDKResult Hide() = 0;
    virtual SDKResult SetRect(const RECT& rect) = 0;

protected:
    virtual ~ICustomizedVideoContainer() {}
};

class ICustomizedShareRenderEvent {
public:
    virtual ~ICustomizedShareRenderEvent() {}
    virtual void OnSharedUserChanged(unsigned int userId) = 0;
    virtual void OnShareContentSizeChanged(int width, int height) = 0;
    // A message of the render's window.
    virtual void HandleShareRenderWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Draws one participant's share into a window of the host.
class ShareRender {
public:
    virtual SDKResult SetEventSink(ICustomizedShareRenderEvent* sink) = 0;
    virtual SDKResult Show() = 0;
    virtual SDKResult Hide() = 0;
    virtual SDKResult SetViewedUser(unsigned int userId) = 0;
    virtual unsigned int GetViewedUser() = 0;
    virtual SDKResult SetRect(const RECT& rect) = 0;
    // The parent window moved.
    virtual SDKResult ParentMoved() = 0;

protected:
    virtual ~ShareRender() {}
};

class ICustomizedUIMgrEvent {
public:
    virtual ~ICustomizedUIMgrEvent() {}
    virtual void HandleVideoContainerDestroyed(ICustomizedVideoContainer* container) = 0;
    virtual void HandleShareRenderDestroyed(ShareRender* render) = 0;
};

// From CreateCustomizedUIMgr; released with DestroyCustomizedUIMgr.
class ICustomizedUIMgr {
public:
    virtual SDKResult SetEventSink(ICustomizedUIMgrEvent* sink) = 0;
    virtual SDKResult CreateVideoContainer(ICustomizedVideoContainer** container, HWND parent, const RECT& rect) = 0;
    virtual SDKResult DestroyVideoContainer(ICustomizedVideoContainer* container) = 0;
    virtual SDKResult DestroyAllVideoContainers() = 0;
    // rect: the screen rectangle of the render's window.
    virtual SDKResult CreateShareRender(ShareRender** render, HWND parent, const RECT& rect) = 0;
    virtual SDKResult DestroyShareRender(ShareRender* render) = 0;
    virtual SDKResult DestroyAllShareRenders() = 0;

protected:
    virtual ~ICustomizedUIMgr() {}
};

// ---- annotation of a share -----------------------------------------------

enum AnnotationTool : int {
    ANNOTATION_TOOL_NONE = 0,
    ANNOTATION_TOOL_PEN = 1,
    ANNOTATION_TOOL_HIGHLIGHTER = 2,
    ANNOTATION_TOOL_LINE = 3,
    ANNOTATION_TOOL_RECTANGLE = 4,
    ANNOTATION_TOOL_ELLIPSE = 5,
    ANNOTATION_TOOL_ARROW = 6,
    ANNOTATION_TOOL_RECTANGLE_PIECE = 7,
    ANNOTATION_TOOL_ELLIPSE_PIECE = 8,
    ANNOTATION_TOOL_SPOTLIGHT = 9,
    ANNOTATION_TOOL_ARROW_POINTER = 10,
    ANNOTATION_TOOL_ERASER = 11,
    ANNOTATION_TOOL_TEXT = 12,
    ANNOTATION_TOOL_SELECT = 13,
    ANNOTATION_TOOL_RECTANGLE_FILL = 14,
    ANNOTATION_TOOL_ELLIPSE_FILL = 15,
    ANNOTATION_TOOL_DOUBLE_ARROW = 16,
    ANNOTATION_TOOL_RHOMBUS = 17,
    ANNOTATION_TOOL_STAMP_ARROW = 18,
    ANNOTATION_TOOL_STAMP_CHECK = 19,
    ANNOTATION_TOOL_STAMP_CROSS = 20,
    ANNOTATION_TOOL_STAMP_STAR = 21,
    ANNOTATION_TOOL_STAMP_HEART = 22,
    ANNOTATION_TOOL_STAMP_QUESTION = 23,
};

enum AnnotationClearKind : int {
    ANNOTATION_CLEAR_ALL = 0,
    ANNOTATION_CLEAR_OWN = 1,
    ANNOTATION_CLEAR_VIEWERS = 2,
};

enum SnapshotFormat : int {
    SNAPSHOT_FORMAT_PNG = 0,
    SNAPSHOT_FORMAT_PDF = 1,
};

class ICustomizedAnnotationObject {
public:
    virtual bool AnnotationDisabled() = 0;
    virtual SDKResult MayAnnotate(bool& mayAnnotate) = 0;
    virtual SDKResult SelectTool(AnnotationTool tool) = 0;
    virtual SDKResult ClearDrawings(AnnotationClearKind kind) = 0;
    // color: red in the low byte, then green, then blue (a COLORREF).
    virtual SDKResult SetPenColor(unsigned long color) = 0;
    virtual SDKResult SetPenWidth(long width) = 0;
    virtual SDKResult UndoDrawing() = 0;
    virtual SDKResult RedoDrawing() = 0;
    // 0 when a snapshot may be stored.
    virtual SDKResult MaySaveSnapshot() = 0;
    virtual SDKResult StoreSnapshot(const wchar_t* folder, SnapshotFormat format) = 0;

protected:
    virtual ~ICustomizedAnnotationObject() {}
};

class ICustomizedAnnotationControllerEvent {
public:
    virtual ~ICustomizedAnnotationControllerEvent() {}
    virtual void OnAnnotationObjectDestroyed(ICustomizedAnnotationObject* annotation) = 0;
    virtual void OnAnnotationStatusChanged(ShareRender* render, int status) = 0;
};

class ICustomizedAnnotationController {
public:
    virtual SDKResult SetEventSink(ICustomizedAnnotationControllerEvent* sink) = 0;
    // render: null for the own share.
    virtual SDKResult MakeAnnotationObject(ShareRender* render, ICustomizedAnnotationObject** annotation) = 0;
    virtual SDKResult FreeAnnotationObject(ICustomizedAnnotationObject* annotation) = 0;

protected:
    virtual ~ICustomizedAnnotationController() {}
};

}  // namespace ZOVIDER
