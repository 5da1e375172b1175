#pragma once
// Layout building: the tags the toolkit knows, and the callback through which
// a window makes the controls of tags it defines itself.

#include <memory>
#include <string_view>

namespace DuiLib {

class CControlUI;

// Asked for every tag the toolkit does not know (the name compared exactly,
// case matters). A returned control gets the element's attributes and
// children like any other; null skips the element.
class IDialogBuilderCallback {
public:
    virtual std::unique_ptr<CControlUI> CreateCustomControl(const wchar_t* tag) = 0;

protected:
    ~IDialogBuilderCallback() = default;
};

// A new control for a tag the toolkit knows ("Control", "Label", "Button",
// "VerticalLayout", ...), or null.
std::unique_ptr<CControlUI> CreateBuiltInControl(std::wstring_view tag);

}  // namespace DuiLib
