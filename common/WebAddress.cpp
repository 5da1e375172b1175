#include "common/WebAddress.h"

namespace {

constexpr wchar_t kScheme[] = L"https://";
constexpr int kSchemeLength = 8;

wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// A character the shell or the browser would take as the end of the address
// or as the start of something else.
bool BreaksTheAddress(wchar_t c)
{
    return c <= L' ' || c == L'"' || c == 0x7F;
}

}  // namespace

bool IsSecureWebAddress(const wchar_t* address)
{
    if (!address)
        return false;
    for (int i = 0; i < kSchemeLength; ++i) {
        if (AsciiLower(address[i]) != kScheme[i])
            return false;
    }
    const wchar_t* rest = address + kSchemeLength;
    if (*rest == L'\0' || *rest == L'/')
        return false;
    for (const wchar_t* at = rest; *at; ++at) {
        if (BreaksTheAddress(*at))
            return false;
    }
    return true;
}
