#pragma once

// What is shared in the meeting under way, for the share and remote-control
// controllers (ShareControllers.cpp), the annotation objects (Annotation.cpp)
// and the share renders that draw it (CustomizedUI.cpp, SharePainting.cpp).

#include <zovider/zovider_sdk.h>

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace ZOVIDER::sim {

enum class ShareContent { Monitor, Whiteboard, Window };

// One mark an annotation call left on a share: what the tool draws, in the
// pen's colour and width at the time. serial places it on the share.
struct Stroke {
    AnnotationTool tool = ANNOTATION_TOOL_NONE;
    COLORREF colour = RGB(255, 0, 0);
    long width = 3;
    bool own = true;  // drawn by the own user, not by the sharer or another viewer
    unsigned int serial = 0;
};

struct SimShare {
    unsigned int userId = 0;
    ShareContent content = ShareContent::Monitor;
    // The window's title, or the monitor's device name.
    std::wstring title;
    std::vector<Stroke> strokes;
    std::vector<Stroke> undone;  // what the own user's redo brings back
    unsigned int nextSerial = 0;
};

// The switches a test turns with the injected event "sharePermissions"; they
// hold until SimReset (or the next InitSDK).
struct SharePermissions {
    bool mayStartShare = true;
    bool canEnterControl = true;
    bool mayGrantTo = true;
    bool mayAnnotate = true;
    bool annotationDisabled = false;
    bool maySaveSnapshot = true;
};
SharePermissions& Permissions();
void ResetSharing();

// The share of a present participant of the meeting under way (0: the own
// user), or null.
SimShare* FindShare(unsigned int userId);
// A stroke of a drawing tool, or nothing for the tools that only point or pick.
bool ToolDraws(AnnotationTool tool);

// The own user controls that participant's share by remote control now.
bool OwnUserControls(unsigned int sharerId);
// A click of the own user on a share render: passed on to the controlled
// screen (logged) while the own user controls it; false otherwise.
bool PassRemoteClick(unsigned int sharerId, POINT point);
// Where the own user's last click on that share landed, while in control.
bool LastRemoteClick(unsigned int sharerId, POINT& point);

// A far-side event of sharing or remote control; false when the event is unknown.
bool InjectShareEvent(const std::string& name, const nlohmann::json& event);
// A participant is leaving (still present): a share of theirs ends, remote
// control with them too.
void ShareUserLeft(unsigned int userId);

// ---- share renders (CustomizedUI.cpp) and their drawing (SharePainting.cpp) ----
// The content of a share changed: every render and the own whiteboard paint again.
void RepaintShares();
// 0 for a live share render of a live customised-UI manager; a render that went
// (itself, or with its manager) answers as its own calls do, marked in the call
// log after the entry of the call that reached it.
SDKResult CheckShareRender(ShareRender* render);
// Draws what the render of viewedUser shows into client.
void PaintShare(HDC dc, const RECT& client, unsigned int viewedUser);

// ---- annotation (Annotation.cpp) ----
IAnnotationController& AnnotationControllerObject();
void CloseAnnotation();
// A customised-UI manager went (DestroyCustomizedUIMgr, CleanUPSDK): the own
// share's annotation objects went with it.
void CloseOwnShareAnnotation();

}  // namespace ZOVIDER::sim
