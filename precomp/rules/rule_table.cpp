#include "precomp/rules/rule_table.h"

namespace precomp {
namespace {

// A key that is already there goes after all the rules that it would call up, so a redefinition
// also outranks the longer keys that it abbreviates.
int placeFor(const tString& key, const Rules& sorted)
{
    const int count = static_cast<int>(sorted.size());
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        const auto order = sorted[middle]->Comparison().order(sorted[middle]->Key(), key);
        if (order == 0) {
            while (middle < count && sorted[middle]->KeyMatches(key))
                ++middle;
            return middle;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

const Rules& tXChgArray::InOrder() const
{
    for (; arrivalsSorted_ < arrivals_.size(); ++arrivalsSorted_)
        if (tBaseXChg* rule = arrivals_[arrivalsSorted_].get())
            sorted_.insert(sorted_.begin() + placeFor(rule->Key(), sorted_), rule);
    return sorted_;
}

void tXChgArray::Insert(std::unique_ptr<tBaseXChg> rule)
{
    index_.Add(*arrivals_.emplace_back(std::move(rule)));
}

void tXChgArray::Redefine(std::unique_ptr<tBaseXChg> rule)
{
    tBaseXChg& added = *arrivals_.emplace_back(std::move(rule));
    if (const Rules namesakes = index_.AddBesideNamesakes(added); namesakes.size() == 1) {
        sorted_.clear();
        arrivalsSorted_ = 0;
        arrivals_[index_.Remove(*namesakes.front())].reset();
    }
}

bool tXChgArray::winsTie(const tBaseXChg* newer, const tBaseXChg* older) const
{
    return equalsIgnoringCase(newer->Key(), older->Key()) ||
           std::ranges::find(InOrder(), newer) > std::ranges::find(InOrder(), older);
}

bool tXChgArray::FindBest(Workspace& workspace, const Rules& candidates, int start,
                          tTknString& line) const
{
    // A word that only looks like a key finds nothing, and the set of the statement's words is
    // then not worth making.
    if (candidates.empty())
        return false;
    if (candidates.size() == 1)
        return candidates.front()->Apply(workspace, start, line);

    tBaseXChg* best = nullptr;
    int bestCount = 0;
    int bestEnd = -1;
    // Most of the commands that share a key want a word that the statement lacks, and this finds
    // it out for all of them at the cost of one pass over the statement.
    const bool isStatement = start == kWholeStatement;
    const WordSet words = isStatement ? WordSet(line.tokens) : WordSet();
    for (tBaseXChg* rule : candidates) {
        const bool mayMatch = !isStatement || rule->MayMatchStatement(words);
        const int count = mayMatch ? rule->Try(workspace, start, line) : 0;
        if (count > bestCount || (best && count == bestCount && winsTie(rule, best))) {
            best = rule;
            bestCount = count;
            bestEnd = line.CurrentIndex();
        }
    }
    if (!best)
        return false;
    // The winner's markers still hold its match, as no other rule touches them; matching it
    // again, language checks and all, would cost as much as the whole search.
    line.SetCursor(bestEnd);
    return best->Replace(workspace, start, line);
}

} // namespace precomp
