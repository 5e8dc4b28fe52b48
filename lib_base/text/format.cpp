#include "lib_base/text/format.h"

#include "lib_base/scope.h"

#include <algorithm>
#include <cstdio>

std::string formatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    return formatTextV(format, arguments);
}

std::string formatTextV(const char* format, va_list arguments)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
