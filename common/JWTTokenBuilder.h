#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// HMAC-SHA256 of data with key (any length) through CryptoAPI; 0, or the
// JWTTokenBuilder::BuildToken code of the step that failed (5 to 12).
int HmacSha256(const std::string& key, const std::string& data, unsigned char (&mac)[32]);

// An HS256 JSON Web Token with issuer and expiry claims, each part base64url
// without padding. Made for one token: set issuer, secret and lifetime, build,
// copy the token. The builder keeps pointers to issuer and secret only. The
// issuer is UTF-8 text, as the claims are; the secret is the key's bytes.
class JWTTokenBuilder {
public:
    enum Result {
        Built = 0,
        NoIssuer = 1,
        NoSecret = 2,
        NoExpiry = 3,
        NoProvider = 5,
        KeyNotImported = 6,
        HashNotCreated = 7,
        HmacNotSet = 8,
        DataNotHashed = 9,
        HashSizeNotRead = 10,
        HashValueNotRead = 11,
        NoHashMemory = 12,
        PartsNotBuilt = 14,
    };

    JWTTokenBuilder();
    JWTTokenBuilder(const JWTTokenBuilder&) = delete;
    JWTTokenBuilder& operator=(const JWTTokenBuilder&) = delete;

    bool SetIssuer(const char* issuer);
    // An empty secret is refused, as a missing one is.
    bool SetSecret(const char* secret);
    // Lifetimes below 30 seconds are refused.
    bool SetExpireSeconds(uint32_t seconds);
    int BuildToken();
    // The token of the last successful BuildToken.
    const std::string& GetToken() const { return token_; }

    // RFC 4648 base64url without padding; returns the number of characters written.
    static size_t Base64UrlEncode(const unsigned char* bytes, std::string& out, size_t count);

private:
    bool EncodeHeader();
    bool EncodePayload();
    bool BuildSigningInput();
    bool AssembleToken();

    const char* issuer_;
    const char* secret_;
    std::string token_;
    std::string signingInput_;
    const char* header_;
    std::string payload_;
    std::string encodedHeader_;
    std::string encodedPayload_;
    std::string encodedSignature_;
    int64_t expiry_;
};
