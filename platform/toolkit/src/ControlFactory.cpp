// The tags the layout builder knows. A control kind joins by a line here.

#include <functional>

#include "duilib/Builder.h"
#include "duilib/Container.h"
#include "duilib/Controls.h"
#include "duilib/ScrollBar.h"

namespace DuiLib {
namespace {

template <class T>
CControlUI* Make()
{
    return new T();
}

struct TagEntry {
    std::wstring_view tag;
    CControlUI* (*make)();
};

constexpr TagEntry kTags[] = {
    {L"Control", &Make<CControlUI>},
    {L"Label", &Make<CLabelUI>},
    {L"Text", &Make<CTextUI>},
    {L"Button", &Make<CButtonUI>},
    {L"Progress", &Make<CProgressUI>},
    {L"Container", &Make<CContainerUI>},
    {L"VerticalLayout", &Make<CVerticalLayoutUI>},
    {L"HorizontalLayout", &Make<CHorizontalLayoutUI>},
    {L"TabLayout", &Make<CTabLayoutUI>},
    {L"ChildLayout", &Make<CChildLayoutUI>},
    {L"ScrollBar", &Make<CScrollBarUI>},
};

}  // namespace

CControlUI* CreateBuiltInControl(std::wstring_view tag)
{
    for (const TagEntry& entry : kTags) {
        if (entry.tag == tag)
            return entry.make();
    }
    return nullptr;
}

}  // namespace DuiLib
