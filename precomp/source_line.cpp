#include "precomp/source_line.h"

#include "precomp/rules/rule.h"

namespace precomp {

const tSpcString tTknString::kNoToken;

tTknString::tTknString(int number, std::string_view text) : number(number), text(text) {}

// What a rule splits off is a chain through first statements, too long to destroy by recursion.
tTknString::~tTknString()
{
    while (!statements.IsEmpty()) {
        const auto last = statements.Remove(statements.Count() - 1);
        if (statements.IsEmpty())
            statements.Swap(last->statements);
    }
}

void tTknString::ReplaceTokens(int start, TokenList& output)
{
    const int end = start < 0 || AtEnd() ? tokens.Count() : cursor_;
    if (start < 0) {
        if (!tokens.IsEmpty() && !output.IsEmpty())
            output.First()->spacing = tokens.First()->spacing;
        start = cursor_ = 0;
    }
    tokens.Delete(start, end - start);
    tokens.Splice(start, output);
}

void tSourceCode::Split(std::string_view text)
{
    Clear();
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        Emplace(Count() + 1, text.substr(start, at + 1 - start));
        if (text.substr(at).starts_with("\r\n"))
            ++at;
        start = at + 1;
    }
}

} // namespace precomp
