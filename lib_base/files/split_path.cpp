#include "lib_base/files/split_path.h"

#include "lib_base/stringz.h"
#include "lib_base/text/c_strings.h"

#include <algorithm>

namespace {

constexpr size_t kDriveLength = 2;

bool hasDrive(std::string_view path)
{
    return path.size() >= kDriveLength && path[1] == ':';
}

// `front` is all that stands before the file's name, the slash included.
std::string_view directoryOf(std::string_view front)
{
    if (front == "./")
        return {};
    if (front.ends_with("//"))
        front.remove_suffix(1);
    return front;
}

PathParts split(std::string_view path, bool wantsDrive)
{
    PathParts parts;
    if (wantsDrive && hasDrive(path)) {
        parts.drive = path.substr(0, kDriveLength);
        path.remove_prefix(kDriveLength);
    }

    const std::string_view file = lastComponent(path);
    parts.directory = directoryOf(path.substr(0, path.size() - file.size()));

    const size_t dot = file.rfind('.');
    parts.name = dot == 0 ? file : file.substr(0, dot);
    if (dot != std::string_view::npos)
        parts.extension = file.substr(dot);
    return parts;
}

} // namespace

PathParts splitPath(std::string_view path)
{
    std::string normalised(path);
    std::ranges::replace(normalised, '\\', '/');
    return splitPathAsIs(normalised);
}

PathParts splitPathAsIs(std::string_view path)
{
    return split(path, /*wantsDrive=*/true);
}

void splitPath(const char* path, std::span<char> drive, std::span<char> directory,
               std::span<char> name, std::span<char> extension, bool normalise, bool lowerCase)
{
    tString text(path);
    if (normalise)
        text.NormalizePath(lowerCase);

    const PathParts parts = split(text, !drive.empty());
    copyCut(parts.drive, drive);
    copyCut(parts.directory, directory);
    copyCut(parts.name.substr(0, kMaxPathLength), name);
    copyCut(parts.extension, extension);
}

void makePath(std::span<char> out, const char* drive, const char* directory, const char* name,
              const char* extension, bool lowerCase)
{
    std::string joined = drive ? drive : "";
    for (const char* component : {directory, name}) {
        if (component)
            joined.append("/").append(component);
    }
    if (extension)
        joined += extension;

    const auto bothSlashes = [](char a, char b) { return a == '/' && b == '/'; };
    joined.erase(std::unique(joined.begin(), joined.end(), bothSlashes), joined.end());

    tString path(joined);
    path.NormalizePath(lowerCase);
    copyCut(path.view().substr(0, kMaxPathLength), out);
}

bool prefixMatchNoCase(const char* a, const char* b)
{
    constexpr int kCaseBit = 'a' - 'A';
    for (; *a && *b; ++a, ++b) {
        if ((*a & ~kCaseBit) != (*b & ~kCaseBit))
            return false;
        if (*a == ' ')
            break;
    }
    return true;
}
