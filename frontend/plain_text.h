// What the converters have in common: lines, white space and replacement.

#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kCrLf = "\r\n";

// Takes the first line off `text` and returns it without its end, which is LF, CR or CR LF.
std::string_view takeLine(std::string_view& text);

// `text` with CR LF after every line, the last one included.
std::string withCrLf(std::string_view text);

// White space is the blank and every control character below it.
size_t indentationOf(std::string_view line);
std::string_view stripped(std::string_view text);

bool contains(std::string_view text, std::string_view part);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Every occurrence of `find`, which is not empty. What was put in is not searched again.
std::string replaced(std::string_view text, std::string_view find, std::string_view replacement);
std::string replacedIgnoringCase(std::string_view text, std::string_view find,
                                 std::string_view replacement);

template <typename... Pieces>
void append(std::string& text, const Pieces&... pieces)
{
    ((text += pieces), ...);
}
