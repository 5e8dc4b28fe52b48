// A table of rules: the defines, the translates or the commands of one run.

#pragma once

#include "precomp/rules/rule_index.h"

namespace precomp {

// The table owns its rules. Lookups go through an index. The rules also have an order, by key,
// which decides ties and in which they are saved. Few runs need it, so it is worked out on demand.
class tXChgArray {
public:
    const Rules& InOrder() const;

    void Insert(std::unique_ptr<tBaseXChg> rule);
    // Inserts a #define, which takes the place of its namesake when there is just one.
    void Redefine(std::unique_ptr<tBaseXChg> rule);
    void Clear() { *this = {}; }

    bool MayMatch(const tString& word) const { return index_.MayMatch(word); }
    // The rules whose key matches `word`, oldest first. The table keeps ownership.
    Rules FindRange(const tString& word) const { return index_.FindRange(word); }
    void FindRange(const tString& word, Rules& rules) const { index_.FindRange(word, rules); }
    // The same without those that `word` only abbreviates.
    Rules FindRangeExact(const tString& word) const { return index_.FindRangeExact(word); }

    // Applies the candidate that matches the most markers from token `start` on. Of two that match
    // equally well the later in the table wins, which for equal keys is the newer. False when none
    // matches.
    bool FindBest(Workspace& workspace, const Rules& candidates, int start, tTknString& line) const;

    void Save(TMemoryStream& stream) const;
    // Replaces the rules by those in the stream.
    void Load(TMemoryStream& stream);

private:
    bool winsTie(const tBaseXChg* newer, const tBaseXChg* older) const;

    std::vector<std::unique_ptr<tBaseXChg>> arrivals_; // null where a rule was replaced
    RuleIndex index_;
    mutable Rules sorted_;
    mutable size_t arrivalsSorted_ = 0;
};

} // namespace precomp
