// Taking a path apart and putting one together. Nothing here looks at the file system.

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// "C:/dir/file.tar.gz" is "C:", "/dir/", "file.tar" and ".gz". The parts do not always add up to
// the path: "./file" has no directory, and ".profile" is both the name and the extension.
struct PathParts {
    std::string drive;     // empty, or two characters that end in ':'
    std::string directory; // empty, or ends in '/'
    std::string name;
    std::string extension; // empty, or begins with '.'
};

// Backslashes count as slashes and come back as such. Letters keep their case.
PathParts splitPath(std::string_view path);

// The same, but a backslash is a character like any other.
PathParts splitPathAsIs(std::string_view path);

// The longest name that the buffer form of splitPath gives, and the longest result of makePath.
inline constexpr size_t kMaxPathLength = 32768;

// Each part is cut to its buffer and ends in a NUL. Pass {} for a part that is not wanted; a
// drive that is not wanted stays at the front of the rest.
void splitPath(const char* path, std::span<char> drive, std::span<char> directory,
               std::span<char> name, std::span<char> extension, bool normalise, bool lowerCase);

// Joins the parts that are not null, with single slashes in front of the directory and the name.
// The result is normalised, cut to `out` and ends in a NUL.
void makePath(std::span<char> out, const char* drive, const char* directory, const char* name,
              const char* extension, bool lowerCase);

// What follows the last slash, or all of a path that has none.
constexpr std::string_view lastComponent(std::string_view path)
{
    return path.substr(path.rfind('/') + 1);
}

// Whether the shorter text begins the longer one. Bytes that differ only in the case bit match,
// letters or not, and a blank in both texts ends the comparison.
bool prefixMatchNoCase(const char* a, const char* b);
