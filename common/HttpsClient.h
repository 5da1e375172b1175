#pragma once

#include <windows.h>

#include <string>

// The longest one HTTPS request may take, by the program's own clock: WinINet's
// limits of a connection and of an answer together, so that it cuts no
// request that those would let go on, and ends one they do not bound.
constexpr DWORD kHttpsRequestLimitMs = 10000;

// One HTTPS GET. Fails on any WinINet failure, a status of 400 or more, or an
// answer without data, and when it is not over within limitMs: it is then
// given up and its handles closed. With body set, the answer is read into it.
bool HttpsGet(const std::wstring& address, std::string* body, DWORD limitMs = kHttpsRequestLimitMs);
