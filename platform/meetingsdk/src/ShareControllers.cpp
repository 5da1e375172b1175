// Sharing and remote control of a share: the controllers of the meeting
// service. Each takes its one handler; the operations beyond that
// answer SDKERR_NOT_IMPLEMENTED until the simulation carries them out.

#include "MeetingModel.h"
#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

class ShareController final : public IMeetingShareController {
public:
    SDKResult SetEventSink(IMeetingShareCtrlEvent* sink) override
    {
        LogCall(L"Share.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }
    bool MayStartShare() override
    {
        LogCall(L"MayStartShare");
        Meeting* meeting = ActiveMeeting();
        return meeting && meeting->Find(0);
    }
    SDKResult ShareMonitor(const wchar_t*) override { return NotSimulated(L"ShareMonitor"); }
    SDKResult ShareWhiteboard() override { return NotSimulated(L"ShareWhiteboard"); }
    SDKResult ShareWindow(HWND) override { return NotSimulated(L"ShareWindow"); }
    SDKResult EndShare() override { return NotSimulated(L"EndShare"); }
    // Nobody shares in the simulation's meetings.
    IList<unsigned int>* SharingUsers() override
    {
        LogCall(L"SharingUsers");
        return nullptr;
    }

    void Close() { sink_ = nullptr; }

private:
    IMeetingShareCtrlEvent* sink_ = nullptr;
};

class RemoteController final : public IMeetingRemoteController {
public:
    SDKResult SetEventSink(IMeetingRemoteCtrlEvent* sink) override
    {
        LogCall(L"RemoteControl.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }
    SDKResult CanEnterControl(unsigned int) override { return NotSimulated(L"CanEnterControl"); }
    SDKResult EnterControl(unsigned int) override { return NotSimulated(L"EnterControl"); }
    SDKResult GiveControlTo(unsigned int) override { return NotSimulated(L"GiveControlTo"); }
    SDKResult DeclineControlRequest(unsigned int) override { return NotSimulated(L"DeclineControlRequest"); }
    SDKResult RevokeControl() override { return NotSimulated(L"RevokeControl"); }
    SDKResult RequestControl(unsigned int) override { return NotSimulated(L"RequestControl"); }
    SDKResult GiveUpControl(unsigned int) override { return NotSimulated(L"GiveUpControl"); }

    void Close() { sink_ = nullptr; }

private:
    IMeetingRemoteCtrlEvent* sink_ = nullptr;
};

ShareController& TheShare()
{
    static ShareController* share = new ShareController;
    return *share;
}

RemoteController& TheRemote()
{
    static RemoteController* remote = new RemoteController;
    return *remote;
}

}  // namespace

IMeetingShareController& ShareControllerObject()
{
    return TheShare();
}

IMeetingRemoteController& RemoteControllerObject()
{
    return TheRemote();
}

void CloseShareControllers()
{
    TheShare().Close();
    TheRemote().Close();
}

}  // namespace ZOVIDER::sim
