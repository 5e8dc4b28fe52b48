/*
 * Creates the markers of a rule, keeps the record of what each one matched and copies the matched
 * tokens into the output. makeMarker picks the class for a kind, and the size of that class picks
 * the memory cell. Matching leaves a range of token indexes in match_; RecordRepetition moves that
 * range to repetitions_, and Emit brings it back by index before writing it. Reset therefore has
 * to come between attempts, and Clear, which drops the repetitions too, before a marker starts
 * afresh.
 */
#include "precomp/rules/marker.h"

#include "precomp/rules/match_markers.h"
#include "precomp/rules/replacement.h"
#include "precomp/rules/result_markers.h"
#include "precomp/rules/rule_cells.h"

#include <algorithm>

namespace precomp {
namespace {

// What Print puts around a marker's name.
struct Notation {
    const char* before;
    const char* after;
};

// For a restricted marker this is just the opening: one named x gives "<x:", with neither its
// words nor a closing bracket. Kinds without a case, such as Word and Result, print the name and a
// blank.
Notation notationOf(MarkerKind kind)
{
    switch (kind) {
    case MarkerKind::Regular: return {"", ""};
    case MarkerKind::Extended: return {"<(", ")> "};
    case MarkerKind::List: return {"<", " ,...> "};
    case MarkerKind::Restricted: return {"<", ":"};
    case MarkerKind::Wild: return {"<*", "*> "};
    case MarkerKind::Blockify: return {"<{", "}>"};
    case MarkerKind::Logify: return {"<.", ".>"};
    case MarkerKind::DumbStringify: return {"#<", ">"};
    case MarkerKind::NormalStringify: return {"<\"", "\">"};
    case MarkerKind::SmartStringify: return {"<(", ")>"};
    default: return {"", " "};
    }
}

// Markers take cells of three sizes: the pattern's kinds add nothing to the base, the result's
// add their sources, and a restricted marker its words. Every call builds its headers' markers
// anew and writes each cell whole, and one size for all of them wrote a fifth more memory.
constexpr size_t kPatternCellSize = std::max({
    sizeof(tMatchMarker),
    sizeof(tMatchIdentifier),
    sizeof(tMatchMarkerExt),
    sizeof(tMatchMarkerList),
    sizeof(tMatchMarkerWild),
    sizeof(tMatchMarkerOpt),
});
constexpr size_t kResultCellSize = std::max({
    sizeof(tResultMarker),
    sizeof(tResultIdentifier),
    sizeof(tResultMarkerBlock),
    sizeof(tResultMarkerBool),
    sizeof(tResultMarkerDumbStr),
    sizeof(tResultMarkerRegStr),
    sizeof(tResultMarkerSmartStr),
});
// Takes in both other sizes, so a class that fails the first two tests of operator new is still
// covered, whichever class grows.
constexpr size_t kLargestCellSize =
    std::max({kPatternCellSize, kResultCellSize, sizeof(tMatchMarkerRestrict)});

} // namespace

void* tMatchMarker::operator new(size_t size)
{
    if (size <= kPatternCellSize)
        return RuleCells<kPatternCellSize>::take(size);
    if (size <= kResultCellSize)
        return RuleCells<kResultCellSize>::take(size);
    return RuleCells<kLargestCellSize>::take(size);
}

// Must test the same bounds in the same order as operator new, or a cell would go back to the
// store of another size. The size is that of the real class because markers are deleted through a
// virtual destructor.
void tMatchMarker::operator delete(void* cell, size_t size)
{
    if (size <= kPatternCellSize)
        return RuleCells<kPatternCellSize>::give(cell);
    if (size <= kResultCellSize)
        return RuleCells<kResultCellSize>::give(cell);
    RuleCells<kLargestCellSize>::give(cell);
}

void MarkerList::addToRoom(tMatchMarker* marker)
{
    if (count_ == capacity_) {
        const int capacity = grownCapacity(capacity_);
        const size_t bytes = capacity * sizeof(tMatchMarker*);
        // Up to a capacity of 1 there is no block to resize, as the one marker stands in single_.
        // It moves to slot 0 once the first block is there.
        tMatchMarker** const old = capacity_ > 1 ? items_ : nullptr;
        void* room = ArrayStorage<tMatchMarker>::resize(
            old, old ? capacity_ * sizeof(tMatchMarker*) : 0, bytes);
        if (!room)
            failAllocation(static_cast<long long>(bytes));
        items_ = static_cast<tMatchMarker**>(room);
        if (!old)
            items_[0] = single_;
        capacity_ = capacity;
    }
    items_[count_++] = marker;
}

// Frees the array of pointers, not the markers, and leaves the fields as they were. It is for
// lists that have outgrown single_.
void MarkerList::freeRoom()
{
    ArrayStorage<tMatchMarker>::release(items_, capacity_ * sizeof(tMatchMarker*));
}

void ClauseList::deleteAll()
{
    for (tMatchMarker* clause : *this)
        delete clause;
}

tMatchMarker::~tMatchMarker()
{
    // Unlinks one marker at a time: each is destroyed with its next already taken away, so a long
    // chain does not nest destructor calls.
    while (next)
        next = std::move(next->next);
}

bool tMatchMarker::Match(MatchContext& context, tMatchMarker* parent)
{
    return matchExpression(context, parent);
}

// Each marker of the chain gets an entry, even for an empty match, so that one index means the
// same repetition in all that are recorded together. Clauses under children are not visited.
void tMatchMarker::RecordRepetition()
{
    for (tMatchMarker* marker = this; marker; marker = marker->next.get()) {
        marker->repetitions_.push_back(std::exchange(marker->match_, {}));
        marker->tried_ = false;
    }
}

void tMatchMarker::Reset(bool chainOnly)
{
    if (!chainOnly)
        return forEachMarker(this, [](tMatchMarker& marker) { marker.forgetMatch(); });
    for (tMatchMarker* marker = this; marker; marker = marker->next.get())
        marker->forgetMatch();
}

void tMatchMarker::Clear()
{
    forEachMarker(this, [](tMatchMarker& marker) {
        marker.forgetMatch();
        marker.repetitions_.clear();
    });
}

// Leaves repetitions_ alone, so a new attempt does not lose the rounds already recorded.
void tMatchMarker::forgetMatch()
{
    match_ = {};
    emissions_ = 0;
    tried_ = false;
}

// RecordRepetition clears tried_, so the recorded rounds must count as well. A linked clause head
// answers for the marker it is linked to.
bool tMatchMarker::HasMatch() const
{
    return linkedMarker_ ? linkedMarker_->HasMatch() : tried_ || !repetitions_.empty();
}

// With no range nothing is written, which counts as failure only for the head of an optional
// clause.
bool tMatchMarker::Emit(Replacement& output, int index)
{
    recall(index);
    if (match_.start < 0)
        return !optionalHead;
    emitRange(output);
    return true;
}

// An index past the recorded rounds keeps match_ as it is, which is how a marker that never
// repeated emits its single match. The index must not be negative.
void tMatchMarker::recall(int index)
{
    if (index < std::ssize(repetitions_))
        match_ = repetitions_[index];
}

// The matched tokens lose their layout: "a + b" comes out as "a+b".
void tMatchMarker::emitRange(Replacement& output) const
{
    // Both ends belong to the range: 3 to 5 writes three tokens.
    for (int index = match_.start; index <= match_.end; ++index) {
        const bool isFirst = index == match_.start;
        const tSpcString& matched = output.statement().TokenAt(index);
        if (!isFirst && matched.HasBlankBefore())
            output.keepApart();
        // The first token takes the blanks that the rule has before the marker, the others none. A
        // match that begins with "&" gets none at all.
        const bool spacedByRule = isFirst && !match_.macro;
        output.append(matched, matched.type, spacedByRule ? token.spacing : tString());
    }
}

// In an optional clause such as FROM <x>, the word FROM is linked to x, so HasMatch on the head
// tells whether x matched. If the clause is all literals the link stays null and the head answers
// for itself. The chain must be complete before this is called.
void tMatchMarker::LinkClauseHead()
{
    if (!optionalHead || !IsLiteral())
        return;
    linkedMarker_ = next.get();
    while (linkedMarker_ && linkedMarker_->IsLiteral())
        linkedMarker_ = linkedMarker_->next.get();
}

void tMatchMarker::Print(tString& text) const
{
    const Notation notation = notationOf(kind_);
    text += notation.before;
    text += token;
    text += notation.after;
}

std::unique_ptr<tMatchMarker> makeMarker(MarkerKind kind)
{
    return makeMarker(kind, tSpcString());
}

std::unique_ptr<tMatchMarker> makeMarker(MarkerKind kind, const tSpcString& token)
{
    // A marker keeps the place of its word, which a copy of a token leaves behind.
    tSpcString copy(token);
    copy.offset = token.offset;
    return makeMarker(kind, std::move(copy));
}

// Gives null, with the token not moved from, for a kind that has no case. A new marker class needs
// a case here and a place in the size lists above.
std::unique_ptr<tMatchMarker> makeMarker(MarkerKind kind, tSpcString&& token)
{
    switch (kind) {
    case MarkerKind::Word: return std::make_unique<tMatchIdentifier>(std::move(token));
    case MarkerKind::Regular: return std::make_unique<tMatchMarker>(std::move(token));
    case MarkerKind::Extended: return std::make_unique<tMatchMarkerExt>(std::move(token));
    case MarkerKind::List: return std::make_unique<tMatchMarkerList>(std::move(token));
    case MarkerKind::Restricted: return std::make_unique<tMatchMarkerRestrict>(std::move(token));
    case MarkerKind::Wild: return std::make_unique<tMatchMarkerWild>(std::move(token));
    case MarkerKind::Placeholder: return std::make_unique<tMatchMarkerOpt>(std::move(token));
    case MarkerKind::ResultWord: return std::make_unique<tResultIdentifier>(std::move(token));
    case MarkerKind::Result: return std::make_unique<tResultMarker>(std::move(token));
    case MarkerKind::Blockify: return std::make_unique<tResultMarkerBlock>(std::move(token));
    case MarkerKind::Logify: return std::make_unique<tResultMarkerBool>(std::move(token));
    case MarkerKind::DumbStringify: return std::make_unique<tResultMarkerDumbStr>(std::move(token));
    case MarkerKind::NormalStringify:
        return std::make_unique<tResultMarkerRegStr>(std::move(token));
    case MarkerKind::SmartStringify:
        return std::make_unique<tResultMarkerSmartStr>(std::move(token));
    default: return nullptr;
    }
}

} // namespace precomp
