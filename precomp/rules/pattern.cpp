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

namespace {

// Every comparison finds two words unequal unless they are alike after folding, and an
// abbreviation ends its word at the first character that folds to 0. The whole word is known by its
// length, its beginning and its end, which tell apart the members of a family such as WIDGET1 to
// WIDGET99 at a fixed cost.
struct WordHashes {
    explicit WordHashes(std::string_view word)
    {
        const auto folded = [&](size_t index) -> unsigned {
            return static_cast<unsigned char>(KeyComparison::fold(word[index]));
        };
        const auto foldedFromEnd = [&](size_t back) {
            return back < word.size() ? folded(word.size() - 1 - back) : 0;
        };
        const size_t stemLength = std::min(word.size(), KeyComparison::kShortestAbbreviation);
        for (size_t i = 0; i < stemLength && folded(i) != 0; ++i)
            stem = stem * kMultiplier + folded(i);
        whole = stem;
        for (const unsigned part : {foldedFromEnd(0), foldedFromEnd(1), unsigned(word.size())})
            whole = whole * kMultiplier + part;
    }

    static constexpr unsigned kMultiplier = 31;

    unsigned stem = 0;
    unsigned whole = 0;
};

} // namespace

WordSet::WordSet(const TokenList& tokens)
{
    for (const tSpcString* token : tokens) {
        const WordHashes hashes(*token);
        words_.set(hashes.whole % words_.size());
        stems_.set(hashes.stem % stems_.size());
    }
}

void WordSet::add(std::string_view word, KeyComparison comparison)
{
    const WordHashes hashes(word);
    if (comparison.abbreviation)
        stems_.set(hashes.stem % stems_.size());
    else
        words_.set(hashes.whole % words_.size());
}

WordSet requiredWords(const tMatchMarker& chain, KeyComparison comparison)
{
    WordSet words;
    for (const tMatchMarker* marker = &chain; marker; marker = marker->next.get())
        if (marker->IsLiteral())
            words.add(marker->token, comparison);
    return words;
}

} // namespace precomp
