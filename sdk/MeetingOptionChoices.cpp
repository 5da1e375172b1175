/*
 * Holds the program's one set of option choices, made on first use.
 */
#include "sdk/MeetingOptionChoices.h"

MeetingOptionChoices& UserMeetingOptionChoices()
{
    static MeetingOptionChoices choices;
    return choices;
}
