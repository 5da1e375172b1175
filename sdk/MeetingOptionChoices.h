#pragma once

#include <optional>

// The options that the join steps set before every join or start and that
// the settings window also lets the user set. What the user chose there in
// this run is what the join steps apply from then on; without a choice they
// apply their own values.
struct MeetingOptionChoices {
    // The meeting window's "Meeting Info" button hidden (the join steps: true).
    std::optional<bool> hideMeetingInfoButton;
    // The meeting window's "INVITE" button shown (the join steps: false).
    std::optional<bool> showInviteButton;
    // The computer audio joined on joining (the join steps: true).
    std::optional<bool> autoJoinAudio;
};

// The choices of this run, one set for the whole program.
MeetingOptionChoices& UserMeetingOptionChoices();
