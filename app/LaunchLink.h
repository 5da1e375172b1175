#pragma once

#include <string>

#include "app/AppUIEnums.h"


// What a launch link on the command line asks for.
struct LaunchLink {
    bool launched = false;
    LaunchMode mode = LaunchMode_Login;
    std::string meetingNumber;
    std::string userName;  // ANSI code page
    std::string password;  // ANSI code page
};

// The value of a query parameter of the link: the text after "key=" up to the
// next "&" or the end of the line. Only a whole key of the query (after the
// first "?") matches; "" when there is none.
std::string GetLaunchParam(const std::string& commandLine, const std::string& key);

// Parses the command line as the process received it, without the program's
// own path. "login" asks for the login page; "join" (the number starts one
// character after it) or else "/j/" for the join page, with the meeting number
// up to the "?" (none when the query follows the keyword at once) and the
// percent-decoded "name" and "pwd" of the query. The keywords count only
// before the "?".
LaunchLink ParseLaunchLink(const std::string& commandLine);

// The command line with the value of every "pwd" query parameter hidden, for logging.
std::string MaskLaunchPassword(const std::string& commandLine);
