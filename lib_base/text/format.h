// printf into a string of whatever length it takes.

#pragma once

#include <cstdarg>
#include <string>

// An encoding error gives an empty text.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string formatTextV(const char* format, va_list arguments);
