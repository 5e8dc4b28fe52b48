#include "frontend/line_markers.h"

#include "frontend/plain_text.h"
#include "precomp/debug_calls.h"

#include <charconv>

namespace {

std::string opening(std::string_view function)
{
    return std::string(function) + '(';
}

std::string lineMarker(int line, std::string_view name)
{
    std::string marker;
    append(marker, "#line ", std::to_string(line), " \"", name, '"');
    return marker;
}

// The leading digits, with blanks ignored; 0 when there are none, or too many.
int lineNumberIn(std::string_view argument)
{
    const std::string digits = '0' + replaced(argument, " ", "");
    int line = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), line);
    return line;
}

std::string resolveSynchronizeCalls(std::string_view text, std::string_view name)
{
    const std::string callStart = opening(precomp::kSynchronizeName);
    std::string result;
    for (size_t call; (call = text.find(callStart)) != text.npos;) {
        result += text.substr(0, call);
        text.remove_prefix(call + callStart.size());
        const std::string_view argument = text.substr(0, text.find(')'));
        result += lineMarker(lineNumberIn(argument), name);
        text.remove_prefix(std::min(argument.size() + 1, text.size()));
    }
    result += text;
    return result;
}

} // namespace

std::string ignoreLineCall()
{
    return opening(precomp::kIgnoreLineName) + ')';
}

std::string synchronizeCall(int line)
{
    return opening(precomp::kSynchronizeName) + std::to_string(line) + ')';
}

std::string resolveLineMarkers(std::string_view output, std::string_view tempName,
                               std::string_view sourceName)
{
    std::string text = replacedIgnoringCase(output, tempName, sourceName);
    text = replaced(text, ignoreLineCall(), lineMarker(0, sourceName));
    return resolveSynchronizeCalls(text, sourceName);
}
