// Finds the rules whose key matches a word, each rule judging by its own flags.
//
// Every token of every statement is looked up, again after each rewrite, and nearly all in vain.
// Tables of first and of last characters against lengths turn most of them away before any
// hashing: a run's variables often share a key's first character and length, seldom its last one
// as well.

#pragma once

#include "precomp/rules/rule.h"

#include <array>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace precomp {

using Rules = std::vector<tBaseXChg*>;

// The index owns no rule.
class RuleIndex {
public:
    void Add(tBaseXChg& rule);
    // The same, and returns what FindRangeExact would have found for the rule's key just before.
    Rules AddBesideNamesakes(tBaseXChg& rule);
    // Returns how many rules had been added before that one, which must be in the index.
    size_t Remove(const tBaseXChg& rule);

    // A quick test that may err on the side of yes.
    bool MayMatch(const tString& word) const
    {
        const Lengths length = lengthBit(word.Length());
        return lengths_[initialOf(word)] & length &&
               (finalLengths_[finalOf(word)] | abbreviatedLengths_) & length;
    }

    // The rules whose key matches `word`. Rules with equal keys come oldest first.
    Rules FindRange(const tString& word) const;
    // The same into `rules`, whose room is kept: a run looks up most of its words.
    void FindRange(const tString& word, Rules& rules) const;
    // The same without those that `word` only abbreviates.
    Rules FindRangeExact(const tString& word) const;

private:
    static constexpr uint32_t kEndOfChain = UINT32_MAX;

    // The rules in their order of arrival, so that an entry's place is its age. The entries of a
    // bucket are chained oldest first.
    struct Entry {
        tBaseXChg* rule;
        uint32_t next = kEndOfChain;
    };
    struct Bucket {
        uint64_t hash = 0;
        uint32_t first = kEndOfChain;
        uint32_t last = kEndOfChain;
        bool used = false; // stays so when its chain empties
    };
    using Lengths = uint64_t;

    // Adds the rule's entry, and returns the first entry of its bucket.
    uint32_t file(tBaseXChg& rule);
    // The first entry of the bucket, if there is one. The index must not be empty.
    uint32_t chainOf(uint64_t hash) const;
    // The bucket that holds `hash`, or the free one where it goes. There must be a free one.
    size_t slotOf(uint64_t hash) const;
    Bucket& claim(uint64_t hash);
    void grow();

    static unsigned char initialOf(const tString& word)
    {
        return KeyComparison::fold(*word.c_str());
    }

    static unsigned char finalOf(const tString& word)
    {
        const int length = word.Length();
        return KeyComparison::fold(length > 0 ? word.c_str()[length - 1] : '\0');
    }

    static Lengths lengthBit(size_t length)
    {
        return Lengths{1} << std::min(length, sizeof(Lengths) * CHAR_BIT - 1);
    }

    // For each first character, the lengths that a matching word may have.
    std::array<Lengths, UCHAR_MAX + 1> lengths_{};
    // The same for last characters. An abbreviation may end in any character, so the lengths that
    // abbreviating keys allow hold for all of them.
    std::array<Lengths, UCHAR_MAX + 1> finalLengths_{};
    Lengths abbreviatedLengths_ = 0;
    std::vector<Entry> entries_;
    // Open addressing in a power of two of buckets, at most half of them used. A run's headers
    // bring thousands of keys, and a map would allocate and free a node and a vector for each.
    std::vector<Bucket> buckets_;
    size_t bucketsUsed_ = 0;
    // Without such a rule no word has a second bucket to look in, as in a table of #defines.
    bool hasAbbreviations_ = false;
};

} // namespace precomp
