#include "precomp/rules/rule_table.h"

namespace precomp {

void tXChgArray::Insert(std::unique_ptr<tBaseXChg> rule)
{
    const int place = placeFor(rule->Key());
    index_.Add(*rules_.Insert(place, std::move(rule)));
}

void tXChgArray::Redefine(std::unique_ptr<tBaseXChg> rule)
{
    if (const Rules namesakes = FindRangeExact(rule->Key()); namesakes.size() == 1) {
        index_.Remove(*namesakes.front());
        rules_.Remove(placeOf(namesakes.front()));
    }
    Insert(std::move(rule));
}

void tXChgArray::Clear()
{
    index_ = {};
    rules_.Clear();
}

// A key that is already there goes after all the rules that it would call up, so a redefinition
// also outranks the longer keys that it abbreviates.
int tXChgArray::placeFor(const tString& key) const
{
    int low = 0;
    int high = rules_.Count() - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        const auto order = rules_[middle]->Comparison().order(rules_[middle]->Key(), key);
        if (order == 0) {
            while (middle < rules_.Count() && rules_[middle]->KeyMatches(key))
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

int tXChgArray::placeOf(const tBaseXChg* rule) const
{
    return static_cast<int>(std::ranges::find(rules_, rule) - rules_.begin());
}

bool tXChgArray::winsTie(const tBaseXChg* newer, const tBaseXChg* older) const
{
    return equalsIgnoringCase(newer->Key(), older->Key()) || placeOf(newer) > placeOf(older);
}

bool tXChgArray::FindBest(Workspace& workspace, const Rules& candidates, int start,
                          tTknString& line) const
{
    if (candidates.size() == 1)
        return candidates.front()->Apply(workspace, start, line);

    tBaseXChg* best = nullptr;
    int bestCount = 0;
    for (tBaseXChg* rule : candidates) {
        const int count = rule->Try(workspace, start, line);
        if (count > bestCount || (best && count == bestCount && winsTie(rule, best))) {
            best = rule;
            bestCount = count;
        }
    }
    return best && best->Apply(workspace, start, line);
}

} // namespace precomp
