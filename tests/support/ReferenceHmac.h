#pragma once

#include <array>
#include <string>

namespace talvero::test {

// SHA-256 and HMAC-SHA256 written out in plain C++, with no system crypto, so
// that a test can check the program's CryptoAPI signatures against a result
// made independently of them.
std::array<unsigned char, 32> ReferenceSha256(const std::string& data);
std::array<unsigned char, 32> ReferenceHmacSha256(const std::string& key, const std::string& data);

}  // namespace talvero::test
