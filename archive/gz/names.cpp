/*
 * Recognises the suffixes of compressed files and rewrites names. To shorten a name, shorten_name
 * has gzGetSuffix find the suffix, cuts it off, takes a little from the base name and appends the
 * suffix from gzState. The functions that return a pointer point into the caller's own string, so
 * the result lives no longer than that string.
 */
#include "archive/gz/names.h"

#include "archive/gz/report.h"
#include "lib_base/files/split_path.h"
#include "lib_base/text/ascii.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kKnownSuffixes[] = {".gz", ".z", ".taz", ".tgz", "-gz", "-z", "_z"};
constexpr size_t kNowhere = std::string_view::npos;

bool hasSuffix(std::string_view name, std::string_view suffix)
{
    // Something must stand before the suffix, and not just a directory: neither ".gz" nor
    // "dir/.gz" has one.
    if (name.size() <= suffix.size())
        return false;
    const size_t start = name.size() - suffix.size();
    return name[start - 1] != '/' && equalsIgnoringCase(name.substr(start), suffix);
}

// The end of the last dot-separated part that is longer than `length`.
size_t endOfLastPartOver(std::string_view name, size_t length)
{
    for (;;) {
        const size_t dot = name.rfind('.');
        const size_t start = dot == kNowhere ? 0 : dot + 1;
        // For "abcd.ef" and length 3, "ef" is too short, so the name is cut to "abcd" and the
        // result is 4.
        if (name.size() - start > length)
            return name.size();
        if (dot == kNowhere)
            return kNowhere;
        name = name.substr(0, dot);
    }
}

// Long parts lose a character each time; when all are down to one, the last part goes.
std::string shortened(std::string base)
{
    // One call removes one character: "abcd.ef" becomes "abc.ef" at length 3, and "ab.c" becomes
    // "a.c" at length 1.
    for (const size_t length : {3, 2, 1}) {
        if (const size_t end = endOfLastPartOver(base, length); end != kNowhere)
            return base.erase(end - 1, 1);
    }
    const size_t dot = base.rfind('.');
    if (dot == kNowhere)
        gzError("internal error in shorten_name");
    // "a.b" becomes "a"; with a dot at the end, the part before it goes as well, so "a.b." becomes
    // "a.".
    return base.erase(dot > 0 && dot == base.size() - 1 ? dot - 1 : dot);
}

} // namespace

char* gzLowerCase(char* text)
{
    std::transform(text, text + std::strlen(text), text, asciiLower);
    return text;
}

const char* gzBaseName(const char* path)
{
    return lastComponent(path).data();
}

void gzSimpleName(char* name)
{
    // The last dot itself stays: "a.b.gz" becomes "a_b.gz".
    if (char* lastDot = std::strrchr(name, '.'))
        std::replace(name, lastDot, '.', '_');
}

const char* gzGetSuffix(const char* name)
{
    const std::string_view text = name;
    // A bare "z" would claim every name that happens to end in that letter.
    if (gzState.suffix != "z" && hasSuffix(text, gzState.suffix))
        return name + text.size() - gzState.suffix.size();
    for (const std::string_view suffix : kKnownSuffixes) {
        if (hasSuffix(text, suffix))
            return name + text.size() - suffix.size();
    }
    return nullptr;
}

void shorten_name(std::string& name)
{
    if (gzState.decompress) {
        if (name.size() < 2)
            gzError("name too short");
        name.pop_back();
        return;
    }

    const char* suffix = gzGetSuffix(name.c_str());
    if (!suffix)
        gzError("can't recover suffix\n");
    name.resize(suffix - name.c_str());
    gzState.saveName = true;

    // "a.tar.gz" has lost its ".gz" by now and ends up as "a.tgz", with no further suffix.
    if (constexpr std::string_view kTar = ".tar"; name.ends_with(kTar)) {
        name.replace(name.size() - kTar.size(), kTar.size(), ".tgz");
        return;
    }
    const size_t base = gzBaseName(name.c_str()) - name.c_str();
    // Only the base name shrinks: with the suffix ".gz", "dir/abcd.ef.gz" becomes "dir/abc.ef.gz".
    name = name.substr(0, base) + shortened(name.substr(base)) + gzState.suffix;
}
