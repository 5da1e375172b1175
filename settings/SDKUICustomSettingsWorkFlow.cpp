/*
 * Forwards the invite dialog's tab and sub-tab choices to the meeting configuration, passing which
 * tab is meant and whether it shows.
 */
#include "settings/SDKUICustomSettingsWorkFlow.h"

using namespace ZOVIDER;

SDKResult CSDKUICustomSettingsWorkFlow::ShowInviteDialogTab(InviteDialogTab tab, bool show)
{
    return ForwardCall(configuration_, &IMeetingConfiguration::ShowInviteDialogTab, tab, show);
}

SDKResult CSDKUICustomSettingsWorkFlow::ShowInviteDialogSubTab(InviteDialogSubTab subTab, bool show)
{
    return ForwardCall(configuration_, &IMeetingConfiguration::ShowInviteDialogSubTab, subTab, show);
}
