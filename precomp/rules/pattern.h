// Matches a whole pattern against a statement: its chain in order, and after each marker the
// clauses that hang on it, in any order and any number of times. There is no backtracking.

#pragma once

#include "precomp/rules/marker.h"

#include <bitset>
#include <climits>

namespace precomp {

// Matches `chain` from the cursor on and leaves the cursor after the last token taken. Returns how
// many markers matched, counting every repetition, or 0 when the chain does not match.
int CountMatch(tMatchMarker& chain, MatchContext& context, tMatchMarker* parent = nullptr);

// False when a word that the pattern requires is nowhere in the statement. Far cheaper than a
// match, and enough to rule out most of the many commands that share a key.
bool hasRequiredWords(const tMatchMarker& chain, const MatchContext& context);

// A set of words that knows each by a hash: of the whole word, folded, for rules that compare
// whole words, and of the beginning that every abbreviation of it shares for rules that abbreviate.
// So it may take a word for one of its own, but never misses one.
class WordSet {
public:
    WordSet() = default;
    // The tokens, as any rule may compare them.
    explicit WordSet(const TokenList& tokens);

    void add(std::string_view word, KeyComparison comparison);
    bool includes(const WordSet& other) const
    {
        return (other.words_ & ~words_).none() && (other.stems_ & ~stems_).none();
    }

private:
    using Marks = std::bitset<UCHAR_MAX + 1>;

    Marks words_;
    Marks stems_;
};

// The literal words of `chain` itself, which every match of it takes.
WordSet requiredWords(const tMatchMarker& chain, KeyComparison comparison);

} // namespace precomp
