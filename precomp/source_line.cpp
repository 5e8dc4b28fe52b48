#include "precomp/source_line.h"

#include "precomp/rules/rule.h"

#include <algorithm>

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

// memchr takes many bytes a step, where a test of each byte costs several instructions. The next CR
// and the next LF are each looked for again only once a line has passed them, so the text is
// scanned twice in all. The line and its end are read in place: substr checks the bounds that
// the search has already found. The pool of lines is looked up once, not once a line.
void tSourceCode::Split(std::string_view text)
{
    Clear();
    auto& pool = CellPoolOf<tTknString>::forThisThread();
    size_t nextCr = text.find('\r');
    size_t nextLf = text.find('\n');
    for (size_t start = 0;;) {
        const size_t end = std::min(nextCr, nextLf);
        if (end == std::string_view::npos)
            return;
        Add(Owned(new (pool) tTknString(Count() + 1,
                                        std::string_view(text.data() + start, end + 1 - start))));
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
        if (nextCr < start)
            nextCr = text.find('\r', start);
        if (nextLf < start)
            nextLf = text.find('\n', start);
    }
}

} // namespace precomp
