// The program's own parsers: launch links, percent-decoding and the text
// conversions, base64 and the usage report, the JWT, the web API's answers,
// meeting numbers, and the installation's settings and configuration files.

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "app/Configuration.h"
#include "app/LaunchLink.h"
#include "common/InstallSettings.h"
#include "common/JWTTokenBuilder.h"
#include "common/StringHelpers.h"
#include "common/UsageReport.h"
#include "common/WebApiHelper.h"
#include "fuzz/FuzzTargets.h"
#include "sdk/MeetingRecords.h"
#include "support/ReferenceHmac.h"
#include "support/TestPaths.h"

namespace talvero::fuzz {

namespace {

using nlohmann::json;

// Puts the text between double quotes for a finding's message, as Printable renders it with the
// limit 120, so that odd bytes and long inputs do not flood the report.
std::string Quoted(const std::string& text)
{
    return "\"" + Printable(text, 120) + "\"";
}

// The wide counterpart of the overload above, so that wide results from the conversions and
// IsolatedText can go into the same messages.
std::string Quoted(const std::wstring& text)
{
    return "\"" + Printable(text, 120) + "\"";
}

// The system's ANSI form of a text, as the reference for the program's.
std::string SystemAnsi(const std::wstring& text)
{
    // An empty text gives an empty string at once, without asking the system for a size of
    // nothing.
    if (text.empty())
        return {};
    // The first call, with no buffer and a size of 0, only asks how many bytes the code page
    // needs; the second call below fills a string of exactly that size, so the result holds no
    // spare NUL.
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    // A failed count comes back as 0, and max keeps a negative int from being turned into a huge
    // size_t; a failure then gives an empty string rather than a throw.
    std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// The reverse of SystemAnsi: the system's own ANSI-to-wide conversion, sized by a first call and
// filled by a second, used as the reference for AnsiToWString.
std::wstring SystemFromAnsi(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(size, 0)), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// Every separator ends a piece, so empty pieces are kept: "a&&b" gives "a", "", "b", "a&" gives
// "a" and "", and an empty text gives one empty piece.
std::vector<std::string> SplitOn(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return pieces;
        from = at + 1;
    }
}

// A piece of the input: where the parsers' several arguments come from.
std::string SliceOf(const std::string& input, Random& choices)
{
    // from runs from 0 to the size and the length from 0 to what is left, so substr never throws:
    // for a size of 5 and from 3 the length is 0, 1 or 2, and an empty input always gives an empty
    // slice.
    const size_t from = choices.Below(input.size() + 1);
    return input.substr(from, choices.Below(input.size() - from + 1));
}

// ---- launch links ---------------------------------------------------------------------

const char* const kLinks[] = {
    "talvero://login",
    "talvero://join/123456789?pwd=abc&name=Ann",
    "talvero://join/123456789",
    "talvero://join?pwd=abc&name=Ann%20Lee",
    "https://join.talvero.example/meeting/j/8612340001?pwd=4321&name=B%6fb",
    "https://meeting.lutingcloud.example/j/987?name=Ann+Lee&pwd=p%26q",
    "\"talvero://join/5?pwd=x&name=%E4%BC%9A%C3%A9\"",
    "talvero://join/1?uname=x&name=y&pwd=z&pwd=again",
    "talvero://join/1?name=50%&pwd=%zz%4",
    "talvero://open?name=join/42",
};

// The samples come first and the tokens second; the samples cover both link forms, a quoted link,
// repeated and prefixed keys, bad escapes and a "join" that appears only in the query.
Corpus LaunchLinkCorpus()
{
    return Corpus{{std::begin(kLinks), std::end(kLinks)},
                  {"join", "/j/", "login", "?", "&", "name=", "pwd=", "%", "%4", "%zz", "%C3%A9", "%00", "=", "+", "\"",
                   "talvero://", "https://", "/", " "}};
}

// The query's parameters, split here without the program's help.
std::vector<std::string> QueryOf(const std::string& line)
{
    // Everything after the first '?' split on '&'; a link with no '?' has no parameters, while
    // "x?" has one empty parameter.
    const size_t query = line.find('?');
    return query == std::string::npos ? std::vector<std::string>() : SplitOn(line.substr(query + 1), '&');
}

// The first parameter that starts with key and '=' wins, with its value as it stands, not
// percent-decoded: in "uname=x&name=y&pwd=z&pwd=again" the key "name" gives "y", not "x", and
// "pwd" gives "z"; a key found nowhere gives an empty string.
std::string ExpectedParam(const std::vector<std::string>& parameters, const std::string& key)
{
    for (const std::string& parameter : parameters)
        if (parameter.compare(0, key.size() + 1, key + "=") == 0)
            return parameter.substr(key.size() + 1);
    return {};
}

void RunLaunchLink(const std::string& input, Random& choices, Findings& findings)
{
    const LaunchLink link = ParseLaunchLink(input);
    const std::string beforeQuery = input.substr(0, input.find('?'));
    const bool join = beforeQuery.find("join") != std::string::npos || beforeQuery.find("/j/") != std::string::npos;
    const bool launched = join || beforeQuery.find("login") != std::string::npos;
    if (link.launched != launched || (link.mode == LaunchMode_Join) != join)
        findings.Wrong("launched " + std::to_string(link.launched) + " mode " + std::to_string(link.mode) +
                       ", expected launched " + std::to_string(launched) + (join ? " for a join" : ""));

    // Beside name and pwd, a random prefix of one of the input's own parameters is looked up as a
    // key; it may be empty, cut inside the key, or run past the '=', and ExpectedParam says what
    // GetLaunchParam must give for each.
    const std::vector<std::string> parameters = QueryOf(input);
    std::vector<std::string> keys = {"name", "pwd"};
    if (!parameters.empty()) {
        const std::string& some = parameters[choices.Below(parameters.size())];
        keys.push_back(some.substr(0, choices.Below(some.size() + 1)));
    }
    // Each key is held to the same first-match, undecoded rule as ExpectedParam.
    for (const std::string& key : keys) {
        const std::string value = GetLaunchParam(input, key);
        const std::string expected = ExpectedParam(parameters, key);
        if (value != expected)
            findings.Wrong("GetLaunchParam(" + Quoted(key) + ") gave " + Quoted(value) + ", expected " +
                           Quoted(expected));
    }

    // No password of the query survives the masking; nothing else changes.
    const std::string masked = MaskLaunchPassword(input);
    const std::vector<std::string> maskedParameters = QueryOf(masked);
    // The masked link must keep the part before the query and the number of parameters; each
    // parameter starting with "pwd=" must become exactly "pwd=***" and every other must be
    // unchanged. Without a '?' the whole input must come back unchanged.
    bool same = masked.substr(0, masked.find('?')) == beforeQuery && maskedParameters.size() == parameters.size();
    for (size_t i = 0; same && i < parameters.size(); ++i)
        same = maskedParameters[i] == (parameters[i].compare(0, 4, "pwd=") == 0 ? "pwd=***" : parameters[i]);
    if (!same)
        findings.Wrong("MaskLaunchPassword gave " + Quoted(masked));
}

// ---- percent-decoding -----------------------------------------------------------------

Corpus PercentCorpus()
{
    // The samples hold good and broken escapes, a '+', a lone trailing '%' and bytes that are not
    // UTF-8; the tokens are the pieces these are built from.
    return Corpus{{"Ann%20Lee", "B%6fb", "p%26q", "Ann+Lee", "%E4%BC%9A%C3%A9", "50%", "%zz%4", "A%FF%C3Z", "%00x"},
                  {"%", "+", "%2", "%20", "%2B", "%25", "%00", "%FF", "%C3", "%A9", "%E4%BC%9A", "%zz", "a", " "}};
}

void RunPercentDecoding(const std::string& input, Random& choices, Findings& findings)
{
    // Every escape or byte decodes to at most one byte, so the check holds for any input, well
    // formed or not.
    if (UrlDecode(input).size() > input.size())
        findings.Wrong("UrlDecode made the text longer");

    // The decoder gives back what an encoder made of any bytes.
    const std::string encoded = PercentEncode(input, choices);
    const std::string decoded = UrlDecode(encoded);
    if (decoded != input)
        findings.Wrong("UrlDecode(" + Quoted(encoded) + ") gave " + Quoted(decoded));

    // UrlDecodeToAnsi is checked only where the text is well-formed UTF-8; its expected answer is
    // the system's ANSI form of the decoded characters, through SystemAnsi rather than through the
    // program's own conversions.
    const std::string text = UpToNul(input);
    if (IsWellFormedUtf8(text)) {
        const std::string expected = SystemAnsi(DecodeUtf8(text));
        const std::string ansi = UrlDecodeToAnsi(encoded);
        if (ansi != expected)
            findings.Wrong("UrlDecodeToAnsi gave " + Quoted(ansi) + ", expected " + Quoted(expected));
    }

    // A launch link carrying the input as its name and password.
    const size_t split = choices.Below(text.size() + 1);
    const std::string name = text.substr(0, split);
    const std::string password = text.substr(split);
    if (IsWellFormedUtf8(name) && IsWellFormedUtf8(password)) {
        const LaunchLink link = ParseLaunchLink("talvero://join/8612340001?name=" + PercentEncode(name, choices) +
                                                "&pwd=" + PercentEncode(password, choices));
        if (link.meetingNumber != "8612340001" || link.userName != name || link.password != password)
            findings.Wrong("the link's number " + Quoted(link.meetingNumber) + ", name " + Quoted(link.userName) +
                           ", password " + Quoted(link.password));
    }

    // Only the first 64 bytes are read, in pairs at even offsets, so at most 32 pairs; a pair is
    // checked only when both bytes are hex digits, against strtoul in base 16, which reads the
    // pair up to the NUL in its third byte; "4a" must give 74.
    for (size_t i = 0; i + 1 < input.size() && i < 64; i += 2) {
        const char pair[3] = {input[i], input[i + 1], '\0'};
        if (HexDigitValue(pair[0]) < 0 || HexDigitValue(pair[1]) < 0)
            continue;
        if (HexPairToByte(pair[0], pair[1]) != strtoul(pair, nullptr, 16))
            findings.Wrong(std::string("HexPairToByte of ") + pair);
    }
}

// ---- the text conversions ---------------------------------------------------------------

Corpus ConversionCorpus()
{
    // The samples mix plain ASCII, multi-byte characters, a four-byte character, bytes that are
    // not UTF-8, a leading directional control and an embedded NUL, which std::string keeps only
    // because its length of 10 is given.
    return Corpus{{"plain", "\xE4\xBC\x9A\xE8\xAE\xAE", "cl\xC3\xA9", "\xF0\x9F\x98\x80 smile", "A\xFF\xC3Z",
                   "\xE2\x80\xAE"
                   "abc",
                   std::string("nul\0inside", 10)},
                  // The directional controls (RLO, PDF, RLI, PDI), a Hebrew letter and a line break, for IsolatedText.
                  {"\x80", "\xC3", "\xA9", "\xE4\xBC", "\xF0\x9F", "\xED\xA0\x80", "\0", "a", "\xE2\x80\xAE",
                   "\xE2\x80\xAC", "\xE2\x81\xA7", "\xE2\x81\xA9", "\xD7\xA9", "\n"}};
}

// IsolatedText's answer, checked by the rules of the isolate rather than by
// its steps: the letters stay as they were, and a text it changed stands in
// isolates of its own, each closed before its line ends, within which every
// embedding is closed by a PDF and every isolate by a PDI, innermost first.
void CheckIsolatedText(const std::wstring& text, Findings& findings)
{
    // isControl covers the embedding and override controls U+202A to U+202E and the isolate
    // controls U+2066 to U+2069; isIsolate covers only the three isolate openers, so that PDI
    // (U+2069) can be matched against them.
    const auto isControl = [](wchar_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); };
    const auto isIsolate = [](wchar_t c) { return c >= 0x2066 && c <= 0x2068; };
    // The characters that end a paragraph for the bidirectional algorithm: LF, CR, U+001C to
    // U+001E, NEL and the paragraph separator.
    const auto isBreak = [](wchar_t c) {
        return c == L'\n' || c == L'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
    };
    const std::wstring isolated = IsolatedText(text);
    std::wstring letters, keptLetters;
    // Letters here are all that is not a control, so IsolatedText may add, drop or move controls
    // but must keep every other character in its order.
    std::copy_if(text.begin(), text.end(), std::back_inserter(letters), [&](wchar_t c) { return !isControl(c); });
    std::copy_if(isolated.begin(), isolated.end(), std::back_inserter(keptLetters),
                 [&](wchar_t c) { return !isControl(c); });
    if (keptLetters != letters)
        findings.Wrong("IsolatedText changed the letters of " + Quoted(text));
    // An unchanged answer is accepted only for a text with no controls at all; a text holding any
    // control must come back changed.
    if (isolated == text) {
        if (std::any_of(text.begin(), text.end(), isControl))
            findings.Wrong("IsolatedText left the controls of " + Quoted(text) + " as they were");
        return;
    }
    std::wstring open;
    for (const wchar_t c : isolated) {
        const bool closes = c == 0x202C || c == 0x2069;
        if (closes && (open.empty() || isIsolate(open.back()) != (c == 0x2069))) {
            findings.Wrong("IsolatedText(" + Quoted(text) + ") pops what it did not open: " + Quoted(isolated));
            return;
        }
        if (closes)
            open.pop_back();
        else if (isControl(c))
            open += c;
        else if (isBreak(c) ? !open.empty() : open.empty() || open.front() != 0x2068) {
            findings.Wrong("IsolatedText(" + Quoted(text) +
                           ") leaves a letter or a line end outside its isolate: " + Quoted(isolated));
            return;
        }
    }
    // At the end of the text every control that was opened must have been closed again.
    if (!open.empty())
        findings.Wrong("IsolatedText(" + Quoted(text) + ") leaves open what it opened: " + Quoted(isolated));
}

// Every element from used to the end must still hold the canary it was filled with, so a write
// past the size the conversion was given shows up; the buffers carry eight such spare elements.
template <typename Char>
bool CanariesHold(const std::vector<Char>& buffer, size_t used, Char canary)
{
    for (size_t i = used; i < buffer.size(); ++i)
        if (buffer[i] != canary)
            return false;
    return true;
}

void RunConversions(const std::string& input, Random& choices, Findings& findings)
{
    // WideOf's wide text, with its flag chosen at random; wideText and text are what UpToNul keeps
    // of the wide text and of the input, and these are what the expected answers are built from.
    const std::wstring wide = WideOf(input, choices.OneIn(2));
    const std::wstring wideText = UpToNul(wide);
    const std::string text = UpToNul(input);

    // WStringToUtf8 of the whole wide string is held to what EncodeUtf8 makes of wideText, not of
    // every unit the wide string holds.
    const std::string utf8 = WStringToUtf8(wide);
    if (utf8 != EncodeUtf8(wideText))
        findings.Wrong("WStringToUtf8 gave " + Quoted(utf8) + ", expected " + Quoted(EncodeUtf8(wideText)));
    // The reference makes the same round trip through EncodeUtf8 and DecodeUtf8, so a wide text
    // that does not survive UTF-8 unchanged is not held against the program.
    const std::wstring back = Utf8ToWString(utf8);
    if (back != DecodeUtf8(EncodeUtf8(wideText)))
        findings.Wrong("Utf8ToWString(WStringToUtf8) gave " + Quoted(back));

    const std::wstring fromUtf8 = Utf8ToWString(input);
    // For well-formed UTF-8 the answer must match DecodeUtf8 exactly; for broken input it only has
    // to be well-formed UTF-16, whatever it did with the bad bytes.
    if (IsWellFormedUtf8(text) ? fromUtf8 != DecodeUtf8(text) : !IsWellFormedUtf16(fromUtf8))
        findings.Wrong("Utf8ToWString gave " + Quoted(fromUtf8));
    if (IsWellFormedUtf8(input)) {
        // Utf8ToAnsi takes a pointer and a length, so the whole input, NULs included, must be
        // well-formed before it is compared with the system's answer.
        const std::string ansi = Utf8ToAnsi(input.data(), input.size());
        if (ansi != SystemAnsi(DecodeUtf8(input)))
            findings.Wrong("Utf8ToAnsi gave " + Quoted(ansi));
    }

    // AnsiToWString of the whole input is held to the system's conversion of text, the part
    // UpToNul keeps.
    const std::wstring fromAnsi = AnsiToWString(input);
    if (fromAnsi != SystemFromAnsi(text))
        findings.Wrong("AnsiToWString gave " + Quoted(fromAnsi));
    // In code page 1252 every byte is a character of its own and comes back.
    if (GetACP() == 1252 && SystemAnsi(fromAnsi) != text)
        findings.Wrong("the ANSI text did not come back from its wide form");

    // The buffers are filled up to their size and no further.
    const size_t wideChars = choices.Below(fromAnsi.size() + 3);
    std::vector<wchar_t> wideBuffer(wideChars + 8, L'\xCCCC');
    const bool wideFits = fromAnsi.size() + 1 <= wideChars;
    const bool wideDone = AnsiToWideBuf(text.c_str(), wideChars ? wideBuffer.data() : nullptr, wideChars);
    if (wideDone != wideFits || (wideChars && std::wstring(wideBuffer.data()) != (wideFits ? fromAnsi : L"")) ||
        !CanariesHold(wideBuffer, wideChars, L'\xCCCC'))
        findings.Wrong("AnsiToWideBuf into " + std::to_string(wideChars) + " characters");

    // The same check for the other direction, sized from the system's ANSI bytes of wideText
    // rather than from its character count, since one character may take more than one byte.
    const std::string expectedAnsi = SystemAnsi(wideText);
    const size_t ansiBytes = choices.Below(expectedAnsi.size() + 3);
    std::vector<char> ansiBuffer(ansiBytes + 8, '\xCC');
    const bool ansiFits = expectedAnsi.size() + 1 <= ansiBytes;
    const bool ansiDone = WideToAnsiBuf(wideText.c_str(), ansiBytes ? ansiBuffer.data() : nullptr, ansiBytes);
    if (ansiDone != ansiFits || (ansiBytes && std::string(ansiBuffer.data()) != (ansiFits ? expectedAnsi : "")) ||
        !CanariesHold(ansiBuffer, ansiBytes, '\xCC'))
        findings.Wrong("WideToAnsiBuf into " + std::to_string(ansiBytes) + " bytes");

    // The isolation check uses the text before the first NUL, the same text the buffer checks
    // used.
    CheckIsolatedText(wideText, findings);
}

// ---- base64 and the usage report ------------------------------------------------------

Corpus Base64Corpus()
{
    return Corpus{
        {"", "f", "fo", "foo", "foob", "fooba", "foobar", "{\"appid\":\"rid_iruv\",\"cv\":\"3.4.0\",\"pf\":\"6\"}\n"},
        {"\0", "\xFF", "\xFB", "\xFE", "=", "+", "/"}};
}

// The encoded length must be four characters for every started group of three bytes: 0 bytes give
// 0, 4 bytes give (4 + 2) / 3 * 4 = 8; SystemBase64Decode, not the program, must then give the
// bytes back.
void RunBase64(const std::string& input, Random&, Findings& findings)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    std::string encoded;
    if (!Base64Encode(bytes, input.size(), encoded) || encoded.size() != (input.size() + 2) / 3 * 4)
        findings.Wrong("Base64Encode gave " + std::to_string(encoded.size()) + " characters");
    std::string decoded;
    if (!SystemBase64Decode(encoded, decoded) || decoded != input)
        findings.Wrong("the system decodes the base64 " + Quoted(encoded) + " to " + Quoted(decoded));

    std::string url;
    // The URL form must report as many characters as it wrote and hold no '+', '/' or '='. It is
    // turned back into standard base64 by mapping '-' to '+' and '_' to '/' and padding to a
    // multiple of four: 6 characters get (4 - 2) % 4 = 2 '=', 8 get none.
    const size_t written = JWTTokenBuilder::Base64UrlEncode(bytes, url, input.size());
    if (written != url.size() || url.find_first_of("+/=") != std::string::npos)
        findings.Wrong("Base64UrlEncode gave " + Quoted(url));
    std::string standard = url;
    for (char& c : standard)
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    standard.append((4 - standard.size() % 4) % 4, '=');
    if (!SystemBase64Decode(standard, decoded) || decoded != input)
        findings.Wrong("the system decodes the base64url " + Quoted(url) + " to " + Quoted(decoded));
}

Corpus ReportCorpus()
{
    return Corpus{{"Weekly review", "\xE4\xBC\x9A\xE8\xAE\xAE", "a\"b\\c/d\n", "2030/06/14 09:05", "8612340001",
                   "\xF0\x9F\x98\x80", std::string("\0\x01\x1F", 3)},
                  {"\"", "\\", "\n", "\x7F", "\xC3\xA9", "\xFF", "\xED\xA0\x80", "\\u0000"}};
}

void RunReportPayload(const std::string& input, Random& choices, Findings& findings)
{
    // Half of the keys come from this list and half are slices of the input, so keys may repeat,
    // be empty or hold any bytes.
    static const char* const kKeys[] = {"pf", "appid", "cv", "aid", "rn", "t", "un", "k", "id"};
    ReportPayload payload;
    std::map<std::string, json> expected;
    std::vector<std::pair<std::string, bool>> flags;
    bool wellFormed = true;
    // Between 0 and 9 entries; a key added again overwrites its expected value, so the last text
    // under a key is the one expected.
    const size_t entries = choices.Below(10);
    for (size_t i = 0; i < entries; ++i) {
        const std::string key =
            choices.OneIn(2) ? std::string(kKeys[choices.Below(std::size(kKeys))]) : SliceOf(input, choices);
        // Members and their order are compared only when every key and value is well-formed UTF-8;
        // otherwise only the framing, the bytes and the base64 are checked.
        wellFormed = wellFormed && IsWellFormedUtf8(key);
        if (choices.OneIn(4)) {
            flags.emplace_back(key, choices.OneIn(2));
            payload.Add(key, flags.back().second);
        } else {
            const std::string value = SliceOf(input, choices);
            wellFormed = wellFormed && IsWellFormedUtf8(value);
            // A value added as std::string keeps its NULs, while one added through c_str ends at
            // the first NUL, so its expected value is cut the same way.
            if (choices.OneIn(2)) {
                payload.Add(key, value);
                expected[key] = value;
            } else {
                payload.Add(key, value.c_str());
                expected[key] = UpToNul(value);
            }
        }
    }
    // The flags go in after the texts, as the payload writes them.
    for (const auto& [key, value] : flags)
        expected[key] = value;

    const std::string text = payload.Json();
    // The payload must end with a line feed and hold only printable ASCII before it, so every
    // other byte must be escaped; where char is signed, a byte of 0x80 or above reads as negative
    // and is caught by the first test.
    if (text.empty() || text.back() != '\n') {
        findings.Wrong("the payload does not end with a line feed");
        return;
    }
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] < 0x20 || text[i] > 0x7E) {
            findings.Wrong("the payload holds a byte outside printable ASCII at " + std::to_string(i));
            break;
        }
    // Parsing without a callback and with exceptions off gives a discarded value on bad text,
    // which is no object and ends the check.
    const json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        findings.Wrong("the payload is no JSON object: " + Quoted(text));
        return;
    }
    if (wellFormed) {
        if (parsed.size() != expected.size())
            findings.Wrong("the payload has " + std::to_string(parsed.size()) + " members, expected " +
                           std::to_string(expected.size()));
        for (const auto& [key, value] : expected)
            if (!parsed.contains(key) || parsed[key] != value)
                findings.Wrong("member " + Quoted(key) + " is not " + Quoted(value.dump()));
        // The payload must be exactly nlohmann's compact, ASCII-escaped dump of the same object
        // plus the line feed; since that object keeps its keys sorted, {"pf":"6","appid":"x"} must
        // be written as {"appid":"x","pf":"6"}.
        if (parsed.dump(-1, ' ', true) + "\n" != text)
            findings.Wrong("the payload is not written compactly in key order: " + Quoted(text));
    }
    std::string decoded;
    // The payload's base64 must decode to the whole JSON text, line feed included.
    if (!SystemBase64Decode(payload.Base64(), decoded) || decoded != text)
        findings.Wrong("the payload's base64 does not decode to its JSON");
}

// ---- the JWT ------------------------------------------------------------------------------

Corpus JwtCorpus()
{
    return Corpus{{"eCfFLPRV1WI3WjXkcN9ZiFD7gTCAL8lsUA3HKBd8RsxqQRwUZ9GQCDFhvoPwSf1CPExnb6wg",
                   "cl\xC3\xA9-\xE4\xBC\x9A\xE8\xAE\xAEs\xC3\xA9"
                   "cret",
                   "\",\"exp\":\"0", "key\"with\"quotes"},
                  {"\"", "\\", "\n", "\0", "\xFF", "\xC3\xA9", "\",\"exp\":\"", "}"}};
}

// ok is false when the text holds a character of standard base64 or padding, which base64url must
// not, or when the system cannot decode it; the mapping and padding are those of the check in
// RunBase64.
std::string Base64UrlToBytes(const std::string& url, bool& ok)
{
    std::string standard = url;
    for (char& c : standard)
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    standard.append((4 - standard.size() % 4) % 4, '=');
    std::string bytes;
    ok = url.find_first_of("+/=") == std::string::npos && SystemBase64Decode(standard, bytes);
    return bytes;
}

void CheckToken(const std::string& token, const std::string& issuer, const std::string& secret, long long earliest,
                long long latest, Findings& findings)
{
    // A token must have exactly three dot-separated parts; a fourth dot or a missing one ends the
    // check.
    const std::vector<std::string> parts = SplitOn(token, '.');
    if (parts.size() != 3) {
        findings.Wrong("the token has " + std::to_string(parts.size()) + " parts: " + Quoted(token));
        return;
    }
    // The header part is compared with a fixed string, so any change of header, even of key order,
    // shows up.
    if (parts[0] != "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9")
        findings.Wrong("the header is " + Quoted(parts[0]));
    bool ok = false;
    const json claims = json::parse(Base64UrlToBytes(parts[1], ok), nullptr, false);
    // The claims must decode to an object with exactly two members, iss and exp, both strings.
    if (!ok || !claims.is_object() || claims.size() != 2 || !claims.contains("iss") || !claims["iss"].is_string() ||
        !claims.contains("exp") || !claims["exp"].is_string()) {
        findings.Wrong("the claims are " + Quoted(claims.dump()));
    } else {
        // The issuer is compared only when it is well-formed UTF-8, since the JSON library holds
        // any other bytes to be an error.
        if (IsWellFormedUtf8(issuer) && claims["iss"].get<std::string>() != issuer)
            findings.Wrong("the issuer is " + Quoted(claims["iss"].get<std::string>()));
        const std::string exp = claims["exp"].get<std::string>();
        // exp counts as a number only if it is all digits and at most 18 of them, which always
        // fits in a long long, so stoll cannot throw; anything else becomes -1 and falls outside
        // the range.
        const long long expiry =
            exp.find_first_not_of("0123456789") == std::string::npos && !exp.empty() && exp.size() < 19
                ? std::stoll(exp)
                : -1;
        if (expiry < earliest || expiry > latest)
            findings.Wrong("the expiry " + exp + " is not from " + std::to_string(earliest) + " to " +
                           std::to_string(latest));
    }
    // The signature must be the reference HMAC-SHA256 of the header and claims parts joined by a
    // dot, keyed with the secret, compared byte for byte after base64url decoding.
    const auto mac = talvero::test::ReferenceHmacSha256(secret, parts[0] + "." + parts[1]);
    const std::string signature = Base64UrlToBytes(parts[2], ok);
    if (!ok || signature != std::string(mac.begin(), mac.end()))
        findings.Wrong("the signature " + Quoted(parts[2]) + " is not the reference HMAC's");
}

void RunJwt(const std::string& input, Random& choices, Findings& findings)
{
    // Issuer and secret are the two sides of a random split, each cut as UpToNul cuts it, since
    // the builder takes them through c_str.
    const size_t split = choices.Below(input.size() + 1);
    const std::string issuer = UpToNul(input.substr(0, split));
    const std::string secret = UpToNul(input.substr(split));
    // Lifetimes on both sides of 30, the smallest the builder takes, and at the ends of 32 bits;
    // half the time a random 32-bit value is used instead.
    static const uint32_t kLifetimes[] = {0, 1, 29, 30, 31, 3600, 86400, 0x7FFFFFFF, 0xFFFFFFFF};
    const uint32_t seconds =
        choices.OneIn(2) ? kLifetimes[choices.Below(std::size(kLifetimes))] : static_cast<uint32_t>(choices.Next());

    JWTTokenBuilder builder;
    if (!builder.SetIssuer(issuer.c_str()))
        findings.Wrong("the issuer was refused");
    // SetSecret must succeed exactly when the secret is not empty, and SetExpireSeconds exactly
    // when the lifetime is at least 30.
    if (builder.SetSecret(secret.c_str()) != !secret.empty())
        findings.Wrong("an empty secret must be refused, and only that");
    // The clock is read just before and just after SetExpireSeconds, so an expiry computed from
    // the time of that call must fall from before plus the lifetime to after plus it.
    const long long before = _time64(nullptr);
    if (builder.SetExpireSeconds(seconds) != (seconds >= 30))
        findings.Wrong("the lifetime " + std::to_string(seconds) + " was taken or refused wrongly");
    const long long after = _time64(nullptr);
    const int result = builder.BuildToken();
    const int expected = secret.empty() ? JWTTokenBuilder::NoSecret
                         : seconds < 30 ? JWTTokenBuilder::NoExpiry
                                        : JWTTokenBuilder::Built;
    if (result != expected) {
        findings.Wrong("BuildToken gave " + std::to_string(result) + ", expected " + std::to_string(expected));
        return;
    }
    if (result == JWTTokenBuilder::Built)
        CheckToken(builder.GetToken(), issuer, secret, before + seconds, after + seconds, findings);
}

// ---- the web API's answers ------------------------------------------------------------

Corpus WebAnswerCorpus()
{
    // The samples cover right and wrong token members, escaped and huge numbers and nested
    // objects; the raw JSON strings of the helper's unit tests are added below.
    Corpus corpus{{"{\"token\":\"abc\"}", "{\"token\":\"\"}", "{\"token\":5}", "{\"tokens\":\"abc\"}",
                   "{\"id\":\"KdYKjnimT4KSd2W\",\"first_name\":\"Ann\",\"last_name\":\"Lee\",\"pmi\":1234567890,"
                   "\"use_pmi\":true,\"timezone\":\"Asia/Shanghai\"}",
                   "{\"id\":\"\\u4f1a\\u8bae-\\ud83d\\ude00\",\"pmi\":8}",
                   "{\"account\":{\"id\":\"acc-9\",\"pmi\":1},\"id\":\"u4\",\"pmi\":10,\"group\":[{\"id\":\"g\"}]}",
                   "{\"id\":\"iiiiiiiiiiiiiiiiiiiiiiiiiiiiii\xE4\xBC\x9A\",\"pmi\":18446744073709551615}"},
                  {"{",
                   "}",
                   "[",
                   "]",
                   "\"",
                   ":",
                   ",",
                   "\"token\"",
                   "\"id\"",
                   "\"pmi\"",
                   "null",
                   "true",
                   "1e400",
                   "-0",
                   "\\u0000",
                   "\\ud83d",
                   "\\\"",
                   "9223372036854775808",
                   "-9223372036854775808",
                   "5.0"}};
    for (std::string& text : RawStringsOf(L"tests\\unit\\WebApiHelperTest.cpp", '{'))
        corpus.samples.push_back(std::move(text));
    return corpus;
}

// The first bytes of a text, at most `longest` of them, in whole characters.
std::string WholeCharactersOf(const std::string& text, size_t longest)
{
    // The text is decoded and encoded again one character at a time, a high surrogate with a
    // following unit counting as one, and stops before the first character that would pass longest
    // bytes: "ab" followed by a three-byte character, with a longest of 4, keeps only "ab".
    const std::wstring characters = DecodeUtf8(text);
    std::string kept;
    for (size_t i = 0; i < characters.size(); ++i) {
        const bool pair = characters[i] >= 0xD800 && characters[i] <= 0xDBFF && i + 1 < characters.size();
        const std::string next = EncodeUtf8(characters.substr(i, pair ? 2 : 1));
        if (kept.size() + next.size() > longest)
            break;
        kept += next;
        i += pair ? 1 : 0;
    }
    return kept;
}

void RunWebAnswers(const std::string& input, Random&, Findings& findings)
{
    // With exceptions off, text that is no JSON gives a discarded value, and every expectation
    // below falls to empty or zero.
    const json parsed = json::parse(input, nullptr, false);
    const bool object = parsed.is_object();

    // The expected token is the string member "token", decoded from UTF-8 after the cut UpToNul
    // makes; any other shape expects none.
    std::wstring token;
    if (object && parsed.contains("token") && parsed["token"].is_string())
        token = DecodeUtf8(UpToNul(parsed["token"].get<std::string>()));
    // For both request types a fresh helper must report success exactly when the expected token is
    // not empty, and keep that token under Token or Uak.
    for (RestApiRequest type : {RestApiRequest_UserToken, RestApiRequest_Uak}) {
        CWebApiHelper helper(L"");
        const bool read = helper.ParseTokenResult(type, input);
        const std::wstring& kept = type == RestApiRequest_UserToken ? helper.Token() : helper.Uak();
        if (read != !token.empty() || kept != token)
            findings.Wrong("the token answer read " + std::to_string(read) + " as " + Quoted(kept) + ", expected " +
                           Quoted(token));
    }

    const bool idOk = object && parsed.contains("id") && parsed["id"].is_string();
    // The expected id is cut to 31 bytes in whole characters; pmi must be an integer and, if
    // unsigned, no larger than INT64_MAX, so 18446744073709551615 is refused and the number
    // expected is 0.
    const std::wstring id = idOk ? DecodeUtf8(UpToNul(WholeCharactersOf(parsed["id"].get<std::string>(), 31))) : L"";
    const json* pmi = object && parsed.contains("pmi") ? &parsed["pmi"] : nullptr;
    const bool pmiOk = pmi && pmi->is_number_integer() &&
                       (pmi->is_number_unsigned() ? pmi->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX) : true);
    const int64_t number = pmiOk ? pmi->get<int64_t>() : 0;
    // ParseUserInfoResult and ParseTokenResult for user information are held to the same answer.
    // Success needs both id and pmi, but a good id is expected to be kept even when pmi is
    // refused.
    for (bool throughTokenResult : {false, true}) {
        CWebApiHelper helper(L"");
        const bool read = throughTokenResult ? helper.ParseTokenResult(RestApiRequest_UserInfo, input)
                                             : helper.ParseUserInfoResult(input);
        if (read != (idOk && pmiOk) || helper.AnsweredUserId() != id || helper.PersonalMeetingNumber() != number)
            findings.Wrong("the user information read " + std::to_string(read) + " as " +
                           Quoted(helper.AnsweredUserId()) + " and " + std::to_string(helper.PersonalMeetingNumber()) +
                           ", expected " + Quoted(id) + " and " + std::to_string(number));
    }
}

// ---- meeting numbers ------------------------------------------------------------------

Corpus MeetingNumberCorpus()
{
    return Corpus{{"5123456789", " 8612340001 ",
                   "\xE3\x80\x80"
                   "111222333\xE3\x80\x80",
                   "18446744073709551615", "18446744073709551616", "0", "000000000000000000000000123", "12 34",
                   "\t\r\n42\n", "-5", "+5",
                   "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95\xEF\xBC\x96\xEF\xBC\x97"
                   "\xEF\xBC\x98\xEF\xBC\x99"},
                  {"0", "9", " ", "\t", "\xE3\x80\x80", "\xEF\xBC\x91", "\xEF\xBC\x90", "\xEF\xBC\x99", "\xEF\xBC\x8F",
                   "\xEF\xBC\x9A", "\xD9\xA3", "-", "+"}};
}

// Space, tab, CR, LF and the ideographic space U+3000 are what a meeting number may carry around
// it, and only at its ends.
bool IsNumberSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\x3000';
}

void RunMeetingNumber(const std::string& input, Random& choices, Findings& findings)
{
    // The reference trims these spaces from both ends; a space left inside, as in "12 34", then
    // counts as a non-digit.
    const std::wstring text = WideOf(input, choices.OneIn(2));
    size_t begin = 0, end = text.size();
    while (begin < end && IsNumberSpace(text[begin]))
        ++begin;
    while (end > begin && IsNumberSpace(text[end - 1]))
        --end;
    // A full-width digit (U+FF10 to U+FF19) is the digit it shows.
    std::wstring digits = text.substr(begin, end - begin);
    for (wchar_t& c : digits) {
        if (c >= 0xFF10 && c <= 0xFF19)
            c = static_cast<wchar_t>(L'0' + (c - 0xFF10));
    }
    MeetingNumberCheck expected = MeetingNumberCheck::Valid;
    UINT64 value = 0;
    // Nothing left gives Empty; any non-digit, a sign included, gives Invalid; leading zeros are
    // dropped, so "000000000000000000000000123" is 123, but a number of zeros only is Invalid.
    if (digits.empty()) {
        expected = MeetingNumberCheck::Empty;
    } else if (digits.find_first_not_of(L"0123456789") != std::wstring::npos) {
        expected = MeetingNumberCheck::Invalid;
    } else {
        const std::wstring significant = digits.substr(std::min(digits.find_first_not_of(L'0'), digits.size()));
        // More than 20 significant digits is Invalid, and for exactly 20 a string comparison
        // against the largest 64-bit value works as a numeric one: "18446744073709551615" passes
        // and "18446744073709551616" is Invalid.
        if (significant.empty() || significant.size() > 20 ||
            (significant.size() == 20 && significant > L"18446744073709551615"))
            expected = MeetingNumberCheck::Invalid;
        else
            for (wchar_t c : significant)
                value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    // The output starts at a fixed value no input gives, and must still hold it after any answer
    // other than Valid.
    constexpr UINT64 kUntouched = 0xFEEDFACECAFEBEEFull;
    UINT64 number = kUntouched;
    const MeetingNumberCheck check = ParseMeetingNumber(text, number);
    if (check != expected || number != (expected == MeetingNumberCheck::Valid ? value : kUntouched))
        findings.Wrong("ParseMeetingNumber gave " + std::to_string(static_cast<int>(check)) + " and " +
                       std::to_string(number) + ", expected " + std::to_string(static_cast<int>(expected)) + " and " +
                       std::to_string(value));
    // For both languages the error text must be null exactly when the check is Valid.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese})
        if ((MeetingNumberErrorText(check, language) == nullptr) != (check == MeetingNumberCheck::Valid))
            findings.Wrong("the error text does not match the check");
}

// ---- the installation's settings and the configuration file ---------------------------

Corpus InstallSettingsCorpus()
{
    // The built-in sample comes first; the shipped Talvero.ini beside the binaries is added only
    // when it can be read and is not empty.
    Corpus corpus{
        {"[Talvero]\r\nAppKey=eCfFLPRV1WI3WjXkcN9ZiFD7gTCAL8lsUA3H\r\nAppSecret=KBd8RsxqQRwUZ9GQCDFhvoPwSf1CPExnb6wg\r\n"
         "WebDomain=https://meeting.lutingcloud.example\r\nCustomizedUI=1\r\n"},
        {"[", "]", "[Talvero]", "=", "\r\n", "\n", ";", "AppKey=", "AppSecret=", "WebDomain=", "CustomizedUI=",
         "SupportPhone=", "\"", " ", "\0", "\xFF\xFE", "\xEF\xBB\xBF"}};
    std::ifstream in((talvero::test::BinDir() + L"\\Talvero.ini").c_str(), std::ios::binary);
    std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!shipped.empty())
        corpus.samples.push_back(shipped);
    // The same settings as a UTF-16 file, which the system reads as well.
    const std::wstring wide = DecodeUtf8(corpus.samples.front());
    // A UTF-16 little-endian copy of the first sample: the FF FE mark, then each unit written low
    // byte first.
    std::string utf16 = "\xFF\xFE";
    for (wchar_t c : wide)
        utf16 += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    corpus.samples.push_back(utf16);
    return corpus;
}

// Reports whether the stream is still good after writing; the callers here go on either way.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Every input gets a folder of its own: the system keeps read profile files,
// and a file of the same name written again within its clock's step would
// be taken for the one it holds.
std::wstring FreshFolder(const std::wstring& tag)
{
    // The base folder is made once per process, on the first call, and only that call's tag names
    // it; every call after adds a numbered subfolder, 0, 1, 2 and on.
    static std::wstring base;
    static unsigned next = 0;
    if (base.empty())
        base = WorkerFolder(tag);
    const std::wstring folder = base + L"\\" + std::to_wstring(next++);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void RunInstallSettings(const std::string& input, Random&, Findings& findings)
{
    // The input is written as the settings file of a fresh folder, read through CInstallSettings,
    // and then every value it gives is checked.
    const std::wstring folder = FreshFolder(L"install");
    WriteFileBytes(folder + L"\\Talvero.ini", input);
    const CInstallSettings settings(folder);
    for (const std::wstring* value :
         {&settings.AppKey(), &settings.AppSecret(), &settings.WebDomain(), &settings.DownloadPage(),
          &settings.ReportEndpoint(), &settings.ApiDomain(), &settings.MainInviteHost(), &settings.SecondInviteHost(),
          &settings.SupportPhone()})
        if (value->find_first_of(std::wstring(L"\0\r\n", 3)) != std::wstring::npos)
            findings.Wrong("a value holds a NUL or a line break: " + Quoted(*value));
    talvero::test::RemoveTree(folder);
}

Corpus ConfigurationCorpus()
{
    return Corpus{
        {"[Service]\r\nLanguageID=2\r\n", "[Service]\r\nLanguageID=1\r\n", "[Service]\r\nLanguageID=x\r\n",
         "[Other]\r\nLanguageID=1\r\n[Service]\r\nLanguageID=3\r\n", ""},
        {"[Service]", "LanguageID=", "1", "2", "=", "\r\n", ";", "[", "]", "\xFF\xFE", " ", "-", "4294967297"}};
}

void RunConfiguration(const std::string& input, Random& choices, Findings& findings)
{
    const std::wstring folder = FreshFolder(L"config");
    // Sometimes without the folder the file belongs in, which the first start makes.
    const bool withFile = !choices.OneIn(8);
    const std::wstring file = folder + L"\\ZoviDER\\config.ini";
    if (withFile) {
        CreateDirectoryW((folder + L"\\ZoviDER").c_str(), nullptr);
        WriteFileBytes(file, input);
    }
    static const LANGID kSystems[] = {0x0409, 0x0804, 0x0809, 0};
    const LANGID system = kSystems[choices.Below(std::size(kSystems))];
    // The stored value is read before the start; a stored Chinese or English must be kept, and
    // anything else falls back to LanguageForSystem of the chosen system language.
    const int stored = ReadLanguageID(file);
    const UILanguage language = ChooseLanguageAtStart(file, system);
    const UILanguage expected = stored == UILanguage_Chinese || stored == UILanguage_English
                                    ? static_cast<UILanguage>(stored)
                                    : LanguageForSystem(system);
    if (language != expected)
        findings.Wrong("the language is " + std::to_string(language) + ", expected " + std::to_string(expected));
    // After the start the file must hold the language it chose, also when no file existed before.
    const int kept = ReadLanguageID(file);
    if (kept != language)
        findings.Wrong("the file holds language " + std::to_string(kept) + " after the start chose " +
                       std::to_string(language));
    talvero::test::RemoveTree(folder);
}

}  // namespace

// Each target gets a name, what it reaches, a count, its corpus and its run, with no prepare and
// nothing left out under Wine; every count is scaled. The two targets that write a folder and a
// file for every input have the smallest counts.
void AddProgramTargets(std::vector<Target>& targets)
{
    targets.push_back({"launch_link", "ParseLaunchLink, GetLaunchParam, MaskLaunchPassword", 6000, LaunchLinkCorpus,
                       nullptr, RunLaunchLink, nullptr});
    targets.push_back({"percent_decoding", "UrlDecode, UrlDecodeToAnsi, HexPairToByte", 6000, PercentCorpus, nullptr,
                       RunPercentDecoding, nullptr});
    targets.push_back({"string_conversions", "UTF-8, UTF-16 and ANSI conversions and buffers, IsolatedText", 6000,
                       ConversionCorpus, nullptr, RunConversions, nullptr});
    targets.push_back({"base64", "Base64Encode, Base64UrlEncode", 6000, Base64Corpus, nullptr, RunBase64, nullptr});
    targets.push_back(
        {"report_payload", "ReportPayload Json and Base64", 4000, ReportCorpus, nullptr, RunReportPayload, nullptr});
    targets.push_back({"jwt", "JWTTokenBuilder issuer, secret, lifetime", 600, JwtCorpus, nullptr, RunJwt, nullptr});
    targets.push_back({"web_api_answers", "ParseTokenResult, ParseUserInfoResult", 5000, WebAnswerCorpus, nullptr,
                       RunWebAnswers, nullptr});
    targets.push_back(
        {"meeting_numbers", "ParseMeetingNumber", 6000, MeetingNumberCorpus, nullptr, RunMeetingNumber, nullptr});
    targets.push_back({"install_settings", "CInstallSettings (Talvero.ini)", 250, InstallSettingsCorpus, nullptr,
                       RunInstallSettings, nullptr});
    targets.push_back({"configuration", "ReadLanguageID, ChooseLanguageAtStart (config.ini)", 200, ConfigurationCorpus,
                       nullptr, RunConfiguration, nullptr});
}

}  // namespace talvero::fuzz
