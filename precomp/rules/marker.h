// Both sides of a rule are trees of markers. The elements of a side form a chain, and an optional
// clause is a chain of its own that hangs on the element written before its "[":
//
//     SET <x> [TO <y>] [ADDITIVE] NOW         SET -- <x> -- NOW
//                                                     |-- TO -- <y>
//                                                     '-- ADDITIVE
//
// This is the base of all markers, and itself the regular match marker <x>, which takes one
// expression. The other kinds are in match_markers.h and result_markers.h.

#pragma once

#include "precomp/rules/key_comparison.h"
#include "precomp/source_line.h"

#include <cstdint>
#include <memory>
#include <vector>

class TMemoryStream;

namespace precomp {

class tMatchMarker;

// A marker's clauses, and a result marker's sources, are rarely more than this.
inline constexpr int kShortMarkerList = 8;

} // namespace precomp

// Every rule has arrays of markers, built and freed with it, and most are short.
template <>
struct ArrayStorage<precomp::tMatchMarker>
    : PooledArrayStorage<precomp::kShortMarkerList * sizeof(void*)> {
};

namespace precomp {

class Allowance;
class AYaccClass;
class Replacement;

// Markers that a marker refers to, such as a result marker's sources. Most markers have none and
// few more than two, and every run makes and frees thousands of markers, so the list is bare: an
// array object would add a table pointer to each marker, and calls to each tear-down. Most lists
// that are not empty hold one marker, which the list keeps in place.
class MarkerList {
public:
    MarkerList() = default;
    MarkerList(const MarkerList&) = delete;
    MarkerList& operator=(const MarkerList&) = delete;
    ~MarkerList()
    {
        if (capacity_ > 1)
            freeRoom();
    }

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    tMatchMarker* const* begin() const { return items_; }
    tMatchMarker* const* end() const { return items_ + count_; }
    // An empty list is the assertion.
    tMatchMarker* First() const
    {
        if (IsEmpty())
            failAssertion();
        return items_[0];
    }

    // A failed allocation is the assertion, and changes nothing.
    void Add(tMatchMarker* marker)
    {
        if (capacity_ == 0) {
            single_ = marker;
            items_ = &single_;
            count_ = capacity_ = 1;
        } else {
            addToRoom(marker);
        }
    }

private:
    void addToRoom(tMatchMarker* marker);
    void freeRoom();

    tMatchMarker** items_ = nullptr; // the single one, or room of their own
    tMatchMarker* single_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

// The clauses that hang on a marker, which it owns.
class ClauseList : public MarkerList {
public:
    ClauseList() = default;
    ~ClauseList()
    {
        if (!IsEmpty())
            deleteAll();
    }

    // Returns the clause, which the list now owns. A failed allocation is the assertion, and the
    // clause stays with the caller.
    tMatchMarker* Add(std::unique_ptr<tMatchMarker>&& clause)
    {
        MarkerList::Add(clause.get());
        return clause.release();
    }

private:
    void deleteAll();
};

// The numbers are stored in the precompiled-header stream.
enum class MarkerKind : uint8_t {
    None = 0,
    Word = 1,             // SET
    Regular = 2,          // <x>
    Extended = 3,         // <(x)>
    List = 4,             // <x,...>
    Restricted = 5,       // <x: ON, OFF>
    Wild = 6,             // <*x*>
    Placeholder = 7,      // has no written form
    ResultWord = 8,       // Set
    Result = 9,           // <x>
    Blockify = 10,        // <{x}>
    Logify = 11,          // <.x.>
    DumbStringify = 12,   // #<x>
    NormalStringify = 13, // <"x">
    SmartStringify = 14,  // <(x)>
};

// What a marker took, in one repetition of its clause.
struct tMatchInfo {
    int start = -1; // token indexes, both inclusive
    int end = -1;
    bool macro = false;        // it began with "&"
    bool macroWithDot = false; // it was "&name."
};

// One try of one rule on one statement.
struct MatchContext {
    tTknString& line;
    AYaccClass& checker;
    Allowance& allowance;
    KeyComparison words;
};

class tMatchMarker {
public:
    // `written` is the literal word or the marker's name, with its spacing and place.
    explicit tMatchMarker(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::Regular, std::move(written))
    {
    }
    virtual ~tMatchMarker();

    // Markers take their room from pools (rule_cells.h), one for each size of marker. The size
    // that a delete passes is that of the marker's own class.
    static void* operator new(size_t size);
    static void operator delete(void* cell, size_t size);

    MarkerKind Kind() const { return kind_; }
    bool IsLiteral() const { return kind_ == MarkerKind::Word || kind_ == MarkerKind::ResultWord; }
    bool IsList() const { return kind_ == MarkerKind::List; }

    // Whether the marker could begin at the cursor, which is where an expression before it stops.
    virtual bool CanStart(MatchContext&) { return false; }
    // Tries the marker at the cursor and leaves the cursor on the last token taken. `parent` is
    // the marker that the clause being matched hangs on, if any.
    virtual bool Match(MatchContext& context, tMatchMarker* parent);
    void MarkTried() { tried_ = true; }
    // Files the current match of each marker of this chain as one more repetition.
    void RecordRepetition();
    // Forgets the current match along this chain, and unless `chainOnly` in its clauses too.
    void Reset(bool chainOnly);
    // Forgets everything, repetitions included, in the whole tree from here on.
    void Clear();

    virtual bool HasMatch() const;
    // How often the marker's clause was repeated.
    virtual int MatchCount() const { return static_cast<int>(repetitions_.size()); }
    bool IsMacro() const { return match_.macro; }

    // Appends what the marker stands for in repetition `index`. False abandons the clause.
    virtual bool Emit(Replacement& output, int index);
    // Counts one more emission of the clause that this marker heads; returns the number before.
    int CountEmission() { return emissions_++; }
    // Offers a marker of the pattern to a marker of the result.
    virtual void Link(tMatchMarker&) {}
    // For a clause that begins with a literal word, finds the marker that answers for it.
    void LinkClauseHead();

    // The marker alone, much as it was written.
    virtual void Print(tString& text) const;
    // The whole tree from here on. ReadMarkerTree reads it back.
    void Save(TMemoryStream& stream) const;
    // The counterpart of Save, once the kind of this marker has been read.
    void Load(TMemoryStream& stream, int nesting);

    // The literal word or the marker's name, with the spacing it had in the rule.
    tSpcString token;
    std::unique_ptr<tMatchMarker> next;
    // The first marker of each clause that hangs here.
    ClauseList children;
    bool optionalHead = false;
    // Pattern only: succeeds without a token when what follows can start at once.
    bool mayBeEmpty = false;
    // Result only: a blank stood before the element, or before a bracket next to it.
    bool blankBefore = false;

protected:
    // Every run makes thousands of markers, most from a token read for them alone, whose texts
    // move in without a change of their counts.
    tMatchMarker(MarkerKind kind, tSpcString&& written)
        : token(static_cast<tString&&>(written), written.type, std::move(written.spacing)),
          kind_(kind)
    {
        token.stoodApart = written.stoodApart;
        token.offset = written.offset;
    }

    // Takes one expression, or a list of them for a list marker.
    bool matchExpression(MatchContext& context, tMatchMarker* parent);
    // Makes repetition `index`, if there is one, the current match.
    void recall(int index);
    virtual void emitRange(Replacement& output) const;
    virtual void saveWords(TMemoryStream&) const {}
    virtual void loadWords(TMemoryStream&) {}

    tMatchInfo match_;
    const tMatchMarker* linkedMarker_ = nullptr;

private:
    void forgetMatch();

    std::vector<tMatchInfo> repetitions_;
    int emissions_ = 0;
    bool tried_ = false;
    MarkerKind kind_;
};

// A new marker of that kind; null for None and for a number that is no kind.
std::unique_ptr<tMatchMarker> makeMarker(MarkerKind kind);
std::unique_ptr<tMatchMarker> makeMarker(MarkerKind kind, const tSpcString& token);
// The same with the texts of `token`, which is left empty.
std::unique_ptr<tMatchMarker> makeMarker(MarkerKind kind, tSpcString&& token);

// Writes a tree that may be null, and reads one back. `nesting` counts the clauses around it; more
// than a rule may have is an assertion.
void writeMarkerTree(TMemoryStream& stream, const tMatchMarker* tree);
std::unique_ptr<tMatchMarker> ReadMarkerTree(TMemoryStream& stream, int nesting = 0);

// Visits every marker of a tree in written order. Chains may be very long, but clauses do not
// nest deeply, so here and elsewhere chains are walked in a loop and only clauses recurse.
template <typename Visit>
void forEachMarker(tMatchMarker* chain, const Visit& visit)
{
    for (; chain; chain = chain->next.get()) {
        visit(*chain);
        for (tMatchMarker* clause : chain->children)
            forEachMarker(clause, visit);
    }
}

} // namespace precomp
