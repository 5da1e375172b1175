/*
 * Checks the window layouts and images built into the test program as resources. Every XML layout
 * is loaded by numeric id, parsed in place with rapidxml and walked depth-first. Each attribute
 * naming an image must match a RAZOZARO resource, and each font attribute must match a Font id of
 * the same layout. A table of windows lists, per layout and language, the controls looked up by
 * name with their tags and chosen attribute values, plus names a layout must not hold. English and
 * Chinese twins are compared node by node. Every image resource is decoded with stb_image,
 * compiled here for PNG and GIF only.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#include <stb/stb_image.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"

using talvero::test::Wide;

// The layouts and images are data the windows find by name at run time: a typo
// there is not a build error but a control that silently stays null or an image
// that silently stays blank. These tests turn such typos into failures.

namespace {

using Node = rapidxml::xml_node<>;

// Reads a resource into a string the caller owns. A missing resource and an empty one both give an
// empty string, which callers treat as absent.
std::string ResourceBytes(LPCWSTR name, LPCWSTR type)
{
    // The null module handle is the running executable, so only resources built into the test
    // program are seen.
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {};
    const void* data = LockResource(LoadResource(module, found));
    return data ? std::string(static_cast<const char*>(data), SizeofResource(module, found)) : std::string();
}

// Enumeration callback. names carries the address of the vector to fill. Numeric ids become "#"
// and their decimal value, string names are kept as given, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK CollectResourceName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(
        IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name));
    return TRUE;
}

// Names as "#123" for numeric ids.
std::vector<std::wstring> ResourceNames(LPCWSTR type)
{
    std::vector<std::wstring> names;
    // The result of EnumResourceNamesW is not checked, so a type with no resources simply yields
    // an empty vector.
    EnumResourceNamesW(GetModuleHandleW(nullptr), type, CollectResourceName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

// One parsed layout. The text buffer must live as long as doc, since rapidxml leaves its nodes
// pointing into it. Both are kept in one heap object handed out by unique_ptr. error is empty
// after a good parse, and root is the document's first child or null.
struct Layout {
    std::vector<char> text;  // rapidxml parses in place and points into it
    rapidxml::xml_document<> doc;
    Node* root = nullptr;
    std::string error;
};

// Never returns null. A missing resource or a parse error goes into error, and callers must check
// it before using root.
std::unique_ptr<Layout> ParseLayout(int id)
{
    auto layout = std::make_unique<Layout>();
    // Layouts are stored under numeric ids with the resource type XML.
    const std::string bytes = ResourceBytes(MAKEINTRESOURCEW(id), L"XML");
    if (bytes.empty()) {
        layout->error = "no XML resource";
        return layout;
    }
    layout->text.assign(bytes.begin(), bytes.end());
    // rapidxml parses a zero-terminated buffer in place, and resource bytes carry no terminator of
    // their own.
    layout->text.push_back('\0');
    try {
        // parse_default throws parse_error on malformed XML. root then stays null and the message
        // goes into error.
        layout->doc.parse<rapidxml::parse_default>(layout->text.data());
        layout->root = layout->doc.first_node();
    } catch (const rapidxml::parse_error& e) {
        layout->error = std::string("malformed XML: ") + e.what();
    }
    return layout;
}

// Visits every element below parent in depth-first order, each element before its children,
// skipping text and other node kinds. parent itself is not visited, so callers that need the root
// pass it to the visitor first. Recursion goes as deep as the layout nests.
template <class Visit>
void ForEachElement(Node* parent, const Visit& visit)
{
    for (Node* child = parent->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        visit(child);
        ForEachElement(child, visit);
    }
}

// Returns the attribute's text, or null when the element lacks it, so callers test the result
// before building a std::string from it.
const char* AttributeOf(Node* node, const char* name)
{
    auto* attribute = node->first_attribute(name);
    return attribute ? attribute->value() : nullptr;
}

// Suffix test used to group attribute names: normalimage, hotimage and bkimage all end with
// "image". An empty tail always matches.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The attributes of a control as (name, value) pairs, including those that a
// <Default> element gives its control kind in its value string
// (name="value" name2="value2").
std::vector<std::pair<std::string, std::string>> AttributesOf(Node* node)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // A Default element holds its settings in one string, read here by scanning for each =" and
    // the quote that closes it. For width="3" font="1", the first =" is at 5 and its closing quote
    // at 8, giving (width, 3). Scanning resumes at 9, the leading space is skipped, and (font, 1)
    // follows.
    if (std::strcmp(node->name(), "Default") == 0) {
        // A Default without a value attribute scans the empty string and gives no pairs.
        const std::string value = AttributeOf(node, "value") ? AttributeOf(node, "value") : "";
        size_t at = 0;
        while (true) {
            const size_t equals = value.find("=\"", at);
            if (equals == std::string::npos)
                break;
            const size_t end = value.find('"', equals + 2);
            // The name starts at the first non-space after the previous value, so spaces between
            // pairs are dropped.
            const size_t start = value.find_first_not_of(' ', at);
            pairs.emplace_back(value.substr(start, equals - start), value.substr(equals + 2, end - equals - 2));
            // A value with no closing quote takes the rest of the string and ends the scan.
            if (end == std::string::npos)
                break;
            at = end + 1;
        }
        return pairs;
    }
    // Other elements give their own attributes in document order.
    for (auto* a = node->first_attribute(); a; a = a->next_attribute())
        pairs.emplace_back(a->name(), a->value());
    return pairs;
}

// "x.png" or "file='x.png' source='0,0,9,9'" or "res='x.png' restype='RAZOZARO'": x.png.
std::string ImageNameOf(const std::string& value)
{
    // Tries file=' before res=' and accepts a key only at the start of the value or after a space,
    // so a longer word ending in file=' is passed over. For "file='x.png' source='0,0,9,9'", the
    // key is at 0, the name starts at 6 and the quote at 11 ends it: x.png.
    for (const std::string key : {"file='", "res='"}) {
        for (size_t at = value.find(key); at != std::string::npos; at = value.find(key, at + 1)) {
            if (at > 0 && value[at - 1] != ' ')
                continue;
            const size_t start = at + key.size();
            // With no closing quote, find returns npos and substr takes the rest of the value.
            return value.substr(start, value.find('\'', start) - start);
        }
    }
    // A value with neither key is taken as a bare file name.
    return value;
}

// Everything wrong with one layout, one line each.
std::vector<std::string> ProblemsOf(int id)
{
    // Collects every problem in the layout instead of stopping at the first, so one run lists all
    // typos.
    auto layout = ParseLayout(id);
    if (!layout->error.empty())
        return {layout->error};
    Node* root = layout->root;
    // Everything past here assumes a Window root, so a wrong root is the only problem reported.
    if (!root || std::strcmp(root->name(), "Window") != 0)
        return {"the root element is not Window"};
    std::vector<std::string> problems;
    int width = 0, height = 0;
    const char* size = AttributeOf(root, "size");
    // sscanf must fill both numbers, and both must be positive: "600,400" passes, while "600" and
    // "0,400" do not.
    if (!size || std::sscanf(size, "%d,%d", &width, &height) != 2 || width <= 0 || height <= 0)
        problems.push_back("Window has no size of two positive numbers");

    std::set<std::string> fonts;
    // Only Font elements directly under the root count. A Font without an id adds the empty name,
    // after which font="" passes the check below.
    for (Node* font = root->first_node("Font"); font; font = font->next_sibling("Font"))
        fonts.insert(AttributeOf(font, "id") ? AttributeOf(font, "id") : "");
    // Checks one element. Font elements are skipped, and where names the tag plus any name
    // attribute, such as "Button btn_close".
    const auto check = [&](Node* node) {
        if (std::strcmp(node->name(), "Font") == 0)
            return;
        const std::string where =
            std::string(node->name()) +
            (AttributeOf(node, "name") ? std::string(" ") + AttributeOf(node, "name") : std::string());
        for (const auto& [name, value] : AttributesOf(node)) {
            // Any attribute ending in image that has a value must name an image resource,
            // including the settings packed into a Default element. An empty value means no image
            // and is not checked.
            if (EndsWith(name, "image") && !value.empty()) {
                const std::string image = ImageNameOf(value);
                // Values holding a backslash, slash or colon are file paths, not resource names,
                // and are left alone.
                const bool isPath = image.find_first_of("\\/:") != std::string::npos;
                // The UTF-8 name is widened for the lookup under the image resource type.
                if (!isPath && ResourceBytes(Wide(image).c_str(), L"RAZOZARO").empty())
                    problems.push_back(where + ": " + name + " names " + image + ", which is no RAZOZARO resource");
            }
            // Any attribute ending in font must match a Font id of this layout, even when its
            // value is empty.
            if (EndsWith(name, "font") && !fonts.count(value))
                problems.push_back(where + ": " + name + "=\"" + value + "\" is no Font of the layout");
        }
    };
    // The root is checked apart, because ForEachElement only visits what lies below it.
    check(root);
    ForEachElement(root, check);
    return problems;
}

std::string Joined(const std::vector<std::string>& lines)
{
    // Each problem goes on its own indented line after the failure header.
    std::string text;
    for (const auto& line : lines)
        text += "\n  " + line;
    return text;
}

}  // namespace

TEST(Layouts, EveryLayoutParsesAndNamesOnlyImagesAndFontsThatExist)
{
    std::set<std::wstring> present;
    // Numeric ids come back as "#" plus the number, the form the check below looks for.
    for (const auto& name : ResourceNames(L"XML"))
        present.insert(name);
    // This list catches a layout dropped from the resources, which the loop over present below
    // would never notice.
    for (int id : {IDR_LAYOUT_STARTUP_ZH,
                   IDR_LAYOUT_LOGIN_ZH,
                   IDR_LAYOUT_LOGGED_IN,
                   IDR_LAYOUT_JOIN_MEETING,
                   IDR_LAYOUT_MEETING_INFO_ZH,
                   IDR_LAYOUT_MEETING_INVITE_ZH,
                   IDR_LAYOUT_STARTUP_EN,
                   IDR_LAYOUT_LOGIN_EN,
                   IDR_LAYOUT_MEETING_INVITE_EN,
                   IDR_LAYOUT_MEETING_INFO_EN,
                   IDR_LAYOUT_LANGUAGE_NOTICE_ZH,
                   IDR_LAYOUT_LANGUAGE_NOTICE_EN,
                   IDR_TEST_LAYOUT_LOGIN_PANELS,
                   IDR_LAYOUT_TOOLBAR_BOTTOM,
                   IDR_LAYOUT_ARROW_WINDOW,
                   IDR_LAYOUT_SETTINGS,
                   IDR_LAYOUT_SETTINGS_ZH,
                   IDR_LAYOUT_SCHEDULE_EN,
                   IDR_LAYOUT_SCHEDULE_ZH,
                   IDR_LAYOUT_MEETING_ROW_EN,
                   IDR_LAYOUT_MEETING_ROW_ZH,
                   IDR_LAYOUT_ITEM_MENU_EN,
                   IDR_LAYOUT_ITEM_MENU_ZH,
                   IDR_LAYOUT_DELETE_CONFIRM_EN,
                   IDR_LAYOUT_DELETE_CONFIRM_ZH,
                   IDR_LAYOUT_SCHEDULED_INVITATION_EN,
                   IDR_LAYOUT_SCHEDULED_INVITATION_ZH,
                   IDR_LAYOUT_INTERPRETATION_NOTICE_EN,
                   IDR_LAYOUT_INTERPRETATION_NOTICE_ZH,
                   IDR_LAYOUT_DIAL_IN_COUNTRY,
                   IDR_TEST_LAYOUT_SCHEDULE_FULL,
                   IDR_LAYOUT_CLOSED_CAPTION,
                   IDR_LAYOUT_CLOSED_CAPTION_ZH,
                   IDR_LAYOUT_CHAT,
                   IDR_LAYOUT_CHAT_ZH,
                   IDR_LAYOUT_CAMERA_CONTROL,
                   IDR_LAYOUT_CAMERA_CONTROL_ZH})
        EXPECT_TRUE(present.count(L"#" + std::to_wstring(id))) << "layout " << id << " is missing";

    // Every XML resource is checked, whether it is listed above or not.
    for (const auto& name : present) {
        // An ASSERT here ends the whole test, since stoi cannot read a string name.
        ASSERT_EQ(name[0], L'#') << "layouts have numeric ids";
        const int id = std::stoi(name.substr(1));
        const auto problems = ProblemsOf(id);
        EXPECT_TRUE(problems.empty()) << "layout " << id << ":" << Joined(problems);
    }
}

namespace {

// Selects which column of an Expected row a layout is checked against.
enum class Language { English, Chinese };

// One attribute a control of the window must have, in each language; kind is
// the tag, attribute "" checks only that the control exists once, with that tag.
struct Expected {
    const char* name;
    // Compared with the element's tag exactly, so a control given another tag fails even if its
    // name is right.
    const char* kind;
    const char* attribute;
    // The value for English layouts. A row used only with English layouts leaves the Chinese value
    // empty, since it is never read.
    const char* english;
    const char* chinese;
};

struct WindowLayouts {
    // Label shown in the trace of every failure for this window.
    const char* window;
    // Each layout id, paired with the language whose column it is checked against.
    std::vector<std::pair<int, Language>> layouts;
    // A control named in several rows has several of its attributes checked.
    std::vector<Expected> controls;
    std::vector<const char*> absent;  // names the window looks up but these layouts must not hold
};

// The controls both shipped login layouts must hold. The layout with the optional panels is
// checked against these plus its own rows.
const std::vector<Expected> kLoginControls = {
    {"btn_min", "Button", "normalimage", "min.png", "min.png"},
    {"btn_min", "Button", "hotimage", "min_hover.png", "min_hover.png"},
    {"btn_close", "Button", "normalimage", "close.png", "close.png"},
    {"btn_close", "Button", "hotimage", "close_hover.png", "close_hover.png"},
    {"page_logo", "VerticalLayout", "width", "340", "340"},
    {"page_init", "VerticalLayout", "", "", ""},
    {"page_init_join_meeting", "Button", "text", "Join Meeting", "加入会议"},
    {"page_init_user_login", "Button", "text", "Log In", "登录"},
    {"email_join_page", "VerticalLayout", "", "", ""},
    {"email_join_page_web_domain", "RichEdit", "prompttext", "Enter E-mail", "请输入电子邮箱"},
    {"email_join_page_web_pwd", "RichEdit", "prompttext", "Enter password", "请输入密码"},
    {"email_join_page_web_pwd", "RichEdit", "password", "true", "true"},
    {"email_join_page_to_room", "Button", "text", "Log In", "登录"},
    {"meeting_start_page", "VerticalLayout", "", "", ""},
    {"meeting_start_page_join_meeting", "Button", "text", "Join Meeting", "加入会议"},
    {"meeting_start_page_start_meeting", "Button", "text", "Start A Meeting", "发起会议"},
    {"meeting_start_page_book_meeting", "Button", "text", "Schedule Meeting", "预约会议"},
    {"meeting_join_page", "VerticalLayout", "", "", ""},
    {"meeting_join_page_room_id", "RichEdit", "prompttext", "Enter Meeting ID", "请输入会议ID"},
    {"meeting_join_page_user_nick", "RichEdit", "prompttext", "Enter Name", "请输入姓名或昵称"},
    {"meeting_join_page_room_pwd", "RichEdit", "prompttext", "Enter Password", "请输入密码"},
    {"meeting_join_page_room_pwd", "RichEdit", "password", "true", "true"},
    {"meeting_join_page_to_meeting", "Button", "text", "Join Meeting", "加入会议"},
    {"waiting", "VerticalLayout", "", "", ""},
    {"gif_waiting", "GifAnim", "bkimage", "waiting.gif", "waiting.gif"},
    {"gif_waiting", "GifAnim", "autoplay", "false", "false"},
    {"waiting_label", "Label", "text", "connect......", "connect......"},
    {"waiting_label", "Label", "minwidth", "175", "175"},
    {"edit_meeting_panel", "VerticalLayout", "bkimage", "backgroud_lan.png", "backgroud_lan.png"},
    {"btn_ch", "Button", "text", "简体中文", "简体中文"},
    {"btn_en", "Button", "text", "English", "English"},
    {"btn_ch_select", "Control", "bkimage", "mark.png", "mark.png"},
    {"btn_en_select", "Control", "bkimage", "mark.png", "mark.png"},
    {"btn_back_arrow", "Button", "bkimage", "back.png", "back.png"},
    {"btn_back", "Button", "text", "back", "返回"},
    {"page_lan_setting", "HorizontalLayout", "", "", ""},
    {"btn_earth", "Button", "bkimage", "earth.png", "earth.png"},
    {"btn_lan", "Button", "", "", ""},
    {"btn_arrow", "Button", "bkimage", "up_arrow.png", "up_arrow.png"},
    {"bottom_phone", "Label", "", "", ""},
    {"bottom_ver", "Label", "", "", ""},
    {"btn_setting", "Button", "text", "Settings", "设置"},
};

// clang-format off
const std::vector<const char*> kLoginOptionalControls = {
    "language_select", "tabbtn_login_with_email", "tabbtn_login_with_RestAPI", "tabbtn_login_with_SSO",
    "tabbtn_JoinMeetingOnly", "panel_Login_Content", "panel_Login_With_Email", "panel_Login_With_SSO",
    "panel_RestAPI_Without_Login", "panel_Join_Meeting_Only", "logo_phone", "edit_sso_token", "chk_remember_me",
    "btn_login", "edit_restapi_key", "edit_restapi_secret", "edit_restapi_email", "edit_restapi_ScreenName",
};
// clang-format on

std::vector<Expected> LoginControlsWithPanels()
{
    // The panel layout must hold everything the shipped login layouts hold, plus one row for each
    // of the eighteen names of kLoginOptionalControls. Together with the absent list of the
    // shipped login layouts, this proves each optional name is missing there and present here.
    std::vector<Expected> controls = kLoginControls;
    // Only an English layout is checked against these rows, so the Chinese column stays empty.
    const std::vector<Expected> more = {
        {"tabbtn_login_with_email", "Button", "", "", ""},
        {"tabbtn_login_with_RestAPI", "Button", "", "", ""},
        {"tabbtn_login_with_SSO", "Button", "", "", ""},
        {"tabbtn_JoinMeetingOnly", "Button", "", "", ""},
        {"panel_Login_Content", "VerticalLayout", "", "", ""},
        {"panel_Login_With_Email", "VerticalLayout", "", "", ""},
        {"panel_Login_With_SSO", "VerticalLayout", "", "", ""},
        {"panel_RestAPI_Without_Login", "VerticalLayout", "", "", ""},
        {"panel_Join_Meeting_Only", "VerticalLayout", "", "", ""},
        {"edit_sso_token", "RichEdit", "", "", ""},
        {"edit_restapi_key", "RichEdit", "maxchar", "63", ""},
        {"edit_restapi_secret", "RichEdit", "maxchar", "63", ""},
        {"edit_restapi_secret", "RichEdit", "password", "true", ""},
        {"edit_restapi_email", "RichEdit", "", "", ""},
        {"edit_restapi_ScreenName", "RichEdit", "", "", ""},
        {"chk_remember_me", "CheckBox", "", "", ""},
        {"btn_login", "Button", "", "", ""},
        {"language_select", "Combo", "", "", ""},
        {"logo_phone", "Label", "", "", ""},
    };
    // Appended after the base rows, so failures in the base rows are reported first.
    controls.insert(controls.end(), more.begin(), more.end());
    return controls;
}

// Names the schedule window's controller looks up that no shipped layout holds.
// clang-format off
const std::vector<const char*> kScheduleOptionalControls = {
    "start_time", "duration_mins", "option_host_open", "option_host_close", "option_attendee_open",
    "option_attendee_close", "option_telephone", "option_voip", "option_both", "option_use_PMI", "input_meeting_id",
    "btn_edit_meeting", "btn_delete_meeting", "dial_in_country_lb", "edit_dial_in_country_btn", "recurring_meeting",
    "recurring_meeting_panel", "option_enable_meeting_to_public", "view_public_list_btn", "edit_set_alt_hosts",
    "tabbtn_edit_meeting",
};
// clang-format on

const std::vector<Expected> kScheduleControls = {
    {"schedule_edit_meeting_panel", "VerticalLayout", "", "", ""},
    {"tab_for_schedule", "HorizontalLayout", "visible", "false", "false"},
    {"tabbtn_schedule_meeting", "Option", "text", "Schedule Meeting", "预约会议"},
    {"tabbtn_schedule_meeting", "Option", "group", "tab_schedule_meeting", "tab_schedule_meeting"},
    {"schedule_title_notice", "Label", "text", "Schedule", "预约会议"},
    {"btn_close", "Button", "visible", "false", "false"},
    {"show_schedule_meeting_info", "Container", "visible", "false", "false"},
    {"schedule_meeting_info", "RichEdit", "enabled", "false", "false"},
    {"back_to_schedule_meeting_page", "Button", "visible", "false", "false"},
    {"schedule_or_edit_success", "Label", "visible", "false", "false"},
    {"btn_close_invite", "Button", "text", "Close", "关闭"},
    {"btn_copy_invite", "Button", "text", "Copu", "复制"},
    {"schedule_meeting_panel", "VerticalLayout", "", "", ""},
    {"topic_text", "RichEdit", "bordercolor", "#FF1A73E8", "#FF1A73E8"},
    {"start_time_panel", "VerticalLayout", "", "", ""},
    {"DateTime", "DateTime", "", "", ""},
    {"duration_hours", "Combo", "dropboxsize", "0,150", "0,150"},
    {"duration", "Label", "text", "Duration", "历时"},
    {"meeting_hours", "RichEdit", "", "", ""},
    {"meeting_min", "RichEdit", "", "", ""},
    {"option_set_meeting_pwd", "CheckBox", "text", "edit meeting password", "修改会议密码"},
    {"meeting_pwd_label", "Label", "", "", ""},
    {"edit_set_meeting_pwd", "RichEdit", "prompttext", "Please enter your 4-6 digit password", "请输入4-6位数字密码"},
    {"edit_set_meeting_pwd", "RichEdit", "visible", "false", "false"},
    {"meeting_options", "VerticalLayout", "", "", ""},
    {"label_meeting_options", "Label", "text", "Meeting Settings", "会议设置"},
    {"option_enable_waiting_room", "CheckBox", "text", "Enable Waiting Room", "开启等候室"},
    {"btn_enable_waiting_room", "Button", "bkimage", "icon.png", "icon.png"},
    {"option_enable_join_before_host", "CheckBox", "text", "Enable join before host", "允许参会者随时加入"},
    {"option_enable_join_before_host", "CheckBox", "selected", "true", "true"},
    {"option_mute_meeting", "CheckBox", "text", "Mute Meeting When Join", "加入会议时静音"},
    {"option_record_auto", "CheckBox", "text", "Record Meeting Automatically", "自动将会议录制到本地计算机"},
    {"label_host", "Label", "text", "Host", "主持人"},
    {"label_attendee", "Label", "text", "Attendee", "参会者"},
    {"btn_host_open", "Button", "normalimage", "no_checkout.png", "no_checkout.png"},
    {"btn_host_close", "Button", "normalimage", "no_checkout.png", "no_checkout.png"},
    {"btn_attendee_open", "Button", "normalimage", "no_checkout.png", "no_checkout.png"},
    {"btn_attendee_close", "Button", "normalimage", "no_checkout.png", "no_checkout.png"},
    {"label_LanguageInterpretation_options", "Label", "text", "Language Interpretation", "语言传译"},
    {"btn_language_interpreter_notice", "Button", "bkimage", "icon.png", "icon.png"},
    {"option_enable_language_interpreter", "CheckBox", "text", "Enable Language Interpretation", "启动语音传译"},
    {"calendar", "HorizontalLayout", "visible", "false", "false"},
    {"btn_make", "HorizontalLayout", "", "", ""},
    {"btn_cancel", "Button", "text", "Cancel", "取消"},
    {"btn_cancel", "Button", "bkimage", "cancel.png", "cancel.png"},
    {"btn_schedule", "Button", "text", "Save", "保存"},
    {"btn_schedule", "Button", "bkimage", "save.png", "save.png"},
    {"edit_meeting_panel", "VerticalLayout", "visible", "false", "false"},
    {"switch_to_edit_page_btn", "Button", "text", "Schedule", "预定会议"},
    {"switch_to_edit_page_btn", "Button", "bkimage", "shBtn.png", "shBtn.png"},
    {"meeting_id_list", "List", "vscrollbar", "true", "true"},
    {"waiting_panel", "VerticalLayout", "visible", "false", "false"},
    {"gif_waiting", "GifAnim", "bkimage", "waiting.gif", "waiting.gif"},
    {"gif_waiting", "GifAnim", "autoplay", "false", "false"},
    {"waiting_label", "Label", "text", "Conference editor in progress, please wait......", "会议编辑中，请稍等......"},
};

std::vector<Expected> ScheduleControlsWithOptions()
{
    // Adds a row, with its kind, for every name of kScheduleOptionalControls except
    // tabbtn_edit_meeting, which the full layout's absent list keeps out. The shipped schedule
    // layouts must lack all of these names.
    std::vector<Expected> controls = kScheduleControls;
    for (const char* name : {"start_time", "duration_mins", "input_meeting_id", "dial_in_country_lb"})
        controls.push_back({name, "Label", "", "", ""});
    for (const char* name : {"option_host_open", "option_host_close", "option_attendee_open", "option_attendee_close",
                             "option_telephone", "option_voip", "option_both"})
        controls.push_back({name, "Option", "", "", ""});
    for (const char* name : {"option_use_PMI", "recurring_meeting", "option_enable_meeting_to_public"})
        controls.push_back({name, "CheckBox", "", "", ""});
    for (const char* name :
         {"btn_edit_meeting", "btn_delete_meeting", "edit_dial_in_country_btn", "view_public_list_btn"})
        controls.push_back({name, "Button", "", "", ""});
    // Its Chinese value stays empty, since only an English layout uses these rows.
    controls.push_back({"recurring_meeting_panel", "VerticalLayout", "visible", "false", ""});
    controls.push_back({"edit_set_alt_hosts", "RichEdit", "", "", ""});
    return controls;
}

// Each window with the layouts it loads, the controls and attribute values each layout must hold,
// and the names it must not hold. For the schedule and login windows, each name the shipped
// layouts must not hold is required instead by a second, full layout of the same window. Rows for
// English-only layouts leave the Chinese column empty.
const WindowLayouts kWindows[] = {
    {"schedule window",
     {{IDR_LAYOUT_SCHEDULE_EN, Language::English}, {IDR_LAYOUT_SCHEDULE_ZH, Language::Chinese}},
     kScheduleControls,
     kScheduleOptionalControls},
    {"schedule window with the optional controls",
     {{talvero::test::kScheduleLayoutFull, Language::English}},
     ScheduleControlsWithOptions(),
     {"tabbtn_edit_meeting"}},
    {"list row",
     {{IDR_LAYOUT_MEETING_ROW_EN, Language::English}, {IDR_LAYOUT_MEETING_ROW_ZH, Language::Chinese}},
     {
         {"panel_userInfo", "HorizontalLayout", "visible", "false", "false"},
         {"lb_userName", "Label", "font", "4", "4"},
         {"lb_userNameHostInfo", "Label", "textpadding", "4,0,0,0", "4,0,0,0"},
         {"lb_raiseHand", "Label", "visible", "false", "false"},
         {"lb_audioStatus", "Label", "bkimage", "icon_unmute24x24.png", "icon_unmute24x24.png"},
         {"lb_videoStatus", "Label", "bkimage", "btn_sendvideo24x24.png", "btn_sendvideo24x24.png"},
         {"ctrl_bottom_line", "Control", "height", "1", "1"},
         {"video_options", "HorizontalLayout", "width", "380", "380"},
         {"meeting_start_time", "Label", "text", "2021-5-19 11:30-12:30", "2021年5月19 11:30-12:30"},
         {"meeting_number", "Label", "text", "123 123 123", "123 123 123"},
         {"meeting_topic", "Label", "text", "xxx's Ostrel cloud meeting", "xxx的鹭汀云会议"},
         {"switch_to_edit_page_btn", "Button", "text", "Enter", "进入会议"},
         {"more_menu_btn", "Button", "normalimage", "menu_arrow.png", "menu_arrow.png"},
     },
     {}},
    {"item menu",
     {{IDR_LAYOUT_ITEM_MENU_EN, Language::English}, {IDR_LAYOUT_ITEM_MENU_ZH, Language::Chinese}},
     {
         {"copy_meeting_url", "Button", "text", "Copy Invitation", "复制邀请"},
         {"edit_meeting", "Button", "text", "Edit Meeting", "修改会议"},
         {"dele_meeting", "Button", "text", "Delete Meeting", "删除会议"},
         {"dele_meeting", "Button", "hottextcolor", "#FFFC5659", "#FFFC5659"},
     },
     {}},
    {"delete confirmation",
     {{IDR_LAYOUT_DELETE_CONFIRM_EN, Language::English}, {IDR_LAYOUT_DELETE_CONFIRM_ZH, Language::Chinese}},
     {
         {"btn_cancel", "Button", "text", "Not Now ", "取消 "},
         {"btn_cancel", "Button", "bkimage", "cancel.png", "cancel.png"},
         {"btn_ok", "Button", "text", "Delete Meeting", "确定"},
         {"btn_ok", "Button", "bkimage", "save.png", "save.png"},
     },
     {}},
    {"invitation after scheduling",
     {{IDR_LAYOUT_SCHEDULED_INVITATION_EN, Language::English}, {IDR_LAYOUT_SCHEDULED_INVITATION_ZH, Language::Chinese}},
     {
         {"tabbtn_schedule_meeting", "Option", "text", "Schedule", "预约会议"},
         {"schedule_title_notice", "Label", "text", "Schedule Invite", "预约邀请"},
         {"btn_close", "Button", "normalimage", "close.png", "close.png"},
         {"schedule_meeting_info", "RichEdit", "multiline", "true", "true"},
         {"btn_close_invite", "Button", "text", "Close", "关闭"},
         {"btn_close_invite", "Button", "bkimage", "cancel.png", "cancel.png"},
         {"btn_copy_invite", "Button", "text", "Copy", "复制"},
         {"btn_copy_invite", "Button", "bkimage", "save.png", "save.png"},
     },
     {}},
    {"interpretation notice",
     {{IDR_LAYOUT_INTERPRETATION_NOTICE_EN, Language::English},
      {IDR_LAYOUT_INTERPRETATION_NOTICE_ZH, Language::Chinese}},
     {{"notice_contact", "Label", "textcolor", "#FFFFFFFF", "#FFFFFFFF"}},
     {}},
    {"dial-in country picker",
     {{IDR_LAYOUT_DIAL_IN_COUNTRY, Language::English}},
     {
         {"select_dial_in_country_list", "VerticalLayout", "vscrollbar", "true", ""},
         {"show_dial_in_country_list", "VerticalLayout", "width", "190", ""},
         {"show_country_edit", "RichEdit", "enabled", "false", ""},
         {"modify_btn", "Button", "text", "Save", ""},
         {"free_phone_chk", "CheckBox", "text", "Free phone included", ""},
     },
     {}},
    {"start-up window",
     {{IDR_LAYOUT_STARTUP_EN, Language::English}, {IDR_LAYOUT_STARTUP_ZH, Language::Chinese}},
     {
         {"page_loading", "VerticalLayout", "width", "600", "600"},
         {"page_loading_name", "Label", "text", "Talvero", "鹭汀•云会议"},
     },
     {"waiting", "waiting_label", "gif_waiting", "page_sdkauth", "btn_auth", "edit_sdk_key", "edit_sdk_secret",
      "chk_jwttoken_auth"}},
    {"login window",
     {{IDR_LAYOUT_LOGIN_EN, Language::English}, {IDR_LAYOUT_LOGIN_ZH, Language::Chinese}},
     kLoginControls,
     kLoginOptionalControls},
    {"login window with the optional panels",
     {{talvero::test::kLoginLayoutWithPanels, Language::English}},
     LoginControlsWithPanels(),
     {}},
    {"logged-in controller",
     {{IDR_LAYOUT_LOGGED_IN, Language::English}},
     {
         {"container_startVideoMeeting", "VerticalLayout", "", "", ""},
         {"btn_startVideoMeeting", "Button", "normalimage", "BTN_QS_VIDEO_NORMAL.png", ""},
         {"container_returnToMeeting_Video", "VerticalLayout", "visible", "false", ""},
         {"btn_returnToMeeting_Video", "Button", "normalimage", "BTN_QS_BACK_NORMAL.png", ""},
         {"container_startAudioOnlyMeeting", "VerticalLayout", "", "", ""},
         {"btn_startAudioOnlyMeeting", "Button", "normalimage", "BTN_QS_NOVIDEO_NORMAL.png", ""},
         {"container_returnToMeeting_Audio", "VerticalLayout", "visible", "false", ""},
         {"btn_returnToMeeting_Audio", "Button", "normalimage", "BTN_QS_BACK_NORMAL.png", ""},
         {"container_joinMeetingOnly", "VerticalLayout", "", "", ""},
         {"btn_joinMeeting", "Button", "normalimage", "BTN_QS_JOIN_NORMAL.png", ""},
         {"container_returnToMeeting_JoinOnly", "VerticalLayout", "visible", "false", ""},
         {"btn_returnToMeeting_JoinOnly", "Button", "normalimage", "BTN_QS_BACK_NORMAL.png", ""},
         {"container_scheduleMeeting", "VerticalLayout", "", "", ""},
         {"btn_scheduleMeeting", "Button", "normalimage", "BTN_QS_SCHEDULE_NORMAL.png", ""},
         {"container_settingMeeting", "VerticalLayout", "", "", ""},
         {"btn_settingMeeting", "Button", "normalimage", "BTN_QS_SETTING_NORMAL.png", ""},
         {"container_directShare_start", "VerticalLayout", "", "", ""},
         {"btn_direct_share_start", "Button", "normalimage", "BTN_QS_SHARE_NORMAL.png", ""},
         {"container_directShare_stop", "VerticalLayout", "visible", "false", ""},
         {"container_directShare_stop", "VerticalLayout", "float", "true", ""},
         {"btn_direct_share_stop", "Button", "normalimage", "BTN_QS_SHARE_STOP_NORMAL.png", ""},
         {"btn_logout", "Button", "text", "log out", ""},
     },
     {}},
    {"meeting-information window",
     {{IDR_LAYOUT_MEETING_INFO_EN, Language::English}, {IDR_LAYOUT_MEETING_INFO_ZH, Language::Chinese}},
     {
         {"btn_close", "Button", "", "", ""},
         {"meeting_topic", "RichEdit", "text", "Talvero", "鹭汀·云会议"},
         {"meeting_number_label", "Label", "", "", ""},
         {"meeting_join_role", "Label", "text", "Host", "主持人"},
         {"meeting_host_label", "Label", "", "", ""},
         {"meeting_pwd_label", "Label", "", "", ""},
         {"meeting_inviteUrl_label1", "Label", "multiline", "true", "true"},
         {"meeting_inviteUrl_label2", "Label", "multiline", "true", "true"},
         {"copy_invitate_link_btn", "Button", "text", "Copy Link", "复制链接"},
         {"meeting_joind_id_label", "Label", "", "", ""},
     },
     {"copy_invitate_info_btn", "copy_notify"}},
    {"language-change notice",
     {{IDR_LAYOUT_LANGUAGE_NOTICE_EN, Language::English}, {IDR_LAYOUT_LANGUAGE_NOTICE_ZH, Language::Chinese}},
     {
         {"btn_cancel", "Button", "text", "Cancel", "取消"},
         {"btn_cancel", "Button", "normalimage", "cancel.png", "cancel.png"},
         {"btn_ok", "Button", "text", "Ok", "确定"},
         {"btn_ok", "Button", "normalimage", "save.png", "save.png"},
     },
     {}},
    {"join window",
     {{IDR_LAYOUT_JOIN_MEETING, Language::English}},
     {
         {"panel_join_meeting", "VerticalLayout", "", "", ""},
         {"edit_meeting_number", "RichEdit", "", "", ""},
         {"edit_meeting_password", "RichEdit", "password", "true", ""},
         {"edit_screen_name", "RichEdit", "", "", ""},
         {"btn_join_meeeting", "Button", "text", "Join", ""},
     },
     {}},
    {"in-meeting invitation window",
     {{IDR_LAYOUT_MEETING_INVITE_EN, Language::English}, {IDR_LAYOUT_MEETING_INVITE_ZH, Language::Chinese}},
     {
         {"schedule_title_notice", "Label", "text", "Meeting Information", "会议信息"},
         {"btn_close", "Button", "normalimage", "close.png", "close.png"},
         {"meeting_id", "Label", "", "", ""},
         {"meeting_host", "Label", "visible", "false", "false"},
         {"meeting_password", "Label", "", "", ""},
         {"meeting_invite_url", "Label", "", "", ""},
         {"meeting_join_id", "Label", "", "", ""},
         {"notice_1", "Label", "text", "Tip: You can right-click the icon on the taskbar of system and select",
          "友情提示：关闭此弹窗后，在电脑任务栏找到鹭汀云会议托盘"},
         {"notice_2", "Label", "text", "the Webinar Information when you closed this pop-up window.",
          "图标，点击鼠标右键，选择会议信息后可再次查看会议信息。"},
         {"btn_copy_invite", "Button", "text", "Copy", "复制链接"},
         {"btn_copy_invite", "Button", "bkimage", "save.png", "save.png"},
     },
     {}},
    {"meeting window's bottom toolbar",
     {{IDR_LAYOUT_TOOLBAR_BOTTOM, Language::English}},
     {
         {"container_buttons_bottom_ui", "HorizontalLayout", "bkimage", "file='toolbar_bg.png' corner='5,5,5,5'", ""},
         {"btn_participant", "Button", "foreimage",
          "file='toolbar_btn_participants.png' source='0,0,30,30' dest='30,4,60,34'", ""},
         {"btn_thumbnailvideo", "Button", "foreimage",
          "file='toolbar_btn_participants.png' source='0,0,30,30' dest='30,4,60,34'", ""},
         {"btn_video", "Button", "hotforeimage",
          "file='toolbar_btn_stopVideo.png' source='30,0,60,30' dest='30,4,60,34'", ""},
         {"btn_audio", "Button", "pushedforeimage", "file='toolbar_btn_mute.png' source='60,0,90,30' dest='30,4,60,34'",
          ""},
         {"btn_share", "Button", "width", "95", ""},
         {"btn_chat", "Button", "textpadding", "4,33,4,0", ""},
         {"btn_more", "Button", "normalimage", "file='wallview_pre.png' source='74,0,148,34'", ""},
         {"btn_leavemeeting", "Button", "height", "53", ""},
     },
     {}},
    {"closed-caption window",
     {{IDR_LAYOUT_CLOSED_CAPTION, Language::English}, {IDR_LAYOUT_CLOSED_CAPTION_ZH, Language::Chinese}},
     {
         {"copy_btn", "Button", "text", "Use third-party CC services", "使用第三方字幕服务"},
         {"show_cc_content", "RichEdit", "readonly", "true", "true"},
         {"save_cc_layout", "HorizontalLayout", "visible", "false", "false"},
         {"save_cc_btn", "Button", "text", "Save CC history", "保存字幕记录"},
         {"assign_layout", "HorizontalLayout", "height", "41", "41"},
         {"cc_sender_list", "Combo", "dropboxsize", "200,150", "200,150"},
         {"assign_btn", "Button", "text", "Assign", "指定"},
         {"input_cc_content", "RichEdit", "prompttext", "Input here, press the enter key to send the broadcast.",
          "在此输入字幕，按回车键发送。"},
         {"input_cc_content", "RichEdit", "wantreturn", "false", "false"},
     },
     {}},
    {"chat window",
     {{IDR_LAYOUT_CHAT, Language::English}, {IDR_LAYOUT_CHAT_ZH, Language::Chinese}},
     {
         {"chat_show_content_edit", "RichEdit", "readonly", "true", "true"},
         {"functional_area_panel", "HorizontalLayout", "height", "40", "40"},
         {"send_to_label", "Label", "text", "Send to:", "发送给："},
         {"chat_to_who", "Combo", "dropboxsize", "200,150", "200,150"},
         {"chat_input_content_edit", "RichEdit", "wantreturn", "false", "false"},
     },
     {}},
    {"far-end camera control",
     {{IDR_LAYOUT_CAMERA_CONTROL, Language::English}, {IDR_LAYOUT_CAMERA_CONTROL_ZH, Language::Chinese}},
     {
         {"page_left", "HorizontalLayout", "height", "35", "35"},
         {"page_middle", "HorizontalLayout", "height", "35", "35"},
         {"page_right", "HorizontalLayout", "height", "35", "35"},
         {"page_check", "HorizontalLayout", "height", "35", "35"},
         {"btn_up", "Button", "text", "up", "上"},
         {"btn_down", "Button", "text", "down", "下"},
         {"btn_left", "Button", "text", "left", "左"},
         {"btn_right", "Button", "text", "right", "右"},
         {"btn_zoom_in", "Button", "text", "in", "放大"},
         {"btn_zoom_out", "Button", "text", "out", "缩小"},
         {"btn_check", "Button", "text", "check", "查询"},
         {"btn_zoom_in", "Button", "width", "40", "40"},
     },
     {}},
    {"page arrows over the gallery strip",
     {{IDR_LAYOUT_ARROW_WINDOW, Language::English}},
     {
         {"container_buttons_bottom_ui", "HorizontalLayout", "", "", ""},
         {"btn_uparrow", "Button", "normalimage", "file='wallview_pre.png' source='0,0,75,35'", ""},
         {"btn_downarrow", "Button", "pushedimage", "file='wallview_next.png' source='150,0,225,35'", ""},
     },
     {}},
    // Every control the window and its pages look up, in both languages.
    {"settings window",
     {{IDR_LAYOUT_SETTINGS, Language::English}, {IDR_LAYOUT_SETTINGS_ZH, Language::Chinese}},
     {
         {"btn_change_save_location", "Button", "", "", ""},
         {"btn_cloud_recording", "Button", "", "", ""},
         {"btn_confirm_back_to_meeting", "Button", "", "", ""},
         {"btn_confirm_meeting_window_pos", "Button", "", "", ""},
         {"btn_confirm_move_floating_video_window_pos", "Button", "", "", ""},
         {"btn_confirm_pre_set_information", "Button", "", "", ""},
         {"btn_confirm_sharing_floating_video_window_pos", "Button", "", "", ""},
         {"btn_confirm_video_wall_mode", "Button", "", "", ""},
         {"btn_current_speaker_mode", "Button", "", "", ""},
         {"btn_open", "Button", "", "", ""},
         {"btn_switch_to_next_page", "Button", "", "", ""},
         {"btn_switch_to_previous_page", "Button", "", "", ""},
         {"chk_add_timestamp_watermark", "CheckBox", "", "", ""},
         {"chk_always_display_task-bar_icon", "CheckBox", "", "", ""},
         {"chk_approve_remote_control_dlg", "CheckBox", "", "", ""},
         {"chk_auto_adjust_mic_volume", "CheckBox", "", "", ""},
         {"chk_auto_adjust_speaker_volume", "CheckBox", "", "", ""},
         {"chk_auto_end_other_meeting_when_start_meeting", "CheckBox", "", "", ""},
         {"chk_bottom_toolbar", "CheckBox", "", "", ""},
         {"chk_call_me_tab", "CheckBox", "", "", ""},
         {"chk_call_out_sub-tab", "CheckBox", "", "", ""},
         {"chk_chat_button_and_menu_item", "CheckBox", "", "", ""},
         {"chk_chat_dialog", "CheckBox", "", "", ""},
         {"chk_claim_host", "CheckBox", "", "", ""},
         {"chk_decline_remote_control_response_dlg", "CheckBox", "", "", ""},
         {"chk_dial_in_sub-tab", "CheckBox", "", "", ""},
         {"chk_double-click_switch_full_screen_mode", "CheckBox", "", "", ""},
         {"chk_enter_full_screen_for_first_view", "CheckBox", "", "", ""},
         {"chk_enter_full_screen_for_second_view", "CheckBox", "", "", ""},
         {"chk_enter_or_exit_the_full_screen_buttons", "CheckBox", "", "", ""},
         {"chk_exit_full_screen_for_first_view", "CheckBox", "", "", ""},
         {"chk_exit_full_screen_for_second_view", "CheckBox", "", "", ""},
         {"chk_floating_sharing_toolbar", "CheckBox", "", "", ""},
         {"chk_floating_video_window", "CheckBox", "", "", ""},
         {"chk_force_to_enable_video_when_join", "CheckBox", "", "", ""},
         {"chk_force_to_turn_off_video_when_join", "CheckBox", "", "", ""},
         {"chk_full_phone_number_for_phone_user", "CheckBox", "", "", ""},
         {"chk_full_screen_start_join_meeting", "CheckBox", "", "", ""},
         {"chk_grab_share_without_prompt", "CheckBox", "", "", ""},
         {"chk_green_border", "CheckBox", "", "", ""},
         {"chk_green_frame_when_sharing", "CheckBox", "", "", ""},
         {"chk_input_meeting_password_dialog", "CheckBox", "", "", ""},
         {"chk_input_meeting_screen_name_dialog", "CheckBox", "", "", ""},
         {"chk_invite_a_room_system_tab", "CheckBox", "", "", ""},
         {"chk_invite_button", "CheckBox", "", "", ""},
         {"chk_invite_by_email_tab", "CheckBox", "", "", ""},
         {"chk_invite_by_phone_tab", "CheckBox", "", "", ""},
         {"chk_ios_device_introduction_window", "CheckBox", "", "", ""},
         {"chk_leave_meeting_button", "CheckBox", "", "", ""},
         {"chk_limit_frames", "CheckBox", "", "", ""},
         {"chk_meeting_wrong_password_dialog", "CheckBox", "", "", ""},
         {"chk_meetinginfo_button", "CheckBox", "", "", ""},
         {"chk_multi_audio_stream_record", "CheckBox", "", "", ""},
         {"chk_multi_share", "CheckBox", "", "", ""},
         {"chk_optimize_for_3rd_party_video_editor", "CheckBox", "", "", ""},
         {"chk_optimize_for_full_screen_video_clip_check-box", "CheckBox", "", "", ""},
         {"chk_participants_list", "CheckBox", "", "", ""},
         {"chk_phone_call_tab", "CheckBox", "", "", ""},
         {"chk_place_video_next_to_share_in_record", "CheckBox", "", "", ""},
         {"chk_recation_button", "CheckBox", "", "", ""},
         {"chk_record_button_and_menu_item", "CheckBox", "", "", ""},
         {"chk_remaining_meeting_time_button", "CheckBox", "", "", ""},
         {"chk_remote_control_copy_and_paste", "CheckBox", "", "", ""},
         {"chk_romote_control", "CheckBox", "", "", ""},
         {"chk_select_join_audio_dialog", "CheckBox", "", "", ""},
         {"chk_select_record_file_location_after_meeting", "CheckBox", "", "", ""},
         {"chk_setting_dialog_topmost_attribute", "CheckBox", "", "", ""},
         {"chk_share_IOS_device", "CheckBox", "", "", ""},
         {"chk_share_computer_sound_check-box", "CheckBox", "", "", ""},
         {"chk_share_white_board", "CheckBox", "", "", ""},
         {"chk_sharing_toolbar", "CheckBox", "", "", ""},
         {"chk_show_my_meeting_elapse_time", "CheckBox", "", "", ""},
         {"chk_show_video_thumbnail_when_share", "CheckBox", "", "", ""},
         {"chk_split_screen_ability", "CheckBox", "", "", ""},
         {"chk_switch_split_screen", "CheckBox", "", "", ""},
         {"chk_switch_to_single_participant_share_dialog_box", "CheckBox", "", "", ""},
         {"chk_tcp_connection_when_sharing", "CheckBox", "", "", ""},
         {"chk_tool-tip", "CheckBox", "", "", ""},
         {"chk_upgrade_free_meeting_button", "CheckBox", "", "", ""},
         {"chk_use_aero_mode", "CheckBox", "", "", ""},
         {"chk_use_display_reminder_window_when_exit", "CheckBox", "", "", ""},
         {"chk_use_dual_screen", "CheckBox", "", "", ""},
         {"chk_use_hardware_acceleration_annotation", "CheckBox", "", "", ""},
         {"chk_use_hardware_screen_sharing", "CheckBox", "", "", ""},
         {"chk_use_split_screen_mode", "CheckBox", "", "", ""},
         {"chk_waiting_for_host_dialog", "CheckBox", "", "", ""},
         {"combo_LimitPSVValue", "Combo", "", "", ""},
         {"combo_screen_capture_mode", "Combo", "", "", ""},
         {"edit_floating_video_window_left", "RichEdit", "", "", ""},
         {"edit_floating_video_window_top", "RichEdit", "", "", ""},
         {"edit_pre_set_email", "RichEdit", "", "", ""},
         {"edit_pre_set_username", "RichEdit", "", "", ""},
         {"edit_set_meeting_ID", "RichEdit", "", "", ""},
         {"edit_sharing_window_left", "RichEdit", "", "", ""},
         {"edit_sharing_window_top", "RichEdit", "", "", ""},
         {"edit_window_left", "RichEdit", "", "", ""},
         {"edit_window_top", "RichEdit", "", "", ""},
         {"panel_Audio_Settings", "VerticalLayout", "visible", "false", "false"},
         {"panel_Feature_Audio", "VerticalLayout", "", "", ""},
         {"panel_Feature_Custom_Settings", "VerticalLayout", "", "", ""},
         {"panel_Feature_Meeting_Window", "VerticalLayout", "", "", ""},
         {"panel_Feature_Other_Functions", "VerticalLayout", "", "", ""},
         {"panel_Feature_Share", "VerticalLayout", "", "", ""},
         {"panel_Feature_Video", "VerticalLayout", "", "", ""},
         {"panel_General_Settings", "VerticalLayout", "", "", ""},
         {"panel_Recording_Settings", "VerticalLayout", "visible", "false", "false"},
         {"panel_Share_Settings", "VerticalLayout", "visible", "false", "false"},
         {"panel_Tab_Main", "VerticalLayout", "", "", ""},
         {"panel_UI_Custom_Settings", "VerticalLayout", "visible", "false", "false"},
         {"panel_UI_Invite", "VerticalLayout", "", "", ""},
         {"panel_UI_Join_Meeting", "VerticalLayout", "", "", ""},
         {"panel_UI_Meeting_Window", "VerticalLayout", "", "", ""},
         {"panel_UI_Others", "VerticalLayout", "", "", ""},
         {"panel_UI_Share", "VerticalLayout", "", "", ""},
         {"panel_Video_Settings", "VerticalLayout", "visible", "false", "false"},
         {"panel_Virtual_background_Settings", "VerticalLayout", "visible", "false", "false"},
         {"radio_cur_size", "Option", "", "", ""},
         {"radio_full_screen", "Option", "", "", ""},
         {"radio_maximize_win", "Option", "", "", ""},
         {"tabbtn_Feature_Audio", "Option", "", "", ""},
         {"tabbtn_Feature_Meeting_Window", "Option", "", "", ""},
         {"tabbtn_Feature_Other_Functions", "Option", "", "", ""},
         {"tabbtn_Feature_Share", "Option", "", "", ""},
         {"tabbtn_Feature_Video", "Option", "", "", ""},
         {"tabbtn_UI_Invite", "Option", "", "", ""},
         {"tabbtn_UI_Join_Meeting", "Option", "", "", ""},
         {"tabbtn_UI_Meeting_Window", "Option", "", "", ""},
         {"tabbtn_UI_Others", "Option", "", "", ""},
         {"tabbtn_UI_Share", "Option", "", "", ""},
         {"tabbtn_audio_settings", "Option", "text", "Audio", "音频"},
         {"tabbtn_feature_custom", "Option", "text", "Feature Custom", "功能定制"},
         {"tabbtn_general_settings", "Option", "text", "General", "常规"},
         {"tabbtn_recording_settings", "Option", "text", "Recording", "录制"},
         {"tabbtn_share_settings", "Option", "text", "Share", "共享"},
         {"tabbtn_ui_custom", "Option", "text", "UI Custom", "界面定制"},
         {"tabbtn_video_settings", "Option", "text", "Video", "视频"},
         {"tabbtn_virtualBG_settings", "Option", "text", "Virtual Background", "虚拟背景"},
         {"text_audio_unavailable", "Label", "visible", "false", "false"},
         {"text_feature_custom_unavailable", "Label", "visible", "false", "false"},
         {"text_floating_video_window_position_error", "Label", "visible", "false", "false"},
         {"text_general_unavailable", "Label", "visible", "false", "false"},
         {"text_recording_file_address", "Label", "", "", ""},
         {"text_recording_unavailable", "Label", "visible", "false", "false"},
         {"text_share_unavailable", "Label", "visible", "false", "false"},
         {"text_sharing_window_position_error", "Label", "visible", "false", "false"},
         {"text_ui_custom_unavailable", "Label", "visible", "false", "false"},
         {"text_video_unavailable", "Label", "visible", "false", "false"},
         {"text_virtual_background_unavailable", "Label", "visible", "false", "false"},
         {"text_window_position_error", "Label", "visible", "false", "false"},
         {"chk_use_hardware_acceleration_annotation", "CheckBox", "text",
          "Annotations on s shared screen or whiteboard", "共享屏幕或白板上的批注"},
         {"chk_limit_frames", "CheckBox", "text", "Limit your screen share to", "将屏幕共享限制为"},
         {"btn_cloud_recording", "Button", "text", "Manage my cloud recording file", "管理我的云录制文件"},
         {"text_pre_set_email", "Label", "text", "Pre-set the email  information:", "预设电子邮箱："},
     },
     {}},
};

}  // namespace

TEST(Layouts, EachWindowsLayoutsHoldTheControlsItLooksUpAndNoneItMustLack)
{
    for (const auto& window : kWindows) {
        for (const auto& [id, language] : window.layouts) {
            // Tags every failure in this iteration with the window and the layout id.
            SCOPED_TRACE(std::string(window.window) + ", layout " + std::to_string(id));
            auto layout = ParseLayout(id);
            // An ASSERT here returns from the whole test, so a broken layout stops the checks of
            // every window after it.
            ASSERT_TRUE(layout->error.empty()) << layout->error;
            // A multiset keeps duplicates so their count can be checked.
            std::multiset<std::string> names;
            ForEachElement(layout->root, [&](Node* node) {
                // Font and Default carry a face and a control kind in "name", not a control's name.
                const bool control =
                    std::strcmp(node->name(), "Font") != 0 && std::strcmp(node->name(), "Default") != 0;
                // Elements without a name attribute are not lookups and are not counted.
                if (const char* name = AttributeOf(node, "name"); name && control)
                    names.insert(name);
            });
            // The loop visits each copy, so a name held twice is reported twice.
            for (const auto& name : names)
                EXPECT_EQ(names.count(name), 1u) << name << " is not unique";
            for (const char* name : window.absent)
                EXPECT_EQ(names.count(name), 0u) << name << " must not be in this layout";

            for (const auto& expected : window.controls) {
                Node* control = nullptr;
                // Takes the first element with the name in depth-first order, whatever its tag.
                // The uniqueness check above makes it the only control of that name.
                ForEachElement(layout->root, [&](Node* node) {
                    const char* name = AttributeOf(node, "name");
                    if (!control && name && std::strcmp(name, expected.name) == 0)
                        control = node;
                });
                if (!control) {
                    // Records the failure and moves on to the next row, so every missing control
                    // is reported in one run.
                    ADD_FAILURE() << expected.name << " is missing";
                    continue;
                }
                EXPECT_STREQ(control->name(), expected.kind) << expected.name;
                // An empty attribute means only presence and tag are checked, and the language
                // columns are never read.
                if (!*expected.attribute)
                    continue;
                const char* value = AttributeOf(control, expected.attribute);
                // A missing attribute shows as (none), so the failure reads plainly. The expected
                // column follows the layout's language.
                EXPECT_STREQ(value ? value : "(none)",
                             language == Language::English ? expected.english : expected.chinese)
                    << expected.name << " " << expected.attribute;
            }
        }
    }
}

namespace {

// The attributes a translation changes: the texts a user reads.
bool IsTranslatedAttribute(const std::string& name)
{
    // Only these three attributes may differ between twins. All others must be equal, and a Font's
    // face name is handled apart.
    return name == "text" || name == "tooltip" || name == "prompttext";
}

bool HasLatinLetter(const std::string& text)
{
    // The cast keeps bytes above 127, such as those of UTF-8 Chinese text, out of isalpha's
    // negative range. Unless the locale is changed, only ASCII letters count. So Chinese texts,
    // and texts of digits or symbols, count as having nothing to translate.
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}

// Walks an English layout and its Chinese twin side by side: at every place
// the same element with the same attributes, only the texts (and the faces of
// the fonts) differing, and every text with a word in it translated.
void CompareTwins(Node* english, Node* chinese, const std::string& path)
{
    SCOPED_TRACE(path);
    // An ASSERT in this function returns from this call only, so the caller's walk over the
    // remaining siblings goes on.
    ASSERT_STREQ(chinese->name(), english->name());
    const bool font = std::strcmp(english->name(), "Font") == 0;
    std::vector<std::pair<std::string, std::string>> englishAttributes, chineseAttributes;
    for (auto* a = english->first_attribute(); a; a = a->next_attribute())
        englishAttributes.emplace_back(a->name(), a->value());
    for (auto* a = chinese->first_attribute(); a; a = a->next_attribute())
        chineseAttributes.emplace_back(a->name(), a->value());
    // Attributes are paired by position, so the twins must also list them in the same order.
    ASSERT_EQ(chineseAttributes.size(), englishAttributes.size());
    for (size_t i = 0; i < englishAttributes.size(); ++i) {
        const auto& [name, value] = englishAttributes[i];
        const std::string& chineseValue = chineseAttributes[i].second;
        EXPECT_EQ(chineseAttributes[i].first, name);
        // A Font's face may differ; the caller checks the Chinese one.
        if (font && name == "name")
            continue;
        // Other attributes must match. A text with a Latin letter must differ, while a text
        // without one, such as digits or text already in Chinese, may stay as it is.
        if (!IsTranslatedAttribute(name)) {
            EXPECT_EQ(chineseValue, value) << name;
        } else if (HasLatinLetter(value)) {
            EXPECT_NE(chineseValue, value) << name << " is not translated";
        }
    }
    Node* e = english->first_node();
    Node* c = chinese->first_node();
    // Counts element children only, so the index is the same in both twins while they match.
    int index = 0;
    // Child elements are paired in order, skipping text and other node kinds on both sides.
    while (true) {
        while (e && e->type() != rapidxml::node_element)
            e = e->next_sibling();
        while (c && c->type() != rapidxml::node_element)
            c = c->next_sibling();
        if (!e || !c)
            break;
        const char* name = AttributeOf(e, "name");
        // The path grows by tag, element index and name, such as Window/VerticalLayout[0]
        // panel_Tab_Main. It appears in the trace of any failure below.
        CompareTwins(
            e, c, path + "/" + e->name() + "[" + std::to_string(index++) + "]" + (name ? std::string(" ") + name : ""));
        e = e->next_sibling();
        c = c->next_sibling();
    }
    // When the loop ends with one side still holding an element, one layout has extra children
    // here.
    EXPECT_EQ(e == nullptr, c == nullptr) << "one layout has more children here";
}

}  // namespace

// A window with one layout per language finds its controls by name and
// places them by the layout: the Chinese layout must be the English one in
// everything but the words, or the Chinese window lacks or misplaces a control.
TEST(Layouts, EachChineseTwinHoldsTheEnglishControlsInTheSamePlacesWithTheTextsTranslated)
{
    struct Twins {
        int english;
        int chinese;
    };
    // Four pairs, each English layout id with its Chinese twin.
    for (const Twins& twins :
         {Twins{IDR_LAYOUT_SETTINGS, IDR_LAYOUT_SETTINGS_ZH},
          Twins{IDR_LAYOUT_CLOSED_CAPTION, IDR_LAYOUT_CLOSED_CAPTION_ZH}, Twins{IDR_LAYOUT_CHAT, IDR_LAYOUT_CHAT_ZH},
          Twins{IDR_LAYOUT_CAMERA_CONTROL, IDR_LAYOUT_CAMERA_CONTROL_ZH}}) {
        SCOPED_TRACE("layouts " + std::to_string(twins.english) + " and " + std::to_string(twins.chinese));
        auto english = ParseLayout(twins.english);
        auto chinese = ParseLayout(twins.chinese);
        ASSERT_TRUE(english->error.empty()) << english->error;
        ASSERT_TRUE(chinese->error.empty()) << chinese->error;
        // The walk starts at the two roots with the root's tag as its path.
        CompareTwins(english->root, chinese->root, english->root->name());
        // The Chinese layout names the Chinese face.
        for (Node* font = chinese->root->first_node("Font"); font; font = font->next_sibling("Font"))
            EXPECT_STREQ(AttributeOf(font, "name"), "微软雅黑");
    }
}

TEST(Images, EveryImageDecodesAndTheWaitingAnimationHasFrames)
{
    const auto names = ResourceNames(L"RAZOZARO");
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        // Converted and upper-cased, so the extension test and the WAITING.GIF match do not depend
        // on the case the name was stored in.
        std::string upper = talvero::test::Utf8(name);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        SCOPED_TRACE(upper);
        const std::string bytes = ResourceBytes(name.c_str(), L"RAZOZARO");
        const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
        // Start at zero, so a failed decode reports zero sizes and no frames rather than garbage.
        int width = 0, height = 0, frames = 0, channels = 0;
        int* delays = nullptr;
        // GIFs are decoded with every frame and its delay, other images as one frame. Both ask for
        // four channels per pixel.
        stbi_uc* pixels =
            EndsWith(upper, ".GIF")
                ? stbi_load_gif_from_memory(data, static_cast<int>(bytes.size()), &delays, &width, &height, &frames,
                                            &channels, 4)
                : stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, 4);
        // When pixels is null, stbi_failure_reason gives the decoder's reason.
        EXPECT_NE(pixels, nullptr) << stbi_failure_reason();
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        // The waiting animation must really animate: more than one frame, each shown for a
        // positive delay. frames stays zero when the decode fails, so delays is not read then.
        if (upper == "WAITING.GIF") {
            EXPECT_GT(frames, 1);
            for (int i = 0; i < frames; ++i)
                EXPECT_GT(delays[i], 0) << "frame " << i;
        }
        // Both free calls accept null, so a failed decode needs no special case.
        stbi_image_free(pixels);
        STBI_FREE(delays);
    }
}
