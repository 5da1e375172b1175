// The far-end camera controller of the video controller: the camera of the
// participant the active-speaker video shows is turned and zoomed, each
// movement a begin, a continue and an end, in that order.

#include "InMeeting.h"
#include "Services.h"

namespace ZOVIDER::sim {

namespace {

enum class Move { None, Left, Right, Up, Down, ZoomIn, ZoomOut };

// Every direction's turn has the same three steps. Outside the class, so that
// the formatter still sees the class body as one.
// clang-format off
#define SIM_CAMERA_MOVE(Kind)                                                   \
    SDKResult BeginTurn##Kind() override { return Begin(L"BeginTurn" L## #Kind, Move::Kind); }          \
    SDKResult ContinueTurn##Kind() override { return Continue(L"ContinueTurn" L## #Kind, Move::Kind); } \
    SDKResult EndTurn##Kind() override { return End(L"EndTurn" L## #Kind, Move::Kind); }
// clang-format on

class CameraController final : public ICameraController {
public:
    unsigned int GetControlledUserId() override
    {
        LogCall(L"Camera.GetControlledUserId");
        SimUser* user = Controlled();
        return user ? user->id : 0;
    }
    SDKResult RequestControlRight() override
    {
        LogCall(L"Camera.RequestControlRight");
        return CheckControlled(L"RequestControlRight");
    }
    SDKResult GiveUpControlRight() override
    {
        LogCall(L"Camera.GiveUpControlRight");
        return CheckControlled(L"GiveUpControlRight");
    }

    SIM_CAMERA_MOVE(Left)
    SIM_CAMERA_MOVE(Right)
    SIM_CAMERA_MOVE(Up)
    SIM_CAMERA_MOVE(Down)
    SDKResult BeginZoomIn() override { return Begin(L"BeginZoomIn", Move::ZoomIn); }
    SDKResult ContinueZoomIn() override { return Continue(L"ContinueZoomIn", Move::ZoomIn); }
    SDKResult EndZoomIn() override { return End(L"EndZoomIn", Move::ZoomIn); }
    SDKResult BeginZoomOut() override { return Begin(L"BeginZoomOut", Move::ZoomOut); }
    SDKResult ContinueZoomOut() override { return Continue(L"ContinueZoomOut", Move::ZoomOut); }
    SDKResult EndZoomOut() override { return End(L"EndZoomOut", Move::ZoomOut); }

    // The camera may be steered while another participant shows a video;
    // SimSetOutcome("CanControlCamera", 0 or 1) sets the answer.
    SDKResult CanControlCamera(bool& canControl) override
    {
        LogCall(L"Camera.CanControlCamera");
        canControl = false;
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"CanControlCamera", own))
            return refused;
        SimUser* user = Controlled();
        canControl = TakeOutcome(L"CanControlCamera").value_or(user && user->videoOn ? 1 : 0) != 0;
        return SDKERR_SUCCESS;
    }

private:
    static std::wstring Logged(const wchar_t* call) { return std::wstring(L"Camera.") + call; }

    // The first other participant present: the one the active speaker shows.
    static SimUser* Controlled()
    {
        Meeting* meeting = ActiveMeeting();
        if (!meeting)
            return nullptr;
        for (auto& user : meeting->users)
            if (user->present && !user->self)
                return user.get();
        return nullptr;
    }

    SDKResult CheckControlled(const wchar_t* call)
    {
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(call, own))
            return refused;
        if (!Controlled())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no far-end camera to control");
        return SDKERR_SUCCESS;
    }

    SDKResult Begin(const wchar_t* call, Move move)
    {
        LogCall(Logged(call).c_str());
        if (SDKResult refused = CheckControlled(call))
            return refused;
        if (move_ != Move::None)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"another movement of the camera is under way");
        move_ = move;
        return SDKERR_SUCCESS;
    }

    SDKResult Continue(const wchar_t* call, Move move)
    {
        LogCall(Logged(call).c_str());
        if (SDKResult refused = CheckControlled(call))
            return refused;
        if (move_ != move)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the movement was not begun");
        return SDKERR_SUCCESS;
    }

    SDKResult End(const wchar_t* call, Move move)
    {
        LogCall(Logged(call).c_str());
        if (move_ != move)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the movement was not begun");
        move_ = Move::None;
        return CheckControlled(call);
    }

    Move move_ = Move::None;
};
#undef SIM_CAMERA_MOVE

CameraController& TheCamera()
{
    static CameraController* camera = new CameraController;
    return *camera;
}

}  // namespace

ICameraController* OfferCameraController()
{
    return OfferObject(L"GetCameraController", ActiveMeeting() != nullptr, TheCamera());
}

}  // namespace ZOVIDER::sim
