/*
 * Checks the token builder against an HMAC-SHA256 that the tests compute on their own, after both
 * the helper HMAC and the test reference are pinned to fixed vectors. Each token is built through
 * BuildFor and cut at its two dots by Split. Its payload is decoded and parsed as JSON, and its
 * third part is compared with the unpadded base64url of the reference MAC over the encoded header,
 * a dot and the encoded payload. Other tests step the setters through refused inputs in the order
 * BuildToken reports them, and pin the encoder's output for short inputs.
 */
#include <windows.h>

#include <ctime>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/JWTTokenBuilder.h"
#include "support/ReferenceHmac.h"
#include "support/TestText.h"

using talvero::test::Base64UrlDecode;
using talvero::test::ReferenceHmacSha256;
using talvero::test::ReferenceSha256;

namespace {

// Writes each byte as two lower-case hex digits, high nibble first, so a 32-byte MAC becomes 64
// characters and the byte 0x3c becomes "3c". The result compares directly with the lower-case
// vectors below.
std::string Hex(const unsigned char* bytes, size_t count)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

struct TokenParts {
    std::string header, payload, signature;
};

// Cuts "h.p.s" into its three parts and records a failure unless there are exactly two dots. The
// EXPECTs do not stop the test, so the substr calls still run on a bad token. For "ab.cd.ef",
// first is 2 and second is 5, giving "ab", "cd" and "ef".
TokenParts Split(const std::string& token)
{
    const size_t first = token.find('.');
    const size_t second = token.find('.', first + 1);
    EXPECT_NE(second, std::string::npos) << token;
    EXPECT_EQ(token.find('.', second + 1), std::string::npos) << token;
    return {token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
}

// Builds a token with a one-hour lifetime and records a failure if any setter refuses or
// BuildToken returns anything but Built. It returns GetToken even then, so callers can report the
// bad token.
std::string BuildFor(const std::string& issuer, const std::string& secret)
{
    JWTTokenBuilder builder;
    EXPECT_TRUE(builder.SetIssuer(issuer.c_str()));
    EXPECT_TRUE(builder.SetSecret(secret.c_str()));
    EXPECT_TRUE(builder.SetExpireSeconds(3600));
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::Built);
    return builder.GetToken();
}

}  // namespace

// RFC 4231, test cases 1, 2, 4, 6 and 7 (keys of 20, 4, 25 and 131 bytes).
TEST(HmacSha256, MatchesTheKnownVectors)
{
    // Each row holds the key, the message and the expected MAC in hex. The 131-byte keys exceed
    // SHA-256's 64-byte block, so HMAC hashes them before use.
    const struct {
        std::string key, data, mac;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
         std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
         "be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases) {
        unsigned char mac[32];
        // A nonzero result leaves mac unset, so the test stops here rather than comparing garbage.
        ASSERT_EQ(HmacSha256(c.key, c.data, mac), 0) << c.data;
        EXPECT_EQ(Hex(mac, sizeof(mac)), c.mac) << c.data;
        // The tests' own HMAC, against which the tokens are checked, agrees.
        EXPECT_EQ(Hex(ReferenceHmacSha256(c.key, c.data).data(), 32), c.mac) << c.data;
    }
    // FIPS 180-4 examples: the empty message, one block, two blocks.
    EXPECT_EQ(Hex(ReferenceSha256("").data(), 32), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(ReferenceSha256("abc").data(), 32),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This 56-byte message needs a second block, because the padding byte and the eight-byte
    // length no longer fit: 56 + 1 + 8 = 65 > 64.
    EXPECT_EQ(Hex(ReferenceSha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq").data(), 32),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(JWTTokenBuilder, TheSignatureIsTheHmacOfHeaderAndPayloadUnderTheSecret)
{
    // The signature has to cover exactly the bytes the builder encoded, whatever the length or
    // encoding of the issuer and secret.
    const struct {
        std::string issuer, secret;
    } cases[] = {
        {"eCfFLPRV1WI3WjXkcN9ZiFD7gTCAL8lsUA3H", "KBd8RsxqQRwUZ9GQCDFhvoPwSf1CPExnb6wg"},
        {"cl\xC3\xA9-\xE4\xBC\x9A\xE8\xAE\xAE", "s\xC3\xA9"
                                                "cret-\xE7\xA7\x98\xE5\xAF\x86"},  // UTF-8 outside ASCII
        {"k", "x"},
        {"issuer", std::string(64, 's')},   // one whole block
        {"issuer", std::string(100, 's')},  // longer than a block: hashed first
    };
    for (const auto& c : cases) {
        const TokenParts parts = Split(BuildFor(c.issuer, c.secret));
        // The MAC is taken over the encoded texts as they stand in the token, not over the decoded
        // JSON, so any difference in encoding shows as a wrong signature.
        const auto mac = ReferenceHmacSha256(c.secret, parts.header + "." + parts.payload);
        std::string expected;
        JWTTokenBuilder::Base64UrlEncode(mac.data(), expected, mac.size());
        EXPECT_EQ(parts.signature, expected) << c.issuer;
        // With no callback and exceptions off, a malformed payload parses to a discarded value,
        // which is_object then rejects instead of the test throwing.
        const nlohmann::json claims = nlohmann::json::parse(Base64UrlDecode(parts.payload), nullptr, false);
        ASSERT_TRUE(claims.is_object()) << c.issuer;
        EXPECT_EQ(claims.value("iss", ""), c.issuer);
    }
}

TEST(JWTTokenBuilder, AnEmptySecretIsRefused)
{
    JWTTokenBuilder builder;
    ASSERT_TRUE(builder.SetIssuer("issuer"));
    ASSERT_TRUE(builder.SetExpireSeconds(3600));
    EXPECT_FALSE(builder.SetSecret(""));
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::NoSecret);
    // A secret emptied after it was set is refused when the token is built.
    char secret[] = "s";
    ASSERT_TRUE(builder.SetSecret(secret));
    secret[0] = '\0';
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::NoSecret);
    // A refused build leaves no token behind.
    EXPECT_EQ(builder.GetToken(), "");
}

TEST(JWTTokenBuilder, BuildsHeaderClaimsAndSignature)
{
    const std::string secret = "KBd8RsxqQRwUZ9GQCDFhvoPwSf1CPExnb6wg";
    // Read before the build, so the expiry in seconds must fall between this instant plus 3600 and
    // the time after the build plus 3600, even if the clock ticks during the build.
    const long long before = _time64(nullptr);
    const TokenParts parts = Split(BuildFor("eCfFLPRV1WI3WjXkcN9ZiFD7gTCAL8lsUA3H", secret));

    // The header text never varies, so neither does its encoding: keys alg then typ, no spaces.
    EXPECT_EQ(parts.header, "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9");
    EXPECT_EQ(Base64UrlDecode(parts.header), "{\"alg\":\"HS256\",\"typ\":\"JWT\"}");

    const std::string payload = Base64UrlDecode(parts.payload);
    // The eight characters ,"exp":" come before the digits, so the expiry is a quoted string
    // rather than a JSON number.
    const size_t expAt = payload.find(",\"exp\":\"");
    ASSERT_NE(expAt, std::string::npos) << payload;
    EXPECT_EQ(payload.substr(0, expAt), "{\"iss\":\"eCfFLPRV1WI3WjXkcN9ZiFD7gTCAL8lsUA3H\"");
    // stoll reads the digits after the opening quote and stops at the closing one.
    const long long exp = std::stoll(payload.substr(expAt + 8));
    // Rebuilding the whole payload from the parsed expiry pins the key order and rules out extra
    // claims or spaces.
    EXPECT_EQ(payload, "{\"iss\":\"eCfFLPRV1WI3WjXkcN9ZiFD7gTCAL8lsUA3H\",\"exp\":\"" + std::to_string(exp) + "\"}");
    EXPECT_GE(exp, before + 3600);
    EXPECT_LE(exp, _time64(nullptr) + 3600);

    unsigned char mac[32];
    ASSERT_EQ(HmacSha256(secret, parts.header + "." + parts.payload, mac), 0);
    std::string expected;
    JWTTokenBuilder::Base64UrlEncode(mac, expected, sizeof(mac));
    // 32 bytes make ten full 3-byte groups (40 characters) and leave two bytes (3 characters): 43
    // characters with no padding.
    EXPECT_EQ(expected.size(), 43u);
    EXPECT_EQ(parts.signature, expected);
}

TEST(JWTTokenBuilder, EscapesTheIssuerAsAJsonString)
{
    const std::string issuers[] = {
        "key\"with\"quotes",        "back\\slash\\",
        "\",\"exp\":\"0",                                   // would forge a claim if pasted unescaped
        "\xE4\xBC\x9A\xE8\xAE\xAE",                         // non-ASCII text (UTF-8)
        "tab\tand\nnewline",        std::string(400, 'k'),  // longer than a fixed claims buffer would hold
    };
    for (const std::string& issuer : issuers) {
        const std::string payload = Base64UrlDecode(Split(BuildFor(issuer, "secret")).payload);
        const nlohmann::json claims = nlohmann::json::parse(payload, nullptr, false);
        ASSERT_TRUE(claims.is_object()) << payload;
        // Exactly two members, so an issuer escaped badly cannot add a claim or break one.
        EXPECT_EQ(claims.size(), 2u) << payload;
        EXPECT_EQ(claims.value("iss", ""), issuer) << payload;
        EXPECT_TRUE(claims["exp"].is_string()) << payload;
    }
}

TEST(JWTTokenBuilder, SecretsOfAnyLengthSign)
{
    // Lengths on both sides of the 64-byte block: 64 is used as the key directly, while 65 and up
    // are hashed first.
    for (size_t length : {1u, 16u, 64u, 65u, 200u, 5000u}) {
        const std::string secret(length, 's');
        const TokenParts parts = Split(BuildFor("issuer", secret));
        unsigned char mac[32];
        ASSERT_EQ(HmacSha256(secret, parts.header + "." + parts.payload, mac), 0);
        std::string expected;
        JWTTokenBuilder::Base64UrlEncode(mac, expected, sizeof(mac));
        EXPECT_EQ(parts.signature, expected) << length;
    }
}

TEST(JWTTokenBuilder, RefusesMissingPartsAndShortLifetimes)
{
    JWTTokenBuilder builder;
    EXPECT_FALSE(builder.SetIssuer(nullptr));
    EXPECT_FALSE(builder.SetSecret(nullptr));
    // With nothing set, the missing issuer is reported first. The refused null setters left both
    // values unset.
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::NoIssuer);
    ASSERT_TRUE(builder.SetIssuer("issuer"));
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::NoSecret);
    ASSERT_TRUE(builder.SetSecret("secret"));
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::NoExpiry);
    // 29 seconds is refused and 30 accepted, so 30 is the shortest lifetime.
    EXPECT_FALSE(builder.SetExpireSeconds(29));
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::NoExpiry);
    EXPECT_TRUE(builder.SetExpireSeconds(30));
    EXPECT_EQ(builder.BuildToken(), JWTTokenBuilder::Built);
    EXPECT_TRUE(builder.GetToken().starts_with("eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."));
}

TEST(JWTTokenBuilder, Base64UrlLeavesOutPadding)
{
    const struct {
        std::string in, out;
    } cases[] = {{"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xFB\xFF\xBF", "-_-_"}};
    for (const auto& c : cases) {
        // Starting from "stale" shows that the encoder replaces its output instead of appending.
        // The return value is the length written.
        std::string out = "stale";
        EXPECT_EQ(
            JWTTokenBuilder::Base64UrlEncode(reinterpret_cast<const unsigned char*>(c.in.data()), out, c.in.size()),
            c.out.size());
        EXPECT_EQ(out, c.out);
    }
}
