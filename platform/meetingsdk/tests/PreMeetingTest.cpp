// The pre-meeting store: schedule, find, edit, list, delete.

#include "SdkFixture.h"

namespace sdktest {
namespace {

using PreMeetingStore = SdkTest;

class HostList final : public IList<IAlternativeHostInfo*> {
public:
    struct Host final : IAlternativeHostInfo {
        explicit Host(const wchar_t* email) : email(email) {}
        const wchar_t* GetEmail() override { return email.c_str(); }
        std::wstring email;
    };
    std::vector<Host> hosts;
    int GetCount() override { return static_cast<int>(hosts.size()); }
    IAlternativeHostInfo* GetItem(int index) override
    {
        return index >= 0 && index < GetCount() ? &hosts[static_cast<size_t>(index)] : nullptr;
    }
};

TEST_F(PreMeetingStore, ScheduleFindEditListDeleteRoundTrip)
{
    SignIn();
    IPreMeetingService* service = PreMeeting();
    ScheduleItem* item = service->CreateScheduleItem();
    ASSERT_NE(item, nullptr);
    item->SetStartTime(1900000000);
    item->SetDurationMinutes(90);
    item->GetVideo()->SetHostVideoOn(false);
    EXPECT_EQ(item->GetAudio()->CheckAudioType(MEETING_AUDIO_BOTH), SDKERR_SUCCESS);
    item->GetAudio()->SetAudioType(MEETING_AUDIO_COMPUTER);
    item->GetAudio()->GetDialInEditor()->AddSelectedCountry(L"Japan");
    item->GetOptions()->SetTopic(L"Quarterly planning");
    item->GetOptions()->SetPasswordOn(true);
    item->GetOptions()->SetPassword(L"2468");
    item->GetOptions()->SetWaitingRoom(true);
    bool allowed = false;
    EXPECT_EQ(item->GetPermissions()->CanSetJoinBeforeHost(allowed), 0);
    EXPECT_TRUE(allowed);
    {
        HostList hosts;  // freed right after the call: the service copies it
        hosts.hosts.emplace_back(L"a@talvero.example");
        hosts.hosts.emplace_back(L"b@talvero.example");
        item->GetOptions()->SetAlternativeHosts(&hosts);
    }

    // The new meeting is findable when its result arrives.
    UINT64 number = 0;
    std::wstring topicAtEvent;
    recorder.onSchedule = [&](int result, UINT64 scheduled) {
        number = scheduled;
        if (MeetingItem* found = service->FindMeetingItem(scheduled); result == 1 && found)
            topicAtEvent = found->GetOptions()->GetTopic();
    };
    ASSERT_EQ(service->ScheduleMeeting(item), SDKERR_SUCCESS);
    EXPECT_FALSE(recorder.Has("schedule 1"));
    WaitFor("schedule 1");
    EXPECT_EQ(topicAtEvent, L"Quarterly planning");

    MeetingItem* stored = service->FindMeetingItem(number);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetStartTime(), 1900000000);
    EXPECT_EQ(stored->GetDurationMinutes(), 90);
    EXPECT_FALSE(stored->IsPersonalMeeting());
    EXPECT_FALSE(stored->GetVideo()->IsHostVideoOn());
    int audio = 0;
    stored->GetAudio()->GetAudioType(audio);
    EXPECT_EQ(audio, MEETING_AUDIO_COMPUTER);
    bool locked = true;
    EXPECT_TRUE(stored->GetOptions()->IsWaitingRoomOn(locked));
    EXPECT_STREQ(stored->GetOptions()->GetPassword(), L"2468");
    EXPECT_EQ(stored->GetJoinLink(), L"https://meet.example/j/" + std::to_wstring(number) + L"?pwd=2468");
    IList<IAlternativeHostInfo*>* hosts = stored->GetOptions()->GetAlternativeHosts();
    ASSERT_EQ(hosts->GetCount(), 2);
    EXPECT_STREQ(hosts->GetItem(1)->GetEmail(), L"b@talvero.example");
    EXPECT_EQ(hosts->GetItem(2), nullptr);
    service->DestroyScheduleItem(item);

    ScheduleItem* edit = service->CreateEditItem(number);
    ASSERT_NE(edit, nullptr);
    IList<const wchar_t*>* selected = edit->GetDialIn()->GetDialInInfo()->GetSelectedCountries();
    ASSERT_EQ(selected->GetCount(), 1);
    EXPECT_STREQ(selected->GetItem(0), L"Japan");
    edit->GetOptions()->SetTopic(L"Planning, moved");
    edit->GetOptions()->SetPasswordOn(false);
    recorder.onSchedule = nullptr;
    recorder.events.clear();
    ASSERT_EQ(service->EditMeeting(edit), SDKERR_SUCCESS);
    WaitFor("schedule 1");
    EXPECT_EQ(service->FindMeetingItem(number), stored) << "the same item, changed";
    EXPECT_STREQ(stored->GetOptions()->GetTopic(), L"Planning, moved");
    EXPECT_EQ(stored->GetJoinLink(), L"https://meet.example/j/" + std::to_wstring(number));
    service->DestroyEditItem(edit);

    ASSERT_EQ(service->ListMeeting(), SDKERR_SUCCESS);
    WaitFor("list 1 5123456789 " + std::to_string(number));
    EXPECT_TRUE(service->FindMeetingItem(5123456789ull)->IsPersonalMeeting());

    ASSERT_EQ(service->DeleteMeeting(number), SDKERR_SUCCESS);
    EXPECT_NE(service->FindMeetingItem(number), nullptr) << "deleted when the result arrives";
    WaitFor("delete 1");
    EXPECT_EQ(service->FindMeetingItem(number), nullptr);
    EXPECT_STREQ(stored->GetOptions()->GetTopic(), L"Planning, moved") << "an item kept by the host stays readable";
    recorder.events.clear();
    ASSERT_EQ(service->ListMeeting(), SDKERR_SUCCESS);
    WaitFor("list 1 5123456789");
}

TEST_F(PreMeetingStore, FailedResultsKeepTheStoreAndSetTheLastError)
{
    SignIn();
    IPreMeetingService* service = PreMeeting();
    ScheduleItem* item = service->CreateScheduleItem();
    item->GetOptions()->SetTopic(L"Never stored");
    SimSetOutcome(L"ScheduleMeeting", 0, 1);
    ASSERT_EQ(service->ScheduleMeeting(item), SDKERR_SUCCESS);
    WaitFor("schedule 0");
    EXPECT_EQ(GetDoroLastError()->GetErrorCode(), 0);
    EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_SYSTEM);
    ASSERT_EQ(service->ListMeeting(), SDKERR_SUCCESS);
    WaitFor("list 1 5123456789");
}

TEST_F(PreMeetingStore, AJoinOfAStoredMeetingUsesItsTopicAndPassword)
{
    SignIn();
    ScheduleItem* item = PreMeeting()->CreateScheduleItem();
    item->GetOptions()->SetTopic(L"Stored");
    item->GetOptions()->SetPasswordOn(true);
    item->GetOptions()->SetPassword(L"1357");
    UINT64 number = 0;
    recorder.onSchedule = [&](int, UINT64 scheduled) { number = scheduled; };
    ASSERT_EQ(PreMeeting()->ScheduleMeeting(item), SDKERR_SUCCESS);
    WaitFor("schedule 1");
    MeetingJoinRequest request = JoinRequest(number, L"", L"1357");
    request.userType = USER_TYPE_SIGNED_IN;
    ASSERT_EQ(Meeting()->Join(request), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_STREQ(Meeting()->GetMeetingInfo()->GetMeetingTopic(), L"Stored");
    IUserInfo* self = Meeting()->GetParticipantsController()->GetOwnUserInfo();
    EXPECT_TRUE(self->IsHost()) << "the owner hosts the meeting";
    EXPECT_STREQ(self->GetUserName(), L"Talvero User");
}

}  // namespace
}  // namespace sdktest
