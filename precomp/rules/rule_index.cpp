// A rule is filed under the hash of its whole key, or, when the key may be abbreviated, of the
// beginning that all its abbreviations share. A lookup reads both of the word's buckets.

#include "precomp/rules/rule_index.h"

namespace precomp {
namespace {

// What an abbreviation has in common with its key. A blank ends the comparison, and so the stem.
std::string_view stemOf(std::string_view word)
{
    word = word.substr(0, KeyComparison::kShortestAbbreviation);
    return word.substr(0, word.find(' '));
}

uint64_t foldedHash(std::string_view text)
{
    constexpr uint64_t kMultiplier = 0x100000001b3;
    uint64_t hash = 0;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(KeyComparison::fold(c))) * kMultiplier;
    return hash;
}

uint64_t bucketOf(const tBaseXChg& rule)
{
    return foldedHash(rule.Comparison().abbreviation ? stemOf(rule.Key()) : rule.Key().view());
}

} // namespace

void RuleIndex::Add(tBaseXChg& rule)
{
    buckets_[bucketOf(rule)].push_back({&rule, arrivals_++});

    const tString& key = rule.Key();
    const Lengths stemOrLonger = ~(lengthBit(stemOf(key).size()) - 1);
    lengths_[initialOf(key)] |=
        rule.Comparison().abbreviation ? stemOrLonger : lengthBit(key.Length());
}

size_t RuleIndex::Remove(const tBaseXChg& rule)
{
    std::vector<Entry>& bucket = buckets_.at(bucketOf(rule));
    const auto entry = std::ranges::find(bucket, &rule, &Entry::rule);
    const size_t age = entry->age;
    bucket.erase(entry);
    return age;
}

std::span<const RuleIndex::Entry> RuleIndex::bucket(uint64_t hash) const
{
    const auto found = buckets_.find(hash);
    return found == buckets_.end() ? std::span<const Entry>() : found->second;
}

Rules RuleIndex::FindRange(const tString& word) const
{
    const uint64_t wholeHash = foldedHash(word);
    const uint64_t stemHash = foldedHash(stemOf(word));
    const std::span<const Entry> whole = bucket(wholeHash);
    const std::span<const Entry> stem =
        stemHash == wholeHash ? std::span<const Entry>() : bucket(stemHash);

    // Both buckets are oldest first, and so the rules are taken from them in turn by age.
    Rules rules;
    rules.reserve(whole.size() + stem.size());
    auto fromWhole = whole.begin();
    auto fromStem = stem.begin();
    while (fromWhole != whole.end() || fromStem != stem.end()) {
        const bool wholeIsOlder =
            fromStem == stem.end() || (fromWhole != whole.end() && fromWhole->age < fromStem->age);
        const Entry& entry = *(wholeIsOlder ? fromWhole++ : fromStem++);
        if (entry.rule->KeyMatches(word))
            rules.push_back(entry.rule);
    }
    return rules;
}

Rules RuleIndex::FindRangeExact(const tString& word) const
{
    Rules rules = FindRange(word);
    std::erase_if(rules, [&](const tBaseXChg* rule) {
        return rule->Comparison().order(rule->Key(), word) != 0;
    });
    return rules;
}

} // namespace precomp
