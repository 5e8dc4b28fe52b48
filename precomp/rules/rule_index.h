// Finds the rules whose key matches a word, each rule judging by its own flags.
//
// Every token of every statement is looked up, again after each rewrite, and nearly all in vain.
// A table of first characters and lengths turns most of them away before any hashing.

#pragma once

#include "precomp/rules/rule.h"

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace precomp {

using Rules = std::vector<tBaseXChg*>;

// The index owns no rule.
class RuleIndex {
public:
    void Add(tBaseXChg& rule);
    // Returns how many rules had been added before that one, which must be in the index.
    size_t Remove(const tBaseXChg& rule);

    // A quick test that may err on the side of yes.
    bool MayMatch(const tString& word) const
    {
        return lengths_[initialOf(word)] & lengthBit(word.Length());
    }

    // The rules whose key matches `word`. Rules with equal keys come oldest first.
    Rules FindRange(const tString& word) const;
    // The same without those that `word` only abbreviates.
    Rules FindRangeExact(const tString& word) const;

private:
    struct Entry {
        tBaseXChg* rule;
        size_t age; // the order of arrival
    };
    using Lengths = uint64_t;

    std::span<const Entry> bucket(uint64_t hash) const;

    static unsigned char initialOf(const tString& word)
    {
        return KeyComparison::fold(*word.c_str());
    }

    static Lengths lengthBit(size_t length)
    {
        return Lengths{1} << std::min(length, sizeof(Lengths) * CHAR_BIT - 1);
    }

    // For each first character, the lengths that a matching word may have.
    std::array<Lengths, UCHAR_MAX + 1> lengths_{};
    std::unordered_map<uint64_t, std::vector<Entry>> buckets_;
    size_t arrivals_ = 0;
};

} // namespace precomp
