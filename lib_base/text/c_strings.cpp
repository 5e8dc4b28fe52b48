#include "lib_base/text/c_strings.h"

#include "lib_base/text/ascii.h"

#include <cstdlib>
#include <cstring>

namespace {

// The next token, or an empty view when `rest` has none.
std::string_view takeToken(const char*& rest, const char* delimiters)
{
    rest += std::strspn(rest, delimiters);
    const std::string_view token(rest, std::strcspn(rest, delimiters));
    rest += token.size();
    return token;
}

// Empty when there is no such token, or it needs a buffer of more than `size` bytes.
std::string_view tokenAt(const char* text, const char* delimiters, int index, int size)
{
    if (!text || !delimiters || *delimiters == '\0' || index < 0)
        return {};
    std::string_view token;
    do
        token = takeToken(text, delimiters);
    while (!token.empty() && index-- > 0);
    return std::ssize(token) < size ? token : std::string_view();
}

std::span<char> bufferOf(char* bytes, int size)
{
    return {bytes, static_cast<size_t>(std::max(size, 0))};
}

} // namespace

void copyCut(std::string_view text, std::span<char> buffer)
{
    if (buffer.empty())
        return;
    const size_t length = std::min(text.size(), buffer.size() - 1);
    std::char_traits<char>::move(buffer.data(), text.data(), length);
    buffer[length] = '\0';
}

int leadingNumber(std::string_view text)
{
    return static_cast<int>(std::strtol(std::string(text).c_str(), nullptr, 10));
}

bool endsWithLineEnd(const char* text)
{
    const std::string_view line = text ? text : "";
    return line.ends_with('\r') || line.ends_with('\n');
}

void chompLineEnd(char* text)
{
    for (int taken = 0; taken < 2 && endsWithLineEnd(text); ++taken)
        text[std::strlen(text) - 1] = '\0';
}

void trimText(char* text)
{
    if (!text)
        return;
    const std::string_view kept = trimmed(text);
    copyCut(kept, {text, kept.size() + 1});
}

int unaccentText(char* text)
{
    constexpr std::string_view kAccented = "\xC3\xC7\xCD\xE3\xE7\xED";
    constexpr std::string_view kPlain = "ACIaci";
    for (; text && *text != '\0'; ++text) {
        if (const size_t letter = kAccented.find(*text); letter != kAccented.npos)
            *text = kPlain[letter];
    }
    return 0;
}

int addTrailingSeparator(char* path, int size)
{
    const std::string_view text = path ? path : "";
    int length = static_cast<int>(text.size());
    const size_t mark = text.find_last_of("./\\");
    if (mark != text.npos && text[mark] != '.' && mark + 1 != text.size() && length + 2 < size) {
        path[length++] = text[mark];
        path[length] = '\0';
    }
    return length;
}

int countTokens(const char* text, const char* delimiters)
{
    int count = 0;
    while (text && !takeToken(text, delimiters ? delimiters : "").empty())
        ++count;
    return count;
}

int getToken(const char* text, const char* delimiters, int index, char* token, int size)
{
    const std::string_view found = tokenAt(text, delimiters, index, size);
    copyCut(found, bufferOf(token, size));
    return found.empty();
}

int getTokenInt(const char* text, const char* delimiters, int index, int* number)
{
    char token[60];
    if (getToken(text, delimiters, index, token, sizeof(token)) != 0)
        return 1;
    *number = leadingNumber(token);
    return 0;
}

int joinTokens(const char* text, const char* delimiters, int first, char* joined, int size)
{
    std::string result;
    int index = first;
    for (std::string_view token; !(token = tokenAt(text, delimiters, index, size)).empty(); ++index)
        result.append(index > 1 ? " " : "").append(token);
    copyCut(result, bufferOf(joined, size));
    return index == 0 || index == 1;
}
