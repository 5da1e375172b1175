#pragma once

// The inputs of the fuzz runner: a generator whose sequence is the same on
// every build and machine, mutations of real samples and random bytes, and
// the reference conversions the parsers' answers are checked against.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talvero::fuzz {

// SplitMix64: small, and the same numbers wherever it runs (the standard
// distributions are not).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // 0 to bound - 1; 0 for a bound of 0.
    size_t Below(size_t bound);
    bool OneIn(size_t n) { return Below(n) == 0; }
    // A length from 0 to longest, short ones more often than long ones.
    size_t Length(size_t longest);

private:
    uint64_t state_;
};

constexpr size_t kLongestInput = 4096;

// What a parser's inputs are made from.
struct Corpus {
    std::vector<std::string> samples;  // real texts as the parser meets them (bytes)
    std::vector<std::string> tokens;   // pieces that mean something to the parser
};

// Input `index` of a parser: a mutation of a sample, a soup of tokens or
// random bytes, 0 to kLongestInput bytes long. The same seed, parser name and
// index give the same bytes on every run.
std::string MakeInput(const Corpus& corpus, uint64_t seed, const std::string& parser, uint32_t index);
// The generator of the parser's own choices about an input (which entry
// point, buffer sizes, ...), independent of the input's bytes.
Random ChoicesFor(uint64_t seed, const std::string& parser, uint32_t index);

// The input as wide text: its UTF-8 read by the system (bad sequences become
// U+FFFD), or its bytes taken as UTF-16 units, which reach lone surrogates.
std::wstring WideOf(const std::string& input, bool asUtf16Units);

// For reports: printable ASCII as it is, everything else as \xNN, cut after
// `longest` bytes with the full size said.
std::string Printable(const std::string& bytes, size_t longest = 200);
std::string Printable(const std::wstring& text, size_t longest = 200);

// ---- reference conversions, written here without the system's help ------------------

// True for well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsWellFormedUtf8(const std::string& bytes);
// Well-formed UTF-8 to UTF-16.
std::wstring DecodeUtf8(const std::string& bytes);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string EncodeUtf8(const std::wstring& text);
// True when no surrogate stands alone.
bool IsWellFormedUtf16(const std::wstring& text);
// Percent-encoding of every byte but the unreserved ones; choices picks the
// case of the digits, and whether a space becomes "+" or "%20".
std::string PercentEncode(const std::string& bytes, Random& choices);
// Standard base64 decoding by the system's CryptoAPI (CryptStringToBinaryA);
// false when it refuses the text.
bool SystemBase64Decode(const std::string& text, std::string& bytes);

// Texts up to their first NUL.
std::string UpToNul(const std::string& text);
std::wstring UpToNul(const std::wstring& text);

// Whether this process runs under Wine.
bool RunsUnderWine();

}  // namespace talvero::fuzz
