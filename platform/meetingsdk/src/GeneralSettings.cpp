// The general setting context: six options of the meeting window.

#include "SettingContexts.h"

namespace ZOVIDER::sim {

namespace {

// Each Enable call stores its flag through StoreFlag, and the matching Is call reads it back
// through ReadStored; both are given the call's name and the same field of values.
class GeneralContext final : public IGeneralSettingContext {
public:
    SDKResult EnableDualScreenMode(bool on) override
    {
        return StoreFlag(L"EnableDualScreenMode", values.dualScreenMode, on);
    }
    bool IsDualScreenModeOn() override { return ReadStored(L"IsDualScreenModeOn", values.dualScreenMode); }
    SDKResult EnableAeroModeInSharing(bool on) override
    {
        return StoreFlag(L"EnableAeroModeInSharing", values.aeroModeInSharing, on);
    }
    bool IsAeroModeInSharingOn() override { return ReadStored(L"IsAeroModeInSharingOn", values.aeroModeInSharing); }
    SDKResult EnableAutoFullScreenOnJoin(bool on) override
    {
        return StoreFlag(L"EnableAutoFullScreenOnJoin", values.autoFullScreenOnJoin, on);
    }
    bool IsAutoFullScreenOnJoinOn() override
    {
        return ReadStored(L"IsAutoFullScreenOnJoinOn", values.autoFullScreenOnJoin);
    }
    SDKResult EnableSplitScreenMode(bool on) override
    {
        return StoreFlag(L"EnableSplitScreenMode", values.splitScreenMode, on);
    }
    bool IsSplitScreenModeOn() override { return ReadStored(L"IsSplitScreenModeOn", values.splitScreenMode); }
    SDKResult EnableReminderOnLeave(bool on) override
    {
        return StoreFlag(L"EnableReminderOnLeave", values.reminderOnLeave, on);
    }
    bool IsReminderOnLeaveOn() override { return ReadStored(L"IsReminderOnLeaveOn", values.reminderOnLeave); }
    SDKResult EnableShowMeetingElapsedTime(bool on) override
    {
        return StoreFlag(L"EnableShowMeetingElapsedTime", values.showMeetingElapsedTime, on);
    }
    bool IsShowMeetingElapsedTimeOn() override
    {
        return ReadStored(L"IsShowMeetingElapsedTimeOn", values.showMeetingElapsedTime);
    }

    // The six flags, default-constructed until ResetGeneralSettings copies in a scenario's.
    ScenarioGeneralSettings values;
};

GeneralContext& TheGeneral()
{
    // Made once on first use and never deleted, so the reference that GeneralSettings hands out
    // stays valid for the life of the process.
    static GeneralContext* context = new GeneralContext;
    return *context;
}

}  // namespace

IGeneralSettingContext& GeneralSettings()
{
    // Every call answers the same object, so a host that holds it sees later resets.
    return TheGeneral();
}

void ResetGeneralSettings(const ScenarioGeneralSettings& values)
{
    // Overwrites every stored flag at once with the scenario's values, whatever the host set
    // before.
    TheGeneral().values = values;
}

}  // namespace ZOVIDER::sim
