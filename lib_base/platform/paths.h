// Paths as sources write them (backslashes, any case) and as the file system wants them.
// tString::NormalizePath and tString::BackslashPath do the same for a tString.

#pragma once

#include <string_view>

// Whether this platform forbids folding the case of a path.
constexpr bool keepPathCase()
{
    return false;
}

// Whether this platform can flush all of its file systems at once.
constexpr bool syncSupported()
{
    return true;
}

// Backslashes become slashes. With `lower`, letters are folded too, the accented ones of Latin-1
// included.
void normalizePathText(char* path, bool lower);

// Slashes become backslashes. With `upper`, plain letters become capitals.
void backslashPathText(char* path, bool upper);

// Whether `path` starts with exactly `kind` and a port number, 1 to 4.
bool startsWithPort(std::string_view path, std::string_view kind);

// Whether `path` starts with a drive letter, or with LPT1 to LPT4 or COM1 to COM4 in any case.
bool isDeviceName(const char* path);
