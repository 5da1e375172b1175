#pragma once

#include <string>

namespace talvero::test {

// The folder of the running test executable (the build's bin folder, where
// Talvero.exe, sdk.dll and the files of the installation are).
std::wstring BinDir();
// The source tree and the build tree as Windows paths (drive Z: is the root
// of this machine under Wine).
std::wstring SourceDir();
std::wstring BuildDir();
// Where tests save screenshots: <build>\screenshots, made on first use.
std::wstring ScreenshotDir();
// A fresh, empty folder for the current test:
// <build>\test-tmp\<ctest entry>\<short name of the test>-<tag>, short so
// that a checkout deep in the file system leaves room below it. The file
// folders.txt beside the folders names the test of each.
std::wstring MakeTempDir(const std::wstring& tag);
// The same below "C:\Talvero tests", for a folder that the shell's folder
// picker must show: the picker lists no folder whose name starts with a dot,
// and a checkout may lie below one. Not below the users' folders, which the
// entries that run beside this one make and remove meanwhile: a picker that
// enumerates them then may not expand the way to the folder.
std::wstring MakePickerDir(const std::wstring& tag);

// Z:\a\b from /a/b, and back; the second gives "" for a path not on drive Z:.
std::wstring WinePathOf(const std::string& unixPath);
std::string UnixPathOf(const std::wstring& winePath);

// UTF-8 and UTF-16 conversions for test code.
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

// Removes a folder and everything in it; true when it is gone.
bool RemoveTree(const std::wstring& path);

}  // namespace talvero::test
