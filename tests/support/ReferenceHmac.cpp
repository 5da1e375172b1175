/*
 * Computes SHA-256 and HMAC-SHA256 in plain C++, keeping no state between calls. ReferenceSha256
 * pads the whole input into one buffer and passes it block by block to CompressBlock, which folds
 * each 64-byte block into an eight-word state. ReferenceHmacSha256 builds the inner and outer key
 * blocks from the key and calls ReferenceSha256 twice, the second time on the first digest.
 */
#include "support/ReferenceHmac.h"

#include <cstdint>
#include <vector>

namespace talvero::test {

namespace {

// One constant for each of the 64 rounds of CompressBlock, read by round index.
constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Both the size of a block fed to CompressBlock and the size of the HMAC key block.
constexpr size_t kBlockBytes = 64;

uint32_t RotateRight(uint32_t value, int bits)
{
    // Callers pass only 2 to 25, never 0, so neither shift reaches 32, which would be undefined
    // for a 32-bit value.
    return (value >> bits) | (value << (32 - bits));
}

void CompressBlock(uint32_t (&state)[8], const unsigned char* block)
{
    uint32_t w[64];
    // The first 16 schedule words are the block read big-endian: bytes 01 02 03 04 give
    // 0x01020304.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               uint32_t(block[4 * i + 3]);
    // The other 48 words are mixed from earlier ones; the sums wrap modulo 2^32 because the type
    // is unsigned.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
             h = state[7];
    // Each round moves every working variable down one place, and only a and e take newly computed
    // values.
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25)) + ((e & f) ^ (~e & g)) +
                            kRoundConstants[i] + w[i];
        const uint32_t t2 =
            (RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The results are added to the state rather than replacing it, so each block's output depends
    // on every block before it.
    const uint32_t round[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i)
        state[i] += round[i];
}

}  // namespace

std::array<unsigned char, 32> ReferenceSha256(const std::string& data)
{
    uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // The message, a 1 bit, zeros, and its length in bits as 64-bit big-endian.
    std::vector<unsigned char> message(data.begin(), data.end());
    const uint64_t bits = uint64_t(data.size()) * 8;
    message.push_back(0x80);
    // Pads to 8 bytes short of a block boundary. A 3-byte input becomes 4 bytes after 0x80 and is
    // zero-filled to 56, one block with the length. A 55-byte input reaches 56 with the 0x80
    // alone. A 56-byte input needs zeros up to 120 and takes two blocks. An empty input gives one
    // block.
    while (message.size() % kBlockBytes != kBlockBytes - 8)
        message.push_back(0);
    for (int shift = 56; shift >= 0; shift -= 8)
        message.push_back(static_cast<unsigned char>(bits >> shift));
    for (size_t at = 0; at < message.size(); at += kBlockBytes)
        CompressBlock(state, message.data() + at);

    std::array<unsigned char, 32> digest{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<unsigned char>(state[i] >> (24 - 8 * j));
    return digest;
}

std::array<unsigned char, 32> ReferenceHmacSha256(const std::string& key, const std::string& data)
{
    std::string block = key;
    // Only a key longer than 64 bytes is replaced by its 32-byte hash; a key of exactly 64 bytes
    // is used as it is.
    if (block.size() > kBlockBytes) {
        const std::array<unsigned char, 32> hashed = ReferenceSha256(key);
        block.assign(hashed.begin(), hashed.end());
    }
    // Shorter keys are zero-filled to 64 bytes, so an empty key becomes 64 zero bytes.
    block.resize(kBlockBytes, '\0');
    std::string inner(kBlockBytes, '\0');
    std::string outer(kBlockBytes, '\0');
    // Both pads come from the same key block, XORed with the fixed inner and outer HMAC bytes.
    for (size_t i = 0; i < kBlockBytes; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    const std::array<unsigned char, 32> innerDigest = ReferenceSha256(inner + data);
    return ReferenceSha256(outer + std::string(innerDigest.begin(), innerDigest.end()));
}

}  // namespace talvero::test
