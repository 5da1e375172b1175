#pragma once

#include <string>
#include <vector>

#include <duilib/Toolkit.h>

#include "InMeetingHarness.h"
#include "meeting/CloseCaptionUIMgr.h"
#include "meeting/MoreFeaturesUIMgr.h"
#include "meeting/MoreMenuUIMgr.h"

// The meeting window's panels in a joined meeting where Mia hosts two
// participants called Bob and one called "Everyone": only the user id tells
// them apart. The own user is a guest; the SDK's recording folder is one of
// the test's own (none with a setting service that starts only after a
// sign-in, which a guest never gets), and the call log starts once the five
// are in.
namespace inmeetingtest {

// The entries of the SDK's call log that start with prefix, in order.
std::vector<std::wstring> CallsStartingWith(const std::wstring& prefix);
std::vector<std::wstring> RowNames(DuiLib::CContainerUI* list);
std::vector<std::wstring> RowTexts(DuiLib::CContainerUI* list);

class MeetingPanels : public InMeetingTest {
protected:
    explicit MeetingPanels(UILanguage language = UILanguage_English, bool lateSettingService = false);
    void SetUp() override;

    CInMeetingPanels& Panels() { return manager->GetPanels(); }
    // The store's user of that name, the n-th of them.
    unsigned int UserId(const wchar_t* name, int nth = 0);
    void BecomeHost();
    CMoreMenuUIMgr* OpenMoreMenu();
    void ClickMenuRow(CMoreMenuUIMgr* menu, const wchar_t* row);
    CCloseCaptionUIMgr* OpenCaptionWindow();
    CMoreFeaturesUIMgr* OpenMoreFeatures();
    void ClickFeature(const wchar_t* row);
    // The action dialog for the participant, OK pressed.
    void RunAction(const wchar_t* row, unsigned int userId, const wchar_t* newName = nullptr);
    std::wstring LastBoxText() const { return boxes.Count() ? boxes.Boxes().back().text : L"<no box>"; }
    void WaitForEvents();

    std::wstring recordingFolder;

private:
    bool lateSettingService_;
};

}  // namespace inmeetingtest
