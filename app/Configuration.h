#pragma once

#include <windows.h>

#include <string>

#include "common/UILanguage.h"

// The short (8.3) path of the roaming application-data folder; "" when it
// cannot be had.
std::wstring GetAppDataFolder();
// The per-user configuration file: GetAppDataFolder() and "\ZoviDER\config.ini".
std::wstring GetConfigFilePath();

// "LanguageID" of section "Service" as a number; 0 when missing or not a number.
int ReadLanguageID(const std::wstring& configFile);
// Writes the value ("1" or "2") for the next start, making the file's folder
// when it is missing. A file that does not give the value back after the
// write is kept as <file>.unreadable and made anew. False when the file
// cannot be written.
bool WriteLanguageID(const std::wstring& configFile, const std::wstring& value);

// The language for a system language id: English for 1033, Chinese otherwise.
UILanguage LanguageForSystem(LANGID systemLanguage);
// The language of this run: the stored one when it is 1 or 2, else the
// system's, which is then written back.
UILanguage ChooseLanguageAtStart(const std::wstring& configFile, LANGID systemLanguage);
