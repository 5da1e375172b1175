// Recording: the controller of the meeting service. It takes its one handler;
// the operations beyond that answer SDKERR_NOT_IMPLEMENTED until the
// simulation carries them out. Sharing and remote control are in ScreenShare.cpp.

#include "MeetingModel.h"
#include "Services.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

class RecordingController final : public IMeetingRecordingController {
public:
    SDKResult SetEventSink(IMeetingRecordingCtrlEvent* sink) override
    {
        LogCall(L"Recording.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }
    SDKResult StartLocal(INT64&, const wchar_t*) override { return NotSimulated(L"StartLocal"); }
    SDKResult StopLocal(INT64&) override { return NotSimulated(L"StopLocal"); }
    SDKResult MayStartRecording(bool, unsigned int) override { return NotSimulated(L"MayStartRecording"); }
    SDKResult MayChangeLocalPermission() override { return NotSimulated(L"MayChangeLocalPermission"); }
    SDKResult StartCloud() override { return NotSimulated(L"StartCloud"); }
    SDKResult StopCloud() override { return NotSimulated(L"StopCloud"); }
    SDKResult GrantLocalRecording(unsigned int) override { return NotSimulated(L"GrantLocalRecording"); }
    SDKResult RevokeLocalRecording(unsigned int) override { return NotSimulated(L"RevokeLocalRecording"); }

    void Close() { sink_ = nullptr; }

private:
    IMeetingRecordingCtrlEvent* sink_ = nullptr;
};

RecordingController& TheRecording()
{
    static RecordingController* recording = new RecordingController;
    return *recording;
}

}  // namespace

IMeetingRecordingController& RecordingControllerObject()
{
    return TheRecording();
}

void CloseShareControllers()
{
    CloseScreenShare();
    TheRecording().Close();
}

}  // namespace ZOVIDER::sim
