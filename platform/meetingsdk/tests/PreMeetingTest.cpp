// The pre-meeting store: schedule, find, edit, list, delete.

#include "SdkFixture.h"

namespace sdktest {
namespace {

using PreMeetingStore = SdkTest;

// Test-side list of alternative hosts handed to SetAlternativeHosts. Each Host owns its email
// string.
class HostList final : public IList<IAlternativeHostInfo*> {
public:
    struct Host final : IAlternativeHostInfo {
        explicit Host(const wchar_t* email) : email(email) {}
        const wchar_t* GetEmail() override { return email.c_str(); }
        std::wstring email;
    };
    // Pointers returned by GetItem stay valid only while this vector does not grow.
    std::vector<Host> hosts;
    int GetCount() override { return static_cast<int>(hosts.size()); }
    IAlternativeHostInfo* GetItem(int index) override
    {
        // Out-of-range indexes, negative or past the end, give null.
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
    // The check only asks whether a type is allowed and sets nothing. The type actually stored is
    // the one set next.
    EXPECT_EQ(item->GetAudio()->CheckAudioType(MEETING_AUDIO_BOTH), SDKERR_SUCCESS);
    item->GetAudio()->SetAudioType(MEETING_AUDIO_COMPUTER);
    // This country is read back later through the edit item.
    item->GetAudio()->GetDialInEditor()->AddSelectedCountry(L"Japan");
    item->GetOptions()->SetTopic(L"Quarterly planning");
    item->GetOptions()->SetPasswordOn(true);
    item->GetOptions()->SetPassword(L"2468");
    item->GetOptions()->SetWaitingRoom(true);
    bool allowed = false;
    // The query returns 0 and reports through its bool argument.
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
    // Runs when the schedule result arrives. It records the new number and reads the topic of the
    // stored item at that moment.
    recorder.onSchedule = [&](int result, UINT64 scheduled) {
        number = scheduled;
        // Reads the topic only for a successful result with an item found.
        if (MeetingItem* found = service->FindMeetingItem(scheduled); result == 1 && found)
            topicAtEvent = found->GetOptions()->GetTopic();
    };
    ASSERT_EQ(service->ScheduleMeeting(item), SDKERR_SUCCESS);
    // The result is never recorded inside ScheduleMeeting.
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
    // The password is on, so the join link carries it as a pwd query.
    EXPECT_EQ(stored->GetJoinLink(), L"https://meet.example/j/" + std::to_wstring(number) + L"?pwd=2468");
    IList<IAlternativeHostInfo*>* hosts = stored->GetOptions()->GetAlternativeHosts();
    ASSERT_EQ(hosts->GetCount(), 2);
    EXPECT_STREQ(hosts->GetItem(1)->GetEmail(), L"b@talvero.example");
    // There are two hosts, so index 2 is out of range and gives null.
    EXPECT_EQ(hosts->GetItem(2), nullptr);
    // The stored item is independent of the schedule item, which can go once the schedule is done.
    service->DestroyScheduleItem(item);

    // The edit item is filled from the stored meeting, including the dial-in countries.
    ScheduleItem* edit = service->CreateEditItem(number);
    ASSERT_NE(edit, nullptr);
    IList<const wchar_t*>* selected = edit->GetDialIn()->GetDialInInfo()->GetSelectedCountries();
    ASSERT_EQ(selected->GetCount(), 1);
    EXPECT_STREQ(selected->GetItem(0), L"Japan");
    edit->GetOptions()->SetTopic(L"Planning, moved");
    edit->GetOptions()->SetPasswordOn(false);
    // Clears the handler, so this edit's result does not overwrite the number or touch the outer
    // locals.
    recorder.onSchedule = nullptr;
    recorder.events.clear();
    ASSERT_EQ(service->EditMeeting(edit), SDKERR_SUCCESS);
    WaitFor("schedule 1");
    EXPECT_EQ(service->FindMeetingItem(number), stored) << "the same item, changed";
    EXPECT_STREQ(stored->GetOptions()->GetTopic(), L"Planning, moved");
    // With the password off, the link carries only the number.
    EXPECT_EQ(stored->GetJoinLink(), L"https://meet.example/j/" + std::to_wstring(number));
    service->DestroyEditItem(edit);

    ASSERT_EQ(service->ListMeeting(), SDKERR_SUCCESS);
    // The personal meeting number comes first in the list, then the scheduled meeting.
    WaitFor("list 1 5123456789 " + std::to_string(number));
    EXPECT_TRUE(service->FindMeetingItem(5123456789ull)->IsPersonalMeeting());

    ASSERT_EQ(service->DeleteMeeting(number), SDKERR_SUCCESS);
    // Deletion also waits for its result.
    EXPECT_NE(service->FindMeetingItem(number), nullptr) << "deleted when the result arrives";
    WaitFor("delete 1");
    EXPECT_EQ(service->FindMeetingItem(number), nullptr);
    EXPECT_STREQ(stored->GetOptions()->GetTopic(), L"Planning, moved") << "an item kept by the host stays readable";
    recorder.events.clear();
    ASSERT_EQ(service->ListMeeting(), SDKERR_SUCCESS);
    // Only the personal meeting is left.
    WaitFor("list 1 5123456789");
}

TEST_F(PreMeetingStore, FailedResultsKeepTheStoreAndSetTheLastError)
{
    SignIn();
    IPreMeetingService* service = PreMeeting();
    ScheduleItem* item = service->CreateScheduleItem();
    item->GetOptions()->SetTopic(L"Never stored");
    // Forces the schedule result to 0, which the recorder logs as "schedule 0".
    SimSetOutcome(L"ScheduleMeeting", 0, 1);
    ASSERT_EQ(service->ScheduleMeeting(item), SDKERR_SUCCESS);
    WaitFor("schedule 0");
    EXPECT_EQ(GetDoroLastError()->GetErrorCode(), 0);
    // A failed schedule sets a system-type last error whose code is that result, 0.
    EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_SYSTEM);
    ASSERT_EQ(service->ListMeeting(), SDKERR_SUCCESS);
    // Nothing was stored: the list holds only the personal meeting.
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
    // Keeps the number whatever the result. The wait below is for success only.
    recorder.onSchedule = [&](int, UINT64 scheduled) { number = scheduled; };
    ASSERT_EQ(PreMeeting()->ScheduleMeeting(item), SDKERR_SUCCESS);
    WaitFor("schedule 1");
    // An empty name with a signed-in user: the meeting's owner joins it.
    MeetingJoinRequest request = JoinRequest(number, L"", L"1357");
    request.userType = USER_TYPE_SIGNED_IN;
    ASSERT_EQ(Meeting()->Join(request), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_STREQ(Meeting()->GetMeetingInfo()->GetMeetingTopic(), L"Stored");
    IUserInfo* self = Meeting()->GetParticipantsController()->GetOwnUserInfo();
    // The name comes from the account's display name, not from the request.
    EXPECT_TRUE(self->IsHost()) << "the owner hosts the meeting";
    EXPECT_STREQ(self->GetUserName(), L"Talvero User");
}

}  // namespace
}  // namespace sdktest

namespace sdktest {
namespace {

// The built-in account with a store of its own.
std::wstring ScenarioWithStore(const std::wstring& meetings, const std::wstring& more = L"")
{
    // The meetings text goes inside the account's meetings array. The more text is appended after
    // that array in the same account object, so it must start with a comma, for example
    // ",\"listedUnknownNumbers\":[0,777]".
    return std::wstring(L"{\"appKey\":\"") + TEST_APP_KEY + L"\",\"appSecret\":\"" + TEST_APP_SECRET +
           L"\",\"accounts\":[{\"email\":\"" + TEST_ACCOUNT_EMAIL + L"\",\"password\":\"" + TEST_ACCOUNT_PASSWORD +
           L"\",\"displayName\":\"Talvero User\",\"personalMeetingNumber\":5123456789,\"meetings\":[" + meetings +
           L"]" + more + L"}]}";
}

using PreMeetingScenario = SdkTest;

TEST_F(PreMeetingScenario, StoredMeetingsKeepTheOptionsTheScenarioGives)
{
    // The first meeting sets every option the scenario accepts. The second uses the largest 64-bit
    // number. The extra text lists numbers that have no stored meeting.
    ASSERT_EQ(SimLoadScenario(
                  ScenarioWithStore(L"{\"number\":8612340001,\"topic\":\"Weekly\",\"recurring\":true,\"audioType\":2,"
                                    L"\"hostVideo\":false,\"attendeeVideo\":true,\"joinBeforeHost\":true,"
                                    L"\"muteOnEntry\":true,\"usePersonalMeetingNumber\":true,\"autoRecord\":true,"
                                    L"\"publicList\":true,\"languageInterpretation\":true,"
                                    L"\"alternativeHosts\":[\"a@x.test\",null],\"dialInCountries\":[\"Japan\"],"
                                    L"\"tollFree\":true},"
                                    L"{\"number\":18446744073709551615,\"topic\":\"Largest\"}",
                                    L",\"listedUnknownNumbers\":[0,777]")
                      .c_str()),
              0u)
        << Narrow(SimScenarioError());
    SignIn();
    MeetingItem* weekly = PreMeeting()->FindMeetingItem(8612340001);
    ASSERT_NE(weekly, nullptr);
    EXPECT_TRUE(weekly->IsRecurring());
    int audio = 0;
    weekly->GetAudio()->GetAudioType(audio);
    // Audio type 2 from the scenario reads back as telephone.
    EXPECT_EQ(audio, MEETING_AUDIO_TELEPHONE);
    EXPECT_FALSE(weekly->GetVideo()->IsHostVideoOn());
    EXPECT_TRUE(weekly->GetVideo()->IsAttendeeVideoOn());
    bool locked = true;
    int recordType = -1;
    IMeetingItemOptions* options = weekly->GetOptions();
    EXPECT_TRUE(options->IsJoinBeforeHostOn(locked));
    EXPECT_TRUE(options->IsMuteOnEntryOn(locked));
    EXPECT_TRUE(options->IsPersonalMeetingNumberUsed(locked));
    EXPECT_TRUE(options->IsAutoRecordOn(locked, recordType));
    EXPECT_TRUE(options->IsPublicListOn(locked));
    EXPECT_TRUE(options->IsLanguageInterpretationOn(locked));
    // Every query writes locked, and only the last written value is checked.
    EXPECT_FALSE(locked);
    ASSERT_EQ(options->GetAlternativeHosts()->GetCount(), 2);
    EXPECT_STREQ(options->GetAlternativeHosts()->GetItem(0)->GetEmail(), L"a@x.test");
    // A null entry still counts toward the two hosts, but its item is null.
    EXPECT_EQ(options->GetAlternativeHosts()->GetItem(1), nullptr) << "a null entry of the scenario";
    ScheduleItem* edit = PreMeeting()->CreateEditItem(8612340001);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->GetDialIn()->GetDialInInfo()->IsTollFreeIncluded());
    EXPECT_STREQ(edit->GetDialIn()->GetDialInInfo()->GetSelectedCountries()->GetItem(0), L"Japan");
    PreMeeting()->DestroyEditItem(edit);

    // Listed, but found by nobody.
    ASSERT_EQ(PreMeeting()->ListMeeting(), SDKERR_SUCCESS);
    // The list holds the personal meeting number, the stored meetings in scenario order, and then
    // the listed unknown numbers.
    WaitFor("list 1 5123456789 8612340001 18446744073709551615 0 777");
    EXPECT_EQ(PreMeeting()->FindMeetingItem(0), nullptr);
    EXPECT_EQ(PreMeeting()->FindMeetingItem(777), nullptr);
    // The largest 64-bit number survives parsing and can be found.
    EXPECT_NE(PreMeeting()->FindMeetingItem(18446744073709551615ull), nullptr);
}

TEST_F(PreMeetingScenario, WrongOptionsOfAStoredMeetingAreScenarioErrors)
{
    const struct {
        const wchar_t* meeting;
        const wchar_t* more;
        const char* error;
    } cases[] = {
        {L"{\"number\":1,\"alternativeHosts\":[1]}", L"",
         "accounts[0].meetings[0].alternativeHosts[0]: expected a string or null"},
        {L"{\"number\":1,\"dialInCountries\":[null]}", L"",
         "accounts[0].meetings[0].dialInCountries[0]: expected a string"},
        {L"{\"number\":1,\"recurring\":1}", L"", "accounts[0].meetings[0].recurring: expected true or false"},
        {L"{\"number\":1}", L",\"listedUnknownNumbers\":[-1]",
         "accounts[0].listedUnknownNumbers[0]: expected a number of 0 or more"},
    };
    // Each row has one bad field. Loading is refused, and the error names the field by its path.
    for (const auto& c : cases) {
        EXPECT_EQ(SimLoadScenario(ScenarioWithStore(c.meeting, c.more).c_str()), SDKERR_INVALID_SCENARIO);
        // Every scenario error is prefixed with "scenario text: ".
        EXPECT_EQ(Narrow(SimScenarioError()), std::string("scenario text: ") + c.error);
    }
}

TEST_F(PreMeetingStore, TestsRefuseWritesAndPermissionsAndCountTheItems)
{
    SignIn();
    ScheduleItem* item = PreMeeting()->CreateScheduleItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(SimScheduleItemCount(SIM_ITEMS_MADE), 1);
    EXPECT_EQ(SimScheduleItemCount(SIM_ITEMS_DESTROYED), 0);
    // A count kind that is neither made nor destroyed gives -1.
    EXPECT_EQ(SimScheduleItemCount(2), -1);

    // A refused write keeps the value.
    item->GetOptions()->SetTopic(L"Kept");
    // Makes the next SetTopic fail with no permission. The topic stays "Kept", as the schedule
    // handler checks later.
    SimFailCall(L"SetTopic", SDKERR_NO_PERMISSION, 1);
    EXPECT_EQ(item->GetOptions()->SetTopic(L"Lost"), SDKERR_NO_PERMISSION);
    EXPECT_EQ(GetDoroLastError()->GetErrorCode(), SDKERR_NO_PERMISSION);

    // A query that fails, one that answers 0 without allowing, then the usual answer.
    bool allowed = true;
    SimFailCall(L"CanSetPassword", SDKERR_SERVICE_FAILED, 1);
    // A failed query also clears allowed.
    EXPECT_EQ(item->GetPermissions()->CanSetPassword(allowed), SDKERR_SERVICE_FAILED);
    EXPECT_FALSE(allowed);
    allowed = true;
    // This query answers 0 but leaves allowed false. The following query gives the usual answer.
    SimSetOutcome(L"CanSetPassword", 0, 1);
    EXPECT_EQ(item->GetPermissions()->CanSetPassword(allowed), 0);
    EXPECT_FALSE(allowed);
    EXPECT_EQ(item->GetPermissions()->CanSetPassword(allowed), 0);
    EXPECT_TRUE(allowed);
    SimFailCall(L"CheckAudioType", SDKERR_NO_PERMISSION, 1);
    // The failure applies to one call only, so the next check succeeds.
    EXPECT_EQ(item->GetAudio()->CheckAudioType(MEETING_AUDIO_BOTH), SDKERR_NO_PERMISSION);
    EXPECT_EQ(item->GetAudio()->CheckAudioType(MEETING_AUDIO_COMPUTER), SDKERR_SUCCESS);

    // Events after the call: the schedule result, and a text event on request.
    recorder.onSchedule = [&](int, UINT64 number) {
        // The stored meeting has the topic from before the refused write.
        EXPECT_STREQ(PreMeeting()->FindMeetingItem(number)->GetOptions()->GetTopic(), L"Kept");
    };
    ASSERT_EQ(PreMeeting()->ScheduleMeeting(item), SDKERR_SUCCESS);
    ASSERT_EQ(SimInject(L"{\"event\":\"meetingText\",\"meetingNumber\":5,\"text\":\"dial 1\"}"), SDKERR_SUCCESS);
    ASSERT_EQ(SimInject(L"{\"event\":\"meetingText\",\"result\":0,\"text\":null}"), SDKERR_SUCCESS);
    // A negative meeting number is refused by SimInject itself, and no event is queued.
    EXPECT_EQ(SimInject(L"{\"event\":\"meetingText\",\"meetingNumber\":-5}"), SDKERR_INVALID_PARAMETER);
    // Injected text events are delivered later, not inside SimInject.
    EXPECT_FALSE(recorder.Has("text 1 5 dial 1"));
    WaitFor("text 0 0 null");
    // The first text event arrived before the second one.
    EXPECT_TRUE(recorder.Has("text 1 5 dial 1"));
    // The schedule result is reported exactly once.
    EXPECT_EQ(recorder.Count("schedule 1"), 1u);

    PreMeeting()->DestroyScheduleItem(item);
    PreMeeting()->DestroyScheduleItem(item);  // no longer the service's: nothing happens
    // Only the first destroy counted.
    EXPECT_EQ(SimScheduleItemCount(SIM_ITEMS_DESTROYED), 1);
}

}  // namespace
}  // namespace sdktest
