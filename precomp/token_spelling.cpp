#include "precomp/token_spelling.h"

namespace precomp {

std::string withoutNuls(std::string_view text)
{
    std::string kept(text);
    std::erase(kept, '\0');
    return kept;
}

// Built in place, where sums of strings cost an allocation each.
std::string quoted(std::string_view read)
{
    const char quote = read.find('"') == std::string_view::npos ? '"' : '\'';
    std::string text;
    text.reserve(read.size() + 2);
    text += quote;
    text += read;
    std::erase(text, '\0');
    text += quote;
    return text;
}

} // namespace precomp
