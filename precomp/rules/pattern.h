// Matches a whole pattern against a statement: its chain in order, and after each marker the
// clauses that hang on it, in any order and any number of times. There is no backtracking.

#pragma once

#include "precomp/rules/marker.h"

namespace precomp {

// Matches `chain` from the cursor on and leaves the cursor after the last token taken. Returns how
// many markers matched, counting every repetition, or 0 when the chain does not match.
int CountMatch(tMatchMarker& chain, MatchContext& context, tMatchMarker* parent = nullptr);

// False when a word that the pattern requires is nowhere in the statement. Far cheaper than a
// match, and enough to rule out most of the many commands that share a key.
bool hasRequiredWords(const tMatchMarker& chain, const MatchContext& context);

} // namespace precomp
