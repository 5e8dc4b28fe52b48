#include "precomp/rules/pattern.h"

namespace precomp {
namespace {

// One repetition of the first clause of `marker` that matches at the cursor.
int matchAnyClause(tMatchMarker& marker, MatchContext& context)
{
    tTknString& line = context.line;
    const int start = line.CurrentIndex();
    for (tMatchMarker* clause : marker.children) {
        if (const int count = CountMatch(*clause, context, &marker)) {
            clause->RecordRepetition();
            return count;
        }
        if (line.CurrentIndex() != start) {
            clause->Reset(/*chainOnly=*/true);
            line.SetCursor(start);
        }
    }
    return 0;
}

} // namespace

int CountMatch(tMatchMarker& chain, MatchContext& context, tMatchMarker* parent)
{
    tTknString& line = context.line;
    int count = 0;
    for (tMatchMarker* marker = &chain;; marker = marker->next.get()) {
        if (line.AtEnd() || !marker->Match(context, parent))
            return 0;
        marker->MarkTried();
        line.Advance();
        ++count;

        while (const int inClause = matchAnyClause(*marker, context))
            count += inClause;

        if (!marker->next)
            return count;
        if (marker->optionalHead)
            marker->next->mayBeEmpty = true;
        // From a marker with clauses of its own on, the enclosing clauses stop no expression.
        if (!marker->next->children.IsEmpty())
            parent = nullptr;
    }
}

bool hasRequiredWords(const tMatchMarker& chain, const MatchContext& context)
{
    const TokenList& tokens = context.line.tokens;
    const auto* rest = tokens.begin();
    for (const tMatchMarker* marker = &chain; marker; marker = marker->next.get()) {
        if (!marker->IsLiteral())
            continue;
        rest = std::find_if(rest, tokens.end(), [&](const tSpcString* token) {
            return context.words.matches(marker->token, *token);
        });
        if (rest == tokens.end())
            return false;
        ++rest;
    }
    return true;
}

} // namespace precomp
