// The tags the layout builder knows. A control kind joins by a line here.

#include <functional>

#include "duilib/Builder.h"
#include "duilib/Combo.h"
#include "duilib/Container.h"
#include "duilib/Controls.h"
#include "duilib/DateTime.h"
#include "duilib/Edit.h"
#include "duilib/GifAnim.h"
#include "duilib/List.h"
#include "duilib/Option.h"
#include "duilib/ScrollBar.h"
#include "duilib/Slider.h"

namespace DuiLib {
namespace {

// One instantiation per type lets each table row hold a plain function pointer, which keeps the
// table constexpr.
template <class T>
std::unique_ptr<CControlUI> Make()
{
    return std::make_unique<T>();
}

// One table row, pairing a tag with the factory that creates it.
struct TagEntry {
    std::wstring_view tag;
    std::unique_ptr<CControlUI> (*make)();
};

// Lookup is a linear scan with exact, case-sensitive comparison; a new control kind needs only a
// row here.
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
    {L"RichEdit", &Make<CRichEditUI>},
    {L"Edit", &Make<CEditUI>},
    {L"Option", &Make<COptionUI>},
    {L"CheckBox", &Make<CCheckBoxUI>},
    {L"Combo", &Make<CComboUI>},
    {L"List", &Make<CListUI>},
    {L"ListHeader", &Make<CListHeaderUI>},
    {L"ListHeaderItem", &Make<CListHeaderItemUI>},
    {L"ListLabelElement", &Make<CListLabelElementUI>},
    {L"ListTextElement", &Make<CListTextElementUI>},
    {L"ListContainerElement", &Make<CListContainerElementUI>},
    {L"DateTime", &Make<CDateTimeUI>},
    {L"GifAnim", &Make<CGifAnimUI>},
    {L"Slider", &Make<CSliderUI>},
};

}  // namespace

// A tag that is not in the table, including one that differs only in case, yields nullptr.
std::unique_ptr<CControlUI> CreateBuiltInControl(std::wstring_view tag)
{
    for (const TagEntry& entry : kTags) {
        if (entry.tag == tag)
            return entry.make();
    }
    return nullptr;
}

}  // namespace DuiLib
