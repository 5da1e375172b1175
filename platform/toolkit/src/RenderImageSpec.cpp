// Image strings: a bare name or attributes, parsed into an ImageSpec.

#include "duilib/Render.h"

#include <algorithm>
#include <cwctype>

#include "duilib/Common.h"

namespace DuiLib {

ImageSpec ParseImageSpec(std::wstring_view text)
{
    ImageSpec spec;
    // A string without attributes is the image's name (a file path may hold spaces).
    if (text.find(L'=') == std::wstring_view::npos) {
        size_t begin = 0;
        size_t end = text.size();
        while (begin < end && std::iswspace(text[begin]))
            ++begin;
        while (end > begin && std::iswspace(text[end - 1]))
            --end;
        spec.name.assign(text.substr(begin, end - begin));
        return spec;
    }
    for (const auto& [name, value] : ParseAttributeList(text)) {
        if (name == L"file" || name == L"res") {
            spec.name = value;
        } else if (name == L"restype") {
            spec.resourceType = value;
        } else if (name == L"source") {
            spec.source = ParseRect(value);
            spec.hasSource = true;
        } else if (name == L"dest") {
            spec.dest = ParseRect(value);
            spec.hasDest = true;
        } else if (name == L"corner") {
            spec.corner = ParseRect(value);
        } else if (name == L"fade") {
            spec.fade = static_cast<BYTE>(std::clamp(ParseInt(value, 255), 0, 255));
        } else if (name == L"hole") {
            spec.hole = ParseBool(value);
        }
    }
    return spec;
}

}  // namespace DuiLib
