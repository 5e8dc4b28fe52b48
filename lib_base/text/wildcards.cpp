// One matcher serves the three dialects. It never goes back further than the latest run wildcard:
// whatever an earlier one could swallow in addition, the latest can swallow too.

#include "lib_base/text/wildcards.h"

#include "lib_base/text/ascii.h"

#include <optional>

namespace {

struct Dialect {
    char anyRun;
    char anyOne;
    bool quotes = false;
    bool hasSets = false;
    bool ignoresCase = false;
};

constexpr Dialect kLike = {.anyRun = '%', .anyOne = '_', .quotes = true};
constexpr Dialect kGlob = {.anyRun = '*', .anyOne = '?', .quotes = true, .hasSets = true};
constexpr Dialect kWild = {.anyRun = '*', .anyOne = '?', .ignoresCase = true};

struct Positions {
    int text;
    int pattern;
};

// A backslash with nothing left to quote stands for itself.
char takeQuotable(const char* pattern, int& position)
{
    if (pattern[position] == '\\' && pattern[position + 1] != '\0')
        ++position;
    return pattern[position++];
}

// Moves on by one character of the text and the element of the pattern that accepts it.
bool stepOnce(const Dialect& dialect, const char* text, const char* pattern, Positions& at)
{
    const char element = pattern[at.pattern];
    if (element == '\0' || text[at.text] == '\0')
        return false;
    if (dialect.hasSets && element == '[') {
        ++at.pattern;
        const bool inSet = globClassMatch(text, &at.text, pattern, &at.pattern);
        ++at.pattern;
        return inSet;
    }

    const char found = text[at.text++];
    const char wanted = dialect.quotes ? takeQuotable(pattern, at.pattern) : pattern[at.pattern++];
    return element == dialect.anyOne || found == wanted ||
           (dialect.ignoresCase && asciiUpper(found) == asciiUpper(wanted));
}

bool isComplete(const Dialect& dialect, const char* restOfText, const char* restOfPattern)
{
    if (restOfPattern[0] == '\0')
        return restOfText[0] == '\0';
    return (restOfPattern[0] == dialect.anyRun && restOfPattern[1] == '\0') ||
           (dialect.hasSets && restOfPattern[0] == ']');
}

bool match(const Dialect& dialect, const char* text, const char* pattern, Positions at, int* end)
{
    std::optional<Positions> afterRun;
    while (pattern[0] != '\0' && !isComplete(dialect, text + at.text, pattern + at.pattern)) {
        if (pattern[at.pattern] == dialect.anyRun) {
            ++at.pattern;
            afterRun = at;
        } else if (!stepOnce(dialect, text, pattern, at)) {
            if (!afterRun || text[afterRun->text] == '\0')
                return false;
            ++afterRun->text;
            at = *afterRun;
        }
    }
    if (end)
        *end = at.text;
    return true;
}

} // namespace

bool likeMatch(const char* text, int textStart, const char* pattern, int patternStart, int* end)
{
    return match(kLike, text, pattern, {textStart, patternStart}, end);
}

bool globMatch(const char* text, int textStart, const char* pattern, int patternStart, int* end)
{
    return match(kGlob, text, pattern, {textStart, patternStart}, end);
}

bool globClassMatch(const char* text, int* textPosition, const char* pattern, int* patternPosition)
{
    int& at = *patternPosition;
    const auto endsSet = [&](int position) {
        return pattern[position] == ']' || pattern[position] == '\0';
    };
    const bool negated = pattern[at] == '^';
    at += negated;
    if (endsSet(at))
        return false;

    const unsigned char wanted = text[*textPosition];
    bool listed = false;
    while (!endsSet(at)) {
        const unsigned char first = takeQuotable(pattern, at);
        const bool isRange = pattern[at] == '-' && !endsSet(at + 1);
        const unsigned char last = isRange ? takeQuotable(pattern, ++at) : first;
        listed |= first <= wanted && wanted <= last;
    }
    if (pattern[at] != ']' || wanted == '\0' || listed == negated)
        return false;
    ++*textPosition;
    return true;
}

bool wildMatch(const char* text, int textStart, const char* pattern, int patternStart, int* end)
{
    return match(kWild, text, pattern, {textStart, patternStart}, end);
}

bool wildMatchText(const char* text, const char* pattern)
{
    return wildMatch(text, 0, pattern, 0);
}
