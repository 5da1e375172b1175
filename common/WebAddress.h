#pragma once

// True for an address the shell may hand to the browser: "https://" (in any
// case of its letters), then at least one character, the first no "/" (a host
// must follow), and no blank, control character, quote or DEL anywhere after
// the scheme, so that the browser receives the one address it is and no
// option or second argument rides along. False for a null address.
bool IsSecureWebAddress(const wchar_t* address);
