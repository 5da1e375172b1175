// Builds control trees from layout XML (UTF-8).

#include "duilib/Builder.h"

#include <rapidxml/rapidxml.hpp>

#include <vector>

#include "duilib/Common.h"
#include "duilib/Container.h"
#include "duilib/Manager.h"

namespace DuiLib {

using XmlNode = rapidxml::xml_node<char>;

// Turns one XML text into controls bound to the manager, asking the callback only for tags the
// built-in set does not know.
class LayoutBuilder {
public:
    LayoutBuilder(WindowUiManager& manager, IDialogBuilderCallback* callback) : m_manager(manager), m_callback(callback)
    {
    }

    std::unique_ptr<CControlUI> Build(std::string_view xml)
    {
        // rapidxml parses in place, so it needs a writable, null-terminated copy. The node names
        // and values point into this buffer, so it must outlive the document.
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        // rapidxml reports malformed XML by throwing. Any parse failure gives no tree at all,
        // never a partial one.
        try {
            document.parse<rapidxml::parse_default>(text.data());
        } catch (...) {
            return nullptr;
        }
        XmlNode* root = document.first_node();
        // Declarations and comments ahead of the first element are passed over.
        while (root && root->type() != rapidxml::node_element)
            root = root->next_sibling();
        if (!root)
            return nullptr;
        // A file whose root is not Window is a bare control tree, built as it stands with no fonts
        // or defaults read.
        if (NameOf(root) != L"Window")
            return BuildControl(root);
        // A layout built into a window that already has its tree (a list row)
        // adds fonts and defaults but does not change the window.
        const bool windowLayout = m_manager.GetRoot() == nullptr;
        if (windowLayout)
            ApplyWindowAttributes(root);
        // Counts Font elements only, so a Font with no id attribute takes its position among them:
        // the third Font gets id 2.
        int fontIndex = 0;
        // Fonts and Default lists are all read before any control is built, so a Default applies
        // even to controls written above it in the file.
        for (XmlNode* child = root->first_node(); child; child = child->next_sibling()) {
            const std::wstring name = NameOf(child);
            if (name == L"Font")
                ReadFont(child, fontIndex++);
            else if (name == L"Default")
                ReadDefault(child);
        }
        // Only the first child that yields a control becomes the root, and later siblings are not
        // built. A child with an unknown tag yields nothing, and the next one is tried.
        for (XmlNode* child = root->first_node(); child; child = child->next_sibling()) {
            const std::wstring name = NameOf(child);
            if (name == L"Font" || name == L"Default" || name == L"Image" || name == L"Include")
                continue;
            if (std::unique_ptr<CControlUI> control = BuildControl(child))
                return control;
        }
        return nullptr;
    }

private:
    static std::wstring NameOf(const XmlNode* node)
    {
        if (node->type() != rapidxml::node_element)
            return {};
        return Utf8ToWide(std::string_view(node->name(), node->name_size()));
    }

    template <class Visit>
    static void ForEachAttribute(const XmlNode* node, Visit visit)
    {
        for (auto* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
            visit(Utf8ToWide(std::string_view(attribute->name(), attribute->name_size())),
                  Utf8ToWide(std::string_view(attribute->value(), attribute->value_size())));
        }
    }

    void ApplyWindowAttributes(const XmlNode* window)
    {
        // Border and shadow values are gathered over all attributes and set once after the loop.
        // When absent, the border is 0 and the shadow size is 0.
        int borderSize = 0;
        DWORD borderColour = 0;
        int shadowSize = 0;
        DWORD shadowColour = 0xFFC8C8C8;
        // For the shadow, order matters. showshadow="true" then shadowsize="8" gives 8, while
        // shadowsize="8" then showshadow="false" gives 0. showshadow="true" alone gives 1.
        ForEachAttribute(window, [&](const std::wstring& name, const std::wstring& value) {
            if (name == L"size")
                m_manager.SetInitSize(ParseSize(value));
            else if (name == L"caption")
                m_manager.SetCaptionRect(ParseRect(value));
            else if (name == L"sizebox")
                m_manager.SetSizeBox(ParseRect(value));
            else if (name == L"mininfo")
                m_manager.SetMinInfo(ParseSize(value));
            else if (name == L"maxinfo")
                m_manager.SetMaxInfo(ParseSize(value));
            else if (name == L"roundcorner")
                m_manager.SetRoundCorner(ParseSize(value));
            else if (name == L"bkcolor")
                m_manager.SetWindowBkColor(ParseColour(value));
            else if (name == L"bordersize")
                borderSize = ParseInt(value);
            else if (name == L"bordercolor")
                borderColour = ParseColour(value);
            else if (name == L"shadowsize")
                shadowSize = ParseInt(value);
            else if (name == L"showshadow")
                shadowSize = ParseBool(value) ? (shadowSize ? shadowSize : 1) : 0;
            else if (name == L"shadowcolor")
                shadowColour = ParseColour(value);
            else if (name == L"disabledfontcolor")
                m_manager.SetDefaultDisabledColor(ParseColour(value));
            else if (name == L"defaultfontcolor")
                m_manager.SetDefaultFontColor(ParseColour(value));
        });
        m_manager.SetWindowBorder(borderSize, borderColour);
        m_manager.SetShadow(shadowSize, shadowColour);
    }

    void ReadFont(const XmlNode* node, int index)
    {
        // Without attributes, the font gets its index as id, size 12, and no styles.
        int id = index;
        std::wstring face;
        int size = 12;
        bool bold = false, underline = false, italic = false, makeDefault = false;
        ForEachAttribute(node, [&](const std::wstring& name, const std::wstring& value) {
            if (name == L"id")
                id = ParseInt(value, index);
            else if (name == L"name")
                face = value;
            else if (name == L"size")
                size = ParseInt(value, 12);
            else if (name == L"bold")
                bold = ParseBool(value);
            else if (name == L"underline")
                underline = ParseBool(value);
            else if (name == L"italic")
                italic = ParseBool(value);
            else if (name == L"default")
                makeDefault = ParseBool(value);
        });
        m_manager.AddFont(id, face, size, bold, underline, italic, makeDefault);
    }

    void ReadDefault(const XmlNode* node)
    {
        std::wstring kind, attributes;
        ForEachAttribute(node, [&](const std::wstring& name, const std::wstring& value) {
            if (name == L"name")
                kind = value;
            else if (name == L"value")
                attributes = value;
        });
        // A Default with no name is dropped.
        if (!kind.empty())
            m_manager.AddDefaultAttributeList(kind, attributes);
    }

    // Known built-in tags win over the callback. The tag's Default list is applied before the
    // element's own attributes, so the element overrides the defaults.
    std::unique_ptr<CControlUI> BuildControl(const XmlNode* node)
    {
        const std::wstring tag = NameOf(node);
        if (tag.empty())
            return nullptr;
        std::unique_ptr<CControlUI> control = CreateBuiltInControl(tag);
        if (!control && m_callback)
            control = m_callback->CreateCustomControl(tag.c_str());
        if (!control)
            return nullptr;  // a tag nobody knows: skipped with its children
        control->SetManager(&m_manager, nullptr, false);
        if (const std::wstring* defaults = m_manager.GetDefaultAttributeList(tag))
            control->ApplyAttributeList(*defaults);
        ForEachAttribute(
            node, [&](const std::wstring& name, const std::wstring& value) { control->SetAttribute(name, value); });
        // Only containers get children, and elements nested in any other control are not built.
        auto* container = static_cast<CContainerUI*>(control->GetInterface(L"IContainer"));
        if (!container)
            return control;
        for (const XmlNode* child = node->first_node(); child; child = child->next_sibling()) {
            if (child->type() != rapidxml::node_element)
                continue;
            // Recurses once per nesting level of the XML.
            container->Add(BuildControl(child));
        }
        return control;
    }

    WindowUiManager& m_manager;
    IDialogBuilderCallback* m_callback;
};

std::unique_ptr<CControlUI> WindowUiManager::BuildLayout(std::string_view xml, IDialogBuilderCallback* callback)
{
    // The count is held up for the whole build and lowered after it. A build started while another
    // runs raises it to 2.
    ++m_buildDepth;
    std::unique_ptr<CControlUI> root = LayoutBuilder(*this, callback).Build(xml);
    --m_buildDepth;
    return root;
}

}  // namespace DuiLib
