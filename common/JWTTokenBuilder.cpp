/*
 * Builds an HS256 JSON Web Token. The fixed header and a payload of issuer and expiry are each
 * base64url-encoded and joined by a dot; that text is signed with HMAC-SHA256 through CryptoAPI,
 * and the encoded MAC is appended after a second dot. SetIssuer, SetSecret and SetExpireSeconds
 * must each succeed before BuildToken. BuildToken checks them in that order and reports the first
 * one missing; a CryptoAPI failure comes back as the code of the step that failed.
 */
#include "common/JWTTokenBuilder.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <ctime>
#include <vector>

#include <nlohmann/json.hpp>
#include <platform/ScopedHandle.h>

#include "common/StringHelpers.h"

namespace {

// The base64url of this JSON is every token's first part; it never changes between builds.
constexpr char kHeader[] = "{\"alg\":\"HS256\",\"typ\":\"JWT\"}";
constexpr uint32_t kShortestLifetime = 30;

// A plain-text key blob: BLOBHEADER, the key length, then the key bytes.
std::vector<BYTE> PlainTextKeyBlob(const std::string& key)
{
    BLOBHEADER header{};
    header.bType = PLAINTEXTKEYBLOB;
    header.bVersion = CUR_BLOB_VERSION;
    header.reserved = 0;
    header.aiKeyAlg = CALG_RC2;
    const DWORD length = static_cast<DWORD>(key.size());
    std::vector<BYTE> blob(sizeof(header) + sizeof(length) + key.size());
    std::memcpy(blob.data(), &header, sizeof(header));
    std::memcpy(blob.data() + sizeof(header), &length, sizeof(length));
    if (!key.empty())
        std::memcpy(blob.data() + sizeof(header) + sizeof(length), key.data(), key.size());
    return blob;
}

}  // namespace

int HmacSha256(const std::string& key, const std::string& data, unsigned char (&mac)[32])
{
    // A verify context needs no key container, which a fresh user profile lacks.
    ScopedCryptProv provider;
    if (!CryptAcquireContextW(provider.Receive(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
        return JWTTokenBuilder::NoProvider;

    // CRYPT_IPSEC_HMAC_KEY lifts the RC2 key-length limits, so a secret of any length is the key.
    const std::vector<BYTE> blob = PlainTextKeyBlob(key);
    ScopedCryptKey cryptKey;
    if (!CryptImportKey(provider.Get(), blob.data(), static_cast<DWORD>(blob.size()), 0, CRYPT_IPSEC_HMAC_KEY,
                        cryptKey.Receive()))
        return JWTTokenBuilder::KeyNotImported;

    ScopedCryptHash hash;
    if (!CryptCreateHash(provider.Get(), CALG_HMAC, cryptKey.Get(), 0, hash.Receive()))
        return JWTTokenBuilder::HashNotCreated;

    HMAC_INFO info{};
    info.HashAlgid = CALG_SHA_256;
    if (!CryptSetHashParam(hash.Get(), HP_HMAC_INFO, reinterpret_cast<const BYTE*>(&info), 0))
        return JWTTokenBuilder::HmacNotSet;

    if (!CryptHashData(hash.Get(), reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()), 0))
        return JWTTokenBuilder::DataNotHashed;

    DWORD size = 0;
    DWORD sizeBytes = sizeof(size);
    if (!CryptGetHashParam(hash.Get(), HP_HASHSIZE, reinterpret_cast<BYTE*>(&size), &sizeBytes, 0))
        return JWTTokenBuilder::HashSizeNotRead;

    BYTE value[64];
    // A SHA-256 HMAC is 32 bytes, and any other size is refused before the value is read, so the
    // 64-byte buffer always has room.
    if (size != sizeof(mac))
        return JWTTokenBuilder::NoHashMemory;
    DWORD valueBytes = sizeof(value);
    if (!CryptGetHashParam(hash.Get(), HP_HASHVAL, value, &valueBytes, 0) || valueBytes != sizeof(mac))
        return JWTTokenBuilder::HashValueNotRead;
    std::memcpy(mac, value, sizeof(mac));
    return JWTTokenBuilder::Built;
}

JWTTokenBuilder::JWTTokenBuilder() : issuer_(nullptr), secret_(nullptr), header_(kHeader), expiry_(0) {}

bool JWTTokenBuilder::SetIssuer(const char* issuer)
{
    if (!issuer)
        return false;
    issuer_ = issuer;
    return true;
}

bool JWTTokenBuilder::SetSecret(const char* secret)
{
    // An empty key signs nothing of worth, yet some CryptoAPI versions accept it.
    if (!secret || !*secret)
        return false;
    secret_ = secret;
    return true;
}

bool JWTTokenBuilder::SetExpireSeconds(uint32_t seconds)
{
    if (seconds < kShortestLifetime)
        return false;
    // The expiry is an absolute time fixed here, not at BuildToken: set with 60 at second 1000, it
    // is 1060 whenever the token is built. Zero stays the mark of an unset expiry.
    expiry_ = _time64(nullptr) + seconds;
    return true;
}

size_t JWTTokenBuilder::Base64UrlEncode(const unsigned char* bytes, std::string& out, size_t count)
{
    // base64url is base64 with "-" and "_" for "+" and "/", here without padding.
    Base64Encode(bytes, count, out);
    for (char& c : out) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    // find_last_not_of gives npos when out is empty or all padding, and npos + 1 wraps to 0, so
    // such output becomes empty. A 32-byte MAC gives 44 base64 characters ending in one '=', which
    // leaves 43.
    out.erase(out.find_last_not_of('=') + 1);
    return out.size();
}

bool JWTTokenBuilder::EncodeHeader()
{
    if (!header_)
        return false;
    Base64UrlEncode(reinterpret_cast<const unsigned char*>(header_), encodedHeader_, std::strlen(header_));
    return true;
}

bool JWTTokenBuilder::EncodePayload()
{
    if (!issuer_ || expiry_ == 0)
        return false;
    // The issuer is outside text: escaped as a JSON string, so no quote or
    // backslash in it can change the claims. "exp" stays a quoted number, as
    // the web API reads it.
    const std::string issuer =
        nlohmann::json(std::string(issuer_)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    payload_ = "{\"iss\":" + issuer + ",\"exp\":\"" + std::to_string(expiry_) + "\"}";
    Base64UrlEncode(reinterpret_cast<const unsigned char*>(payload_.data()), encodedPayload_, payload_.size());
    return true;
}

bool JWTTokenBuilder::BuildSigningInput()
{
    signingInput_ = encodedHeader_ + "." + encodedPayload_;
    return true;
}

bool JWTTokenBuilder::AssembleToken()
{
    token_ = signingInput_ + "." + encodedSignature_;
    return true;
}

int JWTTokenBuilder::BuildToken()
{
    if (!issuer_)
        return NoIssuer;
    if (!secret_ || !*secret_)
        return NoSecret;
    if (expiry_ == 0)
        return NoExpiry;
    // Every part is rebuilt on each call, so a second BuildToken after new settings signs fresh
    // parts.
    if (!EncodeHeader() || !EncodePayload() || !BuildSigningInput())
        return PartsNotBuilt;

    unsigned char mac[32];
    // The secret's bytes up to its terminating zero are the key; the signed text is the two
    // encoded parts and the dot between them.
    const int result = HmacSha256(secret_, signingInput_, mac);
    // On failure token_ keeps the last good token, so GetToken never returns a half-built one.
    if (result != Built)
        return result;
    Base64UrlEncode(mac, encodedSignature_, sizeof(mac));
    AssembleToken();
    return Built;
}
