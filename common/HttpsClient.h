#pragma once

#include <string>

// One HTTPS GET. Fails on any WinINet failure, a status of 400 or more, or an
// answer without data. With body set, the answer is read into it.
bool HttpsGet(const std::wstring& address, std::string* body);
