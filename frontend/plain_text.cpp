/*
 * Cuts, trims, searches and replaces text for the converters. takeLine and stripped return views
 * into the caller's characters, valid only while those stay in place. Both replacements run
 * through one loop, and withCrLf is built on takeLine.
 */
#include "frontend/plain_text.h"

#include "lib_base/text/ascii.h"

#include <algorithm>

namespace {

bool isWhiteSpace(char c)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass for white space without
    // the cast.
    return static_cast<unsigned char>(c) <= ' ';
}

// `searched` is as long as `text` and decides where the replacements go.
std::string replacedWhereFound(std::string_view text, std::string_view searched,
                               std::string_view find, std::string_view replacement)
{
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    // Offsets found in `searched` cut `text`, so folding the case must keep every byte in its
    // place. An empty `find` would never advance.
    for (size_t hit; (hit = searched.find(find, from)) != text.npos; from = hit + find.size())
        append(result, text.substr(from, hit - from), replacement);
    result += text.substr(from);
    return result;
}

} // namespace

std::string_view takeLine(std::string_view& text)
{
    const std::string_view line(text.begin(), std::ranges::find_first_of(text, kCrLf));
    text.remove_prefix(line.size());
    // CR LF counts as one end: "a\r\n\r\nb" gives "a", "" and "b". An end that closes the text
    // starts no further line.
    if (!text.empty())
        text.remove_prefix(text.starts_with(kCrLf) ? kCrLf.size() : 1);
    return line;
}

std::string withCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        append(result, takeLine(text), kCrLf);
    return result;
}

size_t indentationOf(std::string_view line)
{
    return std::ranges::find_if_not(line, isWhiteSpace) - line.begin();
}

std::string_view stripped(std::string_view text)
{
    text.remove_prefix(indentationOf(text));
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string replaced(std::string_view text, std::string_view find, std::string_view replacement)
{
    return replacedWhereFound(text, text, find, replacement);
}

std::string replacedIgnoringCase(std::string_view text, std::string_view find,
                                 std::string_view replacement)
{
    return replacedWhereFound(text, upperCased(text), upperCased(find), replacement);
}
