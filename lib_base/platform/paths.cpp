#include "lib_base/platform/paths.h"

#include "lib_base/stringz.h"
#include "lib_base/text/ascii.h"

#include <cstring>
#include <span>

namespace {

// The Latin-1 capitals that paths fold. Each has its small letter at the same distance as in ASCII.
constexpr std::string_view kAccentedCapitals = "\xC7\xC3\xD5\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xCC\xD2"
                                               "\xD9\xC2\xCA\xCE\xD4\xDB\xC4\xCB\xCF\xD6\xDC\xD1";

char foldedForPath(char c)
{
    if (kAccentedCapitals.find(c) != std::string_view::npos)
        return static_cast<char>(c + ('a' - 'A'));
    return keepPathCase() ? c : asciiLower(c);
}

void normalize(std::span<char> path, bool lower)
{
    if (lower)
        std::ranges::transform(path, path.begin(), foldedForPath);
    std::ranges::replace(path, '\\', '/');
}

void backslash(std::span<char> path, bool upper)
{
    if (upper)
        std::ranges::transform(path, path.begin(), asciiUpper);
    std::ranges::replace(path, '/', '\\');
}

} // namespace

void tString::NormalizePath(bool lower)
{
    if (!IsEmpty())
        normalize(std::span(Buffer(), Length()), lower && !keepCase_);
}

void tString::BackslashPath(bool upper)
{
    if (!IsEmpty())
        backslash(std::span(Buffer(), Length()), upper);
}

void normalizePathText(char* path, bool lower)
{
    if (path)
        normalize({path, std::strlen(path)}, lower);
}

void backslashPathText(char* path, bool upper)
{
    if (path)
        backslash({path, std::strlen(path)}, upper);
}

bool startsWithPort(std::string_view path, std::string_view kind)
{
    return path.size() > kind.size() && path.starts_with(kind) && path[kind.size()] >= '1' &&
           path[kind.size()] <= '4';
}

// A server's printers and ports, "SERVERLPT1" or "SERVERCOM1", are files and so match nothing here.
bool isDeviceName(const char* path)
{
    if (!path || *path == '\0')
        return false;
    const std::string name = upperCased(path);
    return path[1] == ':' || startsWithPort(name, "LPT") || startsWithPort(name, "COM");
}
