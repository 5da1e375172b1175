/*
 * Wraps the SDK's meeting recording controller in one manager for the whole process. Each action
 * fetches the controller through Controller(), which attaches to the current meeting when none is
 * held, and answers true only on SDKERR_SUCCESS. The same object handles the controller's events:
 * it turns status, permission and conversion results into posted in-meeting messages in language_,
 * and passes starts and stops of either recording to the single state listener. When the SDK asks
 * how a local recording is laid out, it picks the first offered layout in a fixed order and fills
 * its sources from the helper's own lists.
 */
#include "meeting/CustomizedUIRecordMgr.h"

#include <algorithm>

#include "common/StringHelpers.h"
#include "meeting/InMeetingMessage.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// The boxes' texts fit in 256 characters with their terminator.
constexpr size_t kMaxBoxText = 255;
// At most this many participants' videos go into a recorded layout.
constexpr int kMaxVideoSources = 5;

// A null list counts as empty, so callers need not test it before reading items.
int CountOf(IList<unsigned int>* list)
{
    return list ? list->GetCount() : 0;
}

void AddVideoSources(RecordingLayoutHelper& layout)
{
    IList<unsigned int>* sources = layout.VideoSources();
    // At most five sources are added, in list order: of 8 offered, items 0 to 4 are added.
    const int count = std::min(CountOf(sources), kMaxVideoSources);
    for (int i = 0; i < count; ++i)
        layout.AddVideoSource(sources->GetItem(i));
}

// The share when there is one, else the first candidate for the main video.
void AddShareOrMainVideo(RecordingLayoutHelper& layout)
{
    if (layout.HasShareSource()) {
        layout.AddShareSource();
        return;
    }
    IList<unsigned int>* candidates = layout.MainVideoCandidates();
    // With no candidate the layout is left without a main video.
    if (CountOf(candidates) > 0)
        layout.SetMainVideoSource(candidates->GetItem(0));
}

void UseActiveSourceIfAny(RecordingLayoutHelper& layout)
{
    if (layout.HasActiveSource())
        layout.UseActiveSource();
}

}  // namespace

CustomizedUIRecordMgr& CustomizedUIRecordMgr::GetRecordMgr()
{
    // Left alive at the end: the SDK may still hold it as its handler.
    static CustomizedUIRecordMgr* instance = new CustomizedUIRecordMgr;
    return *instance;
}

IMeetingRecordingController* CustomizedUIRecordMgr::Controller()
{
    // Attaching again on each call while no controller is held lets a meeting service that appears
    // later still be found.
    if (!controller_)
        AttachToMeeting();
    return controller_;
}

void CustomizedUIRecordMgr::AttachToMeeting()
{
    IMeetingService* service = SDKInterfaceWrap::GetInst().GetMeetingService();
    // A controller of an earlier meeting is never used again; it may have
    // gone with its service, so nothing is given back to it.
    controller_ = service ? service->GetRecordingController() : nullptr;
    // The hold on the earlier controller is let go before the new one is taken with this manager
    // as its handler.
    controllerEvents_.Forget();
    controllerEvents_.Take(controller_, this);
}

bool CustomizedUIRecordMgr::CanStartLocalRecording()
{
    // The forms without an argument ask with user id 0.
    return CanStartLocalRecording(0);
}

bool CustomizedUIRecordMgr::CanStartLocalRecording(unsigned int userId)
{
    IMeetingRecordingController* controller = Controller();
    // The first argument false asks about local recording; the cloud forms pass true.
    return controller && Succeeded(controller->MayStartRecording(false, userId));
}

bool CustomizedUIRecordMgr::CanStartCloudRecording()
{
    return CanStartCloudRecording(0);
}

bool CustomizedUIRecordMgr::CanStartCloudRecording(unsigned int userId)
{
    IMeetingRecordingController* controller = Controller();
    return controller && Succeeded(controller->MayStartRecording(true, userId));
}

bool CustomizedUIRecordMgr::StartLocalRecording(INT64& startTime)
{
    IMeetingRecordingController* controller = Controller();
    if (!controller)
        return false;
    // The folder is held in a named string so the pointer given to the SDK stays valid through the
    // call.
    const std::wstring folder = LocalRecordingFolder();
    return Succeeded(controller->StartLocal(startTime, folder.c_str()));
}

bool CustomizedUIRecordMgr::StopLocalRecording(INT64& stopTime)
{
    IMeetingRecordingController* controller = Controller();
    return controller && Succeeded(controller->StopLocal(stopTime));
}

bool CustomizedUIRecordMgr::StartCloudRecording()
{
    IMeetingRecordingController* controller = Controller();
    return controller && Succeeded(controller->StartCloud());
}

bool CustomizedUIRecordMgr::StopCloudRecording()
{
    IMeetingRecordingController* controller = Controller();
    return controller && Succeeded(controller->StopCloud());
}

bool CustomizedUIRecordMgr::CanAllowDisallowLocalRecording()
{
    IMeetingRecordingController* controller = Controller();
    return controller && Succeeded(controller->MayChangeLocalPermission());
}

bool CustomizedUIRecordMgr::AllowLocalRecording(unsigned int userId)
{
    IMeetingRecordingController* controller = Controller();
    return controller && Succeeded(controller->GrantLocalRecording(userId));
}

bool CustomizedUIRecordMgr::DisallowLocalRecording(unsigned int userId)
{
    IMeetingRecordingController* controller = Controller();
    return controller && Succeeded(controller->RevokeLocalRecording(userId));
}

// ---- events ----------------------------------------------------------------------

std::wstring CustomizedUIRecordMgr::ConversionText(bool success, int result, const wchar_t* filePath,
                                                   UILanguage language)
{
    const bool english = IsEnglish(language);
    // A success shows the path, isolated and bounded to 255 characters, and a null path shows as
    // empty. A failure shows the code: result -3 gives "iResult=-3" in English.
    if (success)
        return BoundedText(std::wstring(english ? L"convert to mp4 success->" : L"已转换为 MP4：") +
                               IsolatedText(filePath ? filePath : L""),
                           kMaxBoxText);
    return BoundedText((english ? L"iResult=" : L"转换为 MP4 失败，iResult=") + std::to_wstring(result), kMaxBoxText);
}

// The other recording's status 1 shows nothing; a status the program does not
// know shows nothing either.
std::wstring CustomizedUIRecordMgr::RecordingStateText(RecordingStatus status, bool other, UILanguage language)
{
    const bool english = IsEnglish(language);
    switch (status) {
    case RECORDING_STATUS_STARTED:
        return english ? L"recording start" : L"录制已开始";
    case RECORDING_STATUS_STOPPED:
        // For the other recording a stop shows no box, though TellState has already passed it to
        // the listener.
        return other ? L"" : english ? L"recording stop" : L"录制已停止";
    case RECORDING_STATUS_DISK_FULL:
        return english ? L"recording diskfull" : L"磁盘已满，录制无法继续";
    case RECORDING_STATUS_PAUSED:
        return english ? L"recording pause" : L"录制已暂停";
    case RECORDING_STATUS_CONNECTING:
        return english ? L"recording connecting" : L"录制正在连接";
    default:
        return L"";
    }
}

std::wstring CustomizedUIRecordMgr::RecordPermissionText(bool mayRecord, UILanguage language)
{
    if (IsEnglish(language))
        return mayRecord ? L"you can record now." : L"you can not record now.";
    return mayRecord ? L"您现在可以录制了。" : L"您现在不能录制。";
}

// The events come inside the SDK's callbacks, and in bursts: each box is
// posted, and a box of its kind still waiting shows the newer state instead.
void CustomizedUIRecordMgr::HandleConversionDone(bool success, int result, const wchar_t* filePath)
{
    PostInMeetingMessage(ConversionText(success, result, filePath, language_), nullptr, InMeetingNotice_Conversion);
}

void CustomizedUIRecordMgr::TellState(bool cloud, RecordingStatus status)
{
    // Only starts and stops reach the listener, as on and off; disk full, pause and connecting do
    // not.
    if (stateListener_ && (status == RECORDING_STATUS_STARTED || status == RECORDING_STATUS_STOPPED))
        stateListener_->HandleRecordingOn(cloud, status == RECORDING_STATUS_STARTED);
}

void CustomizedUIRecordMgr::HandleOtherRecordingState(RecordingStatus status)
{
    // The other recording is reported to the listener as the cloud one.
    TellState(true, status);
    const std::wstring text = RecordingStateText(status, true, language_);
    // An empty text, for a status that shows none, posts no box.
    if (!text.empty())
        PostInMeetingMessage(text, nullptr, InMeetingNotice_OtherRecordingState);
}

void CustomizedUIRecordMgr::HandleRecordingState(RecordingStatus status)
{
    // This manager's own recording is reported to the listener as the local one.
    TellState(false, status);
    const std::wstring text = RecordingStateText(status, false, language_);
    if (!text.empty())
        PostInMeetingMessage(text, nullptr, InMeetingNotice_RecordingState);
}

void CustomizedUIRecordMgr::HandleRecordPermission(bool mayRecord)
{
    PostInMeetingMessage(RecordPermissionText(mayRecord, language_), nullptr, InMeetingNotice_RecordPermission);
}

// The first layout the SDK offers in this order: share with gallery, share
// with the main video, gallery, active speaker, audio only.
void CustomizedUIRecordMgr::HandleRecordingLayout(RecordingLayoutHelper* layout)
{
    if (!layout)
        return;
    // SupportedLayouts is a bit set; when none of these bits is set, no layout is chosen.
    const unsigned int offered = layout->SupportedLayouts();
    if (offered & RECORDING_LAYOUT_SHARE_WITH_GALLERY) {
        layout->SelectLayout(RECORDING_LAYOUT_SHARE_WITH_GALLERY);
        // The share or main video goes first, then up to five participants, then the active source
        // when there is one.
        AddShareOrMainVideo(*layout);
        AddVideoSources(*layout);
        UseActiveSourceIfAny(*layout);
    } else if (offered & RECORDING_LAYOUT_SHARE_WITH_MAIN_VIDEO) {
        layout->SelectLayout(RECORDING_LAYOUT_SHARE_WITH_MAIN_VIDEO);
        // This layout takes no gallery sources.
        AddShareOrMainVideo(*layout);
    } else if (offered & RECORDING_LAYOUT_GALLERY) {
        layout->SelectLayout(RECORDING_LAYOUT_GALLERY);
        AddVideoSources(*layout);
        UseActiveSourceIfAny(*layout);
    } else if (offered & RECORDING_LAYOUT_ACTIVE_SPEAKER) {
        layout->SelectLayout(RECORDING_LAYOUT_ACTIVE_SPEAKER);
        // Only the active source is added, and only when the helper has one.
        UseActiveSourceIfAny(*layout);
    } else if (offered & RECORDING_LAYOUT_AUDIO_ONLY) {
        // Audio only takes no sources.
        layout->SelectLayout(RECORDING_LAYOUT_AUDIO_ONLY);
    }
}
