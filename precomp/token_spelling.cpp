#include "precomp/token_spelling.h"

namespace precomp {

std::string withoutNuls(std::string_view text)
{
    std::string kept(text);
    std::erase(kept, '\0');
    return kept;
}

std::string quoted(std::string_view read)
{
    const char quote = read.find('"') == std::string_view::npos ? '"' : '\'';
    return quote + withoutNuls(read) + quote;
}

} // namespace precomp
