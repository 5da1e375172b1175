#pragma once

#include <string>

#include "app/AppUIEnums.h"

// What a launch link on the command line asks for.
struct LaunchLink {
    bool launched = false;
    LaunchMode mode = LaunchMode_Login;
    // UTF-8, as the link carries them: no code page can lose a name.
    std::string meetingNumber;
    std::string userName;
    std::string password;
};

// The value of a query parameter of the link: the text after "key=" up to the
// next "&" or the end of the line. Only a whole key of the query (after the
// first "?") matches; "" when there is none.
std::string GetLaunchParam(const std::string& commandLine, const std::string& key);

// Parses the command line (UTF-8) as the process received it, without the
// program's own path. "login" asks for the login page; "join" (the number
// starts one character after it) or else "/j/" for the join page, with the
// meeting number up to the "?" (none when the query follows the keyword at
// once) and the percent-decoded "name" and "pwd" of the query, whose escapes
// are UTF-8. The keywords count only before the "?".
LaunchLink ParseLaunchLink(const std::string& commandLine);

// The command line with the value of every "pwd" query parameter hidden, for logging.
std::string MaskLaunchPassword(const std::string& commandLine);

// The launch line of the process's wide command line (GetCommandLineW): what
// follows the program's own path, in UTF-8, so that no text of the link goes
// through the ANSI code page.
std::string LaunchLineOf(const wchar_t* commandLine);
