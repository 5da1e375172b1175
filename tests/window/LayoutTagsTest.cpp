// Every layout of the program names only tags the toolkit knows: the layout
// builder skips an unknown tag with everything inside it, so a typo there
// would leave controls silently missing.

#include <windows.h>

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <duilib/Toolkit.h>

#include <set>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK CollectLayoutId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<UINT>*>(ids)->push_back(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

std::string LayoutText(UINT id)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), L"XML");
    const void* data = found ? LockResource(LoadResource(module, found)) : nullptr;
    return data ? std::string(static_cast<const char*>(data), SizeofResource(module, found)) : std::string();
}

void CollectUnknownTags(rapidxml::xml_node<>* node, std::set<std::string>& unknown)
{
    for (auto* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string tag(child->name(), child->name_size());
        // "PUserItem" is the list row that the windows make themselves (builder callback).
        if (tag != "Window" && tag != "Font" && tag != "Default" && tag != "PUserItem") {
            if (!DuiLib::CreateBuiltInControl(DuiLib::Utf8ToWide(tag)))
                unknown.insert(tag);
        }
        CollectUnknownTags(child, unknown);
    }
}

}  // namespace

TEST(LayoutTags, EveryLayoutNamesOnlyKnownTags)
{
    std::vector<UINT> ids;
    EnumResourceNamesW(GetModuleHandleW(nullptr), L"XML", CollectLayoutId, reinterpret_cast<LONG_PTR>(&ids));
    ASSERT_FALSE(ids.empty());
    for (UINT id : ids) {
        SCOPED_TRACE(testing::Message() << "layout " << id);
        std::string text = LayoutText(id);
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        rapidxml::xml_document<> document;
        document.parse<rapidxml::parse_default>(buffer.data());
        std::set<std::string> unknown;
        CollectUnknownTags(&document, unknown);
        EXPECT_TRUE(unknown.empty()) << "unknown tags: " << testing::PrintToString(unknown);
    }
}
