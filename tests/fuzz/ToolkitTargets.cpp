// The toolkit's parsers, reached through its public headers as its own tests
// reach them: layout XML built into a window, laid out and painted; the
// attribute strings of every control kind; colours; image strings; and the
// simple html of labels, drawn and measured.

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cwctype>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include <duilib/Toolkit.h>

#include "TestWindow.h"
#include "fuzz/FuzzTargets.h"

namespace talvero::fuzz {

namespace {

using namespace DuiLib;

// Puts text into a finding's message between double quotes, after passing it through Printable
// with the limit 120.
std::string Quoted(const std::wstring& text)
{
    return "\"" + Printable(text, 120) + "\"";
}

// clang-format off
const wchar_t* const kTags[] = {
    L"Control", L"Label", L"Text", L"Button", L"Progress", L"Container", L"VerticalLayout", L"HorizontalLayout",
    L"TabLayout", L"ChildLayout", L"ScrollBar", L"RichEdit", L"Edit", L"Option", L"CheckBox", L"Combo", L"List",
    L"ListHeader", L"ListHeaderItem", L"ListLabelElement", L"ListTextElement", L"ListContainerElement",
    L"DateTime", L"GifAnim", L"Slider",
};
// clang-format on

std::vector<std::string> Layouts()
{
    // The program's own layouts come first, then the toolkit's test layouts; files with the same
    // name in both folders both stay in the list.
    std::vector<std::string> layouts = SourceFiles(L"resources\\layouts", L"*.xml");
    for (std::string& layout : SourceFiles(L"platform\\toolkit\\tests\\layouts", L"*.xml"))
        layouts.push_back(std::move(layout));
    return layouts;
}

// The attribute names and values the layouts write, found in the layouts.
struct LayoutAttributes {
    std::vector<std::string> names;
    std::vector<std::string> values;
    std::vector<std::string> imageValues;
};

const LayoutAttributes& AttributesOfLayouts()
{
    // The scan runs once, on the first call, and every target shares the result; the sets drop
    // duplicates and keep each list sorted.
    static const LayoutAttributes attributes = [] {
        std::set<std::string> names, values, images;
        for (const std::string& layout : Layouts()) {
            // Each search starts two characters past the last `="`. For `<Button height="30"/>`,
            // at stops at `="`, start walks back to the `h`, end finds the quote after 30, and the
            // pair is height and 30.
            for (size_t at = layout.find("=\""); at != std::string::npos; at = layout.find("=\"", at + 2)) {
                size_t start = at;
                // Only letters and digits are taken into a name, so in `my-width="5"` the name is
                // `width`.
                while (start > 0 && (std::isalnum(static_cast<unsigned char>(layout[start - 1]))))
                    --start;
                const size_t end = layout.find('"', at + 2);
                // Skipped when no letter or digit stands just before the `=`, such as a `=""`
                // inside a value, or when the value's quote is never closed.
                if (start == at || end == std::string::npos)
                    continue;
                const std::string name = layout.substr(start, at - start);
                const std::string value = layout.substr(at + 2, end - at - 2);
                names.insert(name);
                values.insert(value);
                // The match is case-sensitive, so bkimage, normalimage and thumbnormalimage count
                // as image values and a name spelled with `Image` does not.
                if (name.find("image") != std::string::npos)
                    images.insert(value);
            }
        }
        // Copied out of the sets, so each vector stays sorted and holds no duplicates.
        return LayoutAttributes{
            {names.begin(), names.end()}, {values.begin(), values.end()}, {images.begin(), images.end()}};
    }();
    return attributes;
}

// The tag names are all ASCII, so keeping the low byte of each wchar_t gives the same letters.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// A window of the toolkit that holds what the parsers' results are painted
// in, and a bitmap to paint into.
struct Host {
    // The layout text goes straight to TestWindow; the other members are filled in by TheHost
    // after the window is made.
    explicit Host(std::string layout) : window(std::move(layout)) {}
    toolkit_test::TestWindow window;
    // The VerticalLayout named box, into which ShowInHost adds each control and from which it
    // removes it again.
    CContainerUI* box = nullptr;
    // A memory DC with a 400 by 300 bitmap selected, the same size as the host window, used by
    // every target as the canvas for WM_PRINTCLIENT.
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
};

Host& TheHost()
{
    // Made once, with new and never deleted, so the window, its fonts and the DC last across all
    // runs of every target.
    static Host* host = [] {
        // Fonts 0 to 3 are the ids RunHtml picks among; it also picks -1 and 4, which match none
        // of them.
        auto* made = new Host(
            "<Window size=\"400,300\" caption=\"0,0,0,30\">"
            "<Font id=\"0\" name=\"Segoe UI\" size=\"12\" default=\"true\"/>"
            "<Font id=\"1\" name=\"Segoe UI\" size=\"16\" bold=\"true\"/>"
            "<Font id=\"2\" name=\"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91\" size=\"14\" italic=\"true\"/>"
            "<Font id=\"3\" name=\"Segoe UI\" size=\"10\" underline=\"true\"/>"
            "<VerticalLayout name=\"box\" bkcolor=\"#FFFFFFFF\"/></Window>");
        // The return value is not checked here, unlike in RunLayout.
        made->window.Create(nullptr, 0, 0, WS_POPUP);
        // The layout above names the VerticalLayout box, so Find is expected to return it.
        made->box = static_cast<CContainerUI*>(made->window.Find(L"box")->GetInterface(L"IContainer"));
        made->dc = CreateCompatibleDC(nullptr);
        made->bitmap = CreateDib32(400, 300);
        SelectObject(made->dc, made->bitmap);
        return made;
    }();
    return *host;
}

void PumpPending()
{
    MSG message;
    // At most 64 messages are taken per call, so a handler that posts a new message each time
    // cannot keep a run going forever.
    for (int i = 0; i < 64 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PaintWindow(HWND hwnd, HDC dc)
{
    // PRF_CLIENT asks the window to paint its client area into dc, so painting lands in the memory
    // bitmap and not on the screen.
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

// The control in the host window: attributes first, as the builder gives
// them, then into the tree, laid out, painted, hovered and taken out again.
void ShowInHost(std::unique_ptr<CControlUI> made, const std::function<void(CControlUI&)>& setUp)
{
    Host& host = TheHost();
    WindowUiManager& manager = host.window.manager;
    // The manager is set before setUp applies the attributes, in the order given above.
    made->SetManager(&manager, nullptr, false);
    setUp(*made);
    // The box takes ownership. On null, nothing is laid out or painted.
    CControlUI* control = host.box->Add(std::move(made));
    if (!control)
        return;
    // Layout gives the control its position, which GetPos reads below.
    manager.UpdateLayout();
    PaintWindow(host.window.GetHWND(), host.dc);
    // The mouse is moved to the centre of the control: for a position of {10, 20, 110, 50}, that
    // is (60, 35), packed x low and y high.
    const RECT& pos = control->GetPos();
    SendMessageW(host.window.GetHWND(), WM_MOUSEMOVE, 0,
                 MAKELPARAM((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2));
    PaintWindow(host.window.GetHWND(), host.dc);
    // Ends any hover before the control leaves the tree.
    SendMessageW(host.window.GetHWND(), WM_MOUSELEAVE, 0, 0);
    // Empties the box so each run starts alone in it, then dispatches whatever the removal posted.
    host.box->RemoveAll();
    PumpPending();
}

// ---- layout XML ---------------------------------------------------------------------------

Corpus LayoutCorpus()
{
    // clang-format off
    Corpus corpus{Layouts(),
                  {"<", ">", "</", "/>", "=\"", "\"", "'", "&amp;", "&lt;", "&quot;", "&#x10FFFF;", "&#0;", "&#xD800;",
                   "&bogus;", "<![CDATA[", "]]>", "<!--", "-->", "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                   "<!DOCTYPE x>", "<Window size=\"30000,30000\">", "<Window size=\"-5,-5\">", "<Font id=\"-1\" size=\"0\"/>",
                   "<Default name=\"Button\" value=\"height=&quot;30&quot;\"/>", "<Include source=\"x.xml\"/>",
                   "<ChildLayout xmlfile=\"155\"/>"}};
    // clang-format on
    for (const wchar_t* tag : kTags) {
        // For Button, the three tokens are `<Button>`, `</Button>` and `<Button ` (with a trailing
        // space), the last ready for attributes.
        corpus.tokens.push_back("<" + Narrow(tag) + ">");
        corpus.tokens.push_back("</" + Narrow(tag) + ">");
        corpus.tokens.push_back("<" + Narrow(tag) + " ");
    }
    for (const std::string& name : AttributesOfLayouts().names)
        corpus.tokens.push_back(" " + name + "=\"");
    return corpus;
}

// Makes a container of each tag the program's windows make themselves, or
// skips them, as the input's choices say.
class CustomTags : public IDialogBuilderCallback {
public:
    // Fixed for one run by the input's choices.
    explicit CustomTags(bool containers) : containers_(containers) {}
    std::unique_ptr<CControlUI> CreateCustomControl(const wchar_t*) override
    {
        // Every custom tag becomes a plain container when containers_ is set; otherwise the
        // builder gets null for every one.
        return containers_ ? std::make_unique<CContainerUI>() : nullptr;
    }

private:
    bool containers_;
};

void RunLayout(const std::string& input, Random& choices, Findings&)
{
    // Declared before the window, so it is destroyed after it; the window is given its address.
    CustomTags callback(choices.OneIn(2));
    toolkit_test::TestWindow window(input, &callback);
    // An input the builder cannot turn into a window ends the run here.
    if (!window.Create(nullptr, 0, 0, WS_POPUP))
        return;
    Host& host = TheHost();
    // The host's DC is reused as the canvas for this window too.
    PaintWindow(window.GetHWND(), host.dc);
    RECT client{};
    GetClientRect(window.GetHWND(), &client);
    for (int i = 0; i < 3; ++i) {
        // A client area of zero width or height never reaches Below, and the coordinate stays 0.
        const int x = client.right > 0 ? static_cast<int>(choices.Below(static_cast<size_t>(client.right))) : 0;
        const int y = client.bottom > 0 ? static_cast<int>(choices.Below(static_cast<size_t>(client.bottom))) : 0;
        SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    SendMessageW(window.GetHWND(), WM_MOUSELEAVE, 0, 0);
    // Halves the size, for example 400 by 300 to 200 by 150, so the layout runs again at a new
    // size before the last paint.
    SendMessageW(window.GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right / 2, client.bottom / 2));
    PaintWindow(window.GetHWND(), host.dc);
    PumpPending();
}

// ---- attributes ---------------------------------------------------------------------------

Corpus AttributeCorpus()
{
    const LayoutAttributes& layouts = AttributesOfLayouts();
    // Every value the layouts write is a sample, and the tokens are the separators and literals of
    // attribute syntax.
    Corpus corpus{layouts.values, {"=", "\"", "'", " ", ",", "-", "#", "0x", "true", "false", "1", "0", "\t"}};
    for (const std::string& name : layouts.names)
        corpus.tokens.push_back(name + "=");
    // Lists as <Default> elements and vscrollbarstyle write them.
    corpus.samples.push_back("height=\"30\" width='100'  bkcolor=#FF179FF5 text=\"a b\" empty=\"\"");
    // A single-quoted image string nested inside a double-quoted value.
    corpus.samples.push_back("width=\"8\" thumbnormalimage=\"file='scroll.png' source='0,0,8,30' corner='0,4,0,4'\"");
    return corpus;
}

// The documented reading of a decimal: white space around it, a sign,
// digits, and at most 2147483647 either way.
std::optional<int> ExpectedInt(std::wstring_view text)
{
    // Examples: `  -42px` gives -42, `+` alone gives no number, and `-99999999999` gives
    // -2147483647, not INT_MIN.
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    const size_t digits = i;
    unsigned long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<unsigned long long>(value * 10 + (text[i] - L'0'), INT_MAX);
    // A sign with no digit after it counts as no number.
    if (i == digits)
        return std::nullopt;
    return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

void RunAttributes(const std::string& input, Random& choices, Findings& findings)
{
    const std::wstring text = WideOf(input, choices.OneIn(3));

    // Every name must be non-empty and hold no `=` and no white space.
    for (const auto& [name, value] : ParseAttributeList(text)) {
        if (name.empty() || name.find(L'=') != std::wstring::npos ||
            std::any_of(name.begin(), name.end(), [](wchar_t c) { return std::iswspace(c) != 0; }))
            findings.Wrong("ParseAttributeList gave the name " + Quoted(name));
    }
    // Both sides use the fallback -12345, so text with no leading number must give the fallback.
    const int parsed = ParseInt(text, -12345);
    const int expected = ExpectedInt(text).value_or(-12345);
    if (parsed != expected)
        findings.Wrong("ParseInt gave " + std::to_string(parsed) + ", expected " + std::to_string(expected));
    const RECT rect = ParseRect(text);
    const SIZE size = ParseSize(text);
    // Checked only when a number leads the text: for `4,5,6,7`, both rect.left and size.cx must be
    // 4.
    if (ExpectedInt(text) && (rect.left != expected || size.cx != expected))
        findings.Wrong("ParseRect or ParseSize read the first number as another");
    // The result is not checked; the call only has to run.
    ParseBool(text);

    const std::vector<std::string>& names = AttributesOfLayouts().names;
    const wchar_t* tag = kTags[choices.Below(std::size(kTags))];
    // Every tag in kTags is expected to have a built-in control, so null is a finding.
    std::unique_ptr<CControlUI> control(CreateBuiltInControl(tag));
    if (!control) {
        findings.Wrong("no control for the tag " + Quoted(tag));
        return;
    }
    ShowInHost(std::move(control), [&](CControlUI& c) {
        // Three ways the text reaches a control, chosen per run.
        switch (choices.Below(3)) {
        case 0:  // a list as a <Default> element writes it
            c.ApplyAttributeList(text);
            break;
        case 1:  // the text as the value of an attribute the layouts use
            c.SetAttribute(WideOf(names[choices.Below(names.size())], false), text);
            break;
        default:  // pieces of the text as names and values
            for (size_t i = choices.Below(6); i > 0; --i) {
                // from is at most the text's length, and the length taken is at most what is left
                // after it, so substr stays in range; when from equals the length, the piece is
                // empty.
                const size_t from = choices.Below(text.size() + 1);
                const std::wstring value = text.substr(from, choices.Below(text.size() - from + 1));
                // One time in four the piece itself is the name, so names the layouts never use
                // are tried too.
                c.SetAttribute(choices.OneIn(4) ? value : WideOf(names[choices.Below(names.size())], false), value);
            }
            break;
        }
    });
}

// ---- colours ----------------------------------------------------------------------------------

Corpus ColourCorpus()
{
    // Samples include each prefix, surrounding spaces, seven and six digits, too many digits, a
    // value past 32 bits, and a non-hex digit.
    return Corpus{{"#FFBCBCBC", "0xFF179FF5", "0xff212121", "FF333333", " #FF000000 ", "0xfffffff", "#FFFFFF",
                   "#123456789ABCDEF0123", "0x100000000", "#GG0000"},
                  {"#", "0x", "0X", "F", "f", "0", "9", "g", " ", "\t", "\xEF\xBC\xA6"}};
}

// The documented reading of a colour, worked out on the digits as text.
DWORD ExpectedColour(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == L'#')
        text.remove_prefix(1);
    // Stripped after the `#`, so `#0xFF00FF00` is read like `FF00FF00`.
    if (text.size() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        text.remove_prefix(2);
    std::wstring digits;
    for (wchar_t c : text) {
        // Stops at the first character that is not an ASCII hex digit, even one iswxdigit accepts.
        if (!std::iswxdigit(c) || c > 0x7F)
            break;
        digits += c;
    }
    // Leading zeros do not count toward the limit. All zeros gives npos, which the min turns into
    // the whole length, leaving an empty string and 0.
    digits.erase(0, std::min(digits.find_first_not_of(L'0'), digits.size()));
    // More than eight significant digits saturates: `0x100000000` and `#123456789ABCDEF0123` both
    // give 0xFFFFFFFF.
    if (digits.size() > 8)
        return 0xFFFFFFFF;
    // At most eight hex digits always fit in a DWORD.
    return digits.empty() ? 0 : static_cast<DWORD>(std::stoul(digits, nullptr, 16));
}

void RunColours(const std::string& input, Random& choices, Findings& findings)
{
    const std::wstring text = WideOf(input, choices.OneIn(3));
    const DWORD colour = ParseColour(text);
    if (colour != ExpectedColour(text))
        findings.Wrong("ParseColour gave " + std::to_string(colour) + ", expected " +
                       std::to_string(ExpectedColour(text)));
}

// ---- image strings ----------------------------------------------------------------------------

Corpus ImageCorpus()
{
    Corpus corpus{AttributesOfLayouts().imageValues,
                  {"file='", "res='", "restype='", "source='", "dest='", "corner='", "fade='", "hole='", "'", ",", "-",
                   "=", " ", "RAZOZARO", "C:\\", "\\\\", "..\\", "logo.png"}};
    corpus.samples.push_back("file='frame.png' corner='5,5,5,5' fade='128' hole='true'");
    corpus.samples.push_back("res='toolbar_btn_mute.png' restype='RAZOZARO' source='30,0,60,30' dest='12,4,42,34' ");
    return corpus;
}

void RunImages(const std::string& input, Random& choices, Findings& findings)
{
    const std::wstring text = WideOf(input, choices.OneIn(3));
    const ImageSpec spec = ParseImageSpec(text);
    // Text with no `=` is a bare name: the spec must hold it trimmed of white space, with no
    // source or dest and a fade of 255.
    if (text.find(L'=') == std::wstring::npos) {
        size_t begin = 0, end = text.size();
        while (begin < end && std::iswspace(text[begin]))
            ++begin;
        while (end > begin && std::iswspace(text[end - 1]))
            --end;
        if (spec.name != text.substr(begin, end - begin) || spec.hasSource || spec.hasDest || spec.fade != 255)
            findings.Wrong("a bare image name was read as " + Quoted(spec.name));
    }
    // A button takes the text as normalimage, and a plain control takes it as bkimage.
    const bool button = choices.OneIn(2);
    std::unique_ptr<CControlUI> control = button ? std::make_unique<CButtonUI>() : std::make_unique<CControlUI>();
    ShowInHost(std::move(control), [&](CControlUI& c) {
        // The width stays from 1 to 400 and the height below, from 1 to 300, inside the host
        // window.
        c.SetAttribute(L"width", std::to_wstring(1 + choices.Below(400)));
        c.SetAttribute(L"height", std::to_wstring(1 + choices.Below(300)));
        c.SetAttribute(button ? L"normalimage" : L"bkimage", text);
        c.SetAttribute(L"foreimage", text);
    });
}

// ---- simple html ----------------------------------------------------------------------------

Corpus HtmlCorpus()
{
    // clang-format off
    Corpus corpus{{"<b>Bold</b> and <i>italic</i> and <u>under</u>", "{c #FFFF0000}red{/c} plain {f 1}big{/f}",
                   "line one<n>line two", "<a>link</a> <p>paragraph</p>", "\xE4\xBC\x9A\xE8\xAE\xAE\xE4\xBB\xA3\xE7\xA0\x81 mixed",
                   "tabs\tand\r\nbreaks", "\xE2\x80\xAE" "abc \xF0\x9F\x98\x80", "<c #FF00FF>unclosed <b>tags"},
                  {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<c #FF00FF00>", "</c>", "<f 1>", "<f 99>", "<f -1>",
                   "</f>", "<n>", "<a>", "</a>", "<p>", "</p>", "{b}", "{/b}", "{c #80FF0000}", "{/c}", "{f 2}", "{n}",
                   "<", ">", "{", "}", " ", "\t", "\n", "&", "\xF0\x9F\x98\x80", "\xE2\x80\xAE", "\xE4\xBC\x9A"}};
    // clang-format on
    for (const std::string& value : AttributesOfLayouts().values)
        if (value.find('<') != std::string::npos || value.find('{') != std::string::npos)
            corpus.samples.push_back(value);
    return corpus;
}

void RunHtml(const std::string& input, Random& choices, Findings&)
{
    Host& host = TheHost();
    WindowUiManager& manager = host.window.manager;
    const std::wstring text = WideOf(input, choices.OneIn(3));
    // Each DrawText flag is added one time in three, so combinations that conflict, such as
    // DT_SINGLELINE with DT_WORDBREAK, also occur.
    static const UINT kStyles[] = {DT_SINGLELINE, DT_CENTER,       DT_RIGHT,  DT_VCENTER,    DT_BOTTOM,
                                   DT_WORDBREAK,  DT_END_ELLIPSIS, DT_NOCLIP, DT_EXPANDTABS, DT_EDITCONTROL};
    UINT style = 0;
    for (UINT flag : kStyles)
        if (choices.OneIn(3))
            style |= flag;
    // One time in eight, the width or height is below 3, to exercise rectangles too small for any
    // glyph.
    RECT rc{static_cast<LONG>(choices.Below(60)), static_cast<LONG>(choices.Below(60)), 0, 0};
    rc.right = rc.left + static_cast<LONG>(choices.OneIn(8) ? choices.Below(3) : choices.Below(400));
    rc.bottom = rc.top + static_cast<LONG>(choices.OneIn(8) ? choices.Below(3) : choices.Below(300));
    // Ranges from -1 to 4; the host defines only fonts 0 to 3.
    const int font = static_cast<int>(choices.Below(6)) - 1;
    // Any 32-bit value, the alpha byte included.
    const DWORD colour = static_cast<DWORD>(choices.Next());
    // The same text and style go through both the html drawer and the plain drawer, each followed
    // by a measure at the rectangle's width.
    Render::DrawHtmlText(host.dc, &manager, rc, text, colour, font, style);
    Render::MeasureText(host.dc, &manager, text, font, style, rc.right - rc.left, true);
    Render::DrawText(host.dc, &manager, rc, text, colour, font, style);
    Render::MeasureText(host.dc, &manager, text, font, style, rc.right - rc.left, false);
    // And in a label, as the layouts show it.
    ShowInHost(std::make_unique<CLabelUI>(), [&](CControlUI& c) {
        // The same font and text as above, shown once as html and once as plain text.
        c.SetAttribute(L"showhtml", choices.OneIn(2) ? L"true" : L"false");
        c.SetAttribute(L"font", std::to_wstring(font));
        c.SetAttribute(L"text", text);
    });
}

}  // namespace

// Registers the five toolkit targets; colours passes null where the others pass a lambda that
// makes the host window, since ParseColour needs no window.
void AddToolkitTargets(std::vector<Target>& targets)
{
    targets.push_back({"layout_xml", "WindowUiManager::BuildLayoutFromText in a window, laid out and painted", 400,
                       LayoutCorpus, [] { TheHost(); }, RunLayout, nullptr});
    targets.push_back({"attributes", "SetAttribute of every control kind, ParseAttributeList, ParseInt/Rect/Size/Bool",
                       1400, AttributeCorpus, [] { TheHost(); }, RunAttributes, nullptr});
    targets.push_back({"colours", "ParseColour", 6000, ColourCorpus, nullptr, RunColours, nullptr});
    targets.push_back({"image_strings", "ParseImageSpec and the images of a control, painted", 1000, ImageCorpus,
                       [] { TheHost(); }, RunImages, nullptr});
    // Wine 8's own DrawTextW is known to corrupt its heap on some text with a
    // right-to-left override and emoji. An input that fails only inside Wine
    // (and not in the same steps on Windows) is named here by the last member
    // and left out, counted in the summary; the toolkit does not step around
    // it. No input of the fixed seed fails that way, so none is left out.
    targets.push_back({"html_text", "Render::DrawHtmlText, DrawText, MeasureText, a label's text", 450, HtmlCorpus,
                       [] { TheHost(); }, RunHtml, nullptr});
}

}  // namespace talvero::fuzz
