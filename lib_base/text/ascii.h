// The library's letter case: 'A' to 'Z' and 'a' to 'z', whatever locale the host has chosen.

#pragma once

#include <algorithm>
#include <string>
#include <string_view>

constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isAsciiLetter(char c)
{
    return asciiLower(c) >= 'a' && asciiLower(c) <= 'z';
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, asciiLower, asciiLower);
}

inline std::string lowerCased(std::string_view text)
{
    std::string copy(text);
    std::ranges::transform(copy, copy.begin(), asciiLower);
    return copy;
}

inline std::string upperCased(std::string_view text)
{
    std::string copy(text);
    std::ranges::transform(copy, copy.begin(), asciiUpper);
    return copy;
}

// `text` without the blanks at either end. Tabs and line ends are not blanks.
constexpr std::string_view trimmed(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
