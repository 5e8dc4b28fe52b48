// A rule is filed under the hash of its whole key, or, when the key may be abbreviated, of the
// beginning that all its abbreviations share. A lookup reads both of the word's buckets.

#include "precomp/rules/rule_index.h"

#include <algorithm>

namespace precomp {
namespace {

// What an abbreviation has in common with its key. A blank ends the comparison, and so the stem.
std::string_view stemOf(std::string_view word)
{
    word = word.substr(0, KeyComparison::kShortestAbbreviation);
    // A loop of four steps at most, where find would call the C library for every word looked up.
    return {word.begin(), std::ranges::find(word, ' ')};
}

// `hash` goes on from the text before, so that a word's hash continues its stem's.
uint64_t foldedHash(std::string_view text, uint64_t hash = 0)
{
    constexpr uint64_t kMultiplier = 0x100000001b3;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(KeyComparison::fold(c))) * kMultiplier;
    return hash;
}

bool judgesAlike(const tBaseXChg& a, const tBaseXChg& b)
{
    return a.Key().c_str() == b.Key().c_str() && a.Comparison() == b.Comparison();
}

uint64_t bucketOf(const tBaseXChg& rule)
{
    return foldedHash(rule.Comparison().abbreviation ? stemOf(rule.Key()) : rule.Key().view());
}

} // namespace

void RuleIndex::Add(tBaseXChg& rule)
{
    file(rule);
}

Rules RuleIndex::AddBesideNamesakes(tBaseXChg& rule)
{
    const tString& key = rule.Key();
    if (hasAbbreviations_ || rule.Comparison().abbreviation) {
        Rules namesakes = FindRangeExact(key);
        Add(rule);
        return namesakes;
    }
    // Otherwise the namesakes are in the rule's own bucket, which one hash finds for both: every
    // #define of a header looks for its namesakes.
    Rules namesakes;
    const auto age = static_cast<uint32_t>(entries_.size());
    for (uint32_t older = file(rule); older != age; older = entries_[older].next) {
        const tBaseXChg& namesake = *entries_[older].rule;
        if (namesake.KeyMatches(key) && namesake.Comparison().order(namesake.Key(), key) == 0)
            namesakes.push_back(entries_[older].rule);
    }
    return namesakes;
}

uint32_t RuleIndex::file(tBaseXChg& rule)
{
    const auto age = static_cast<uint32_t>(entries_.size());
    entries_.push_back({&rule});
    Bucket& bucket = claim(bucketOf(rule));
    (bucket.first == kEndOfChain ? bucket.first : entries_[bucket.last].next) = age;
    bucket.last = age;

    hasAbbreviations_ |= rule.Comparison().abbreviation;
    const tString& key = rule.Key();
    if (rule.Comparison().abbreviation) {
        const Lengths stemOrLonger = ~(lengthBit(stemOf(key).size()) - 1);
        lengths_[initialOf(key)] |= stemOrLonger;
        abbreviatedLengths_ |= stemOrLonger;
    } else {
        lengths_[initialOf(key)] |= lengthBit(key.Length());
        finalLengths_[finalOf(key)] |= lengthBit(key.Length());
    }
    return bucket.first;
}

size_t RuleIndex::Remove(const tBaseXChg& rule)
{
    Bucket& bucket = buckets_[slotOf(bucketOf(rule))];
    uint32_t previous = kEndOfChain;
    uint32_t* link = &bucket.first;
    while (entries_[*link].rule != &rule) {
        previous = *link;
        link = &entries_[*link].next;
    }
    const uint32_t age = *link;
    *link = entries_[age].next;
    if (bucket.last == age)
        bucket.last = previous;
    return age;
}

uint32_t RuleIndex::chainOf(uint64_t hash) const
{
    const Bucket& bucket = buckets_[slotOf(hash)];
    return bucket.used ? bucket.first : kEndOfChain;
}

size_t RuleIndex::slotOf(uint64_t hash) const
{
    // The well mixed bits of the hash are its high ones.
    const size_t mask = buckets_.size() - 1;
    for (size_t slot = (hash ^ (hash >> 32)) & mask;; slot = (slot + 1) & mask)
        if (!buckets_[slot].used || buckets_[slot].hash == hash)
            return slot;
}

RuleIndex::Bucket& RuleIndex::claim(uint64_t hash)
{
    if ((bucketsUsed_ + 1) * 2 > buckets_.size())
        grow();
    Bucket& bucket = buckets_[slotOf(hash)];
    if (!bucket.used) {
        bucket = {.hash = hash, .used = true};
        ++bucketsUsed_;
    }
    return bucket;
}

void RuleIndex::grow()
{
    constexpr size_t kFirstBuckets = 64;
    std::vector<Bucket> old =
        std::exchange(buckets_, std::vector<Bucket>(std::max(kFirstBuckets, 2 * buckets_.size())));
    for (const Bucket& bucket : old)
        if (bucket.used)
            buckets_[slotOf(bucket.hash)] = bucket;
}

Rules RuleIndex::FindRange(const tString& word) const
{
    Rules rules;
    FindRange(word, rules);
    return rules;
}

void RuleIndex::FindRange(const tString& word, Rules& rules) const
{
    rules.clear();
    // An empty index is common: no source but the main one has pending #defines.
    if (buckets_.empty())
        return;
    uint32_t fromWhole = kEndOfChain;
    uint32_t fromStem = kEndOfChain;
    if (hasAbbreviations_) {
        const size_t stemLength = stemOf(word).size();
        const uint64_t stemHash = foldedHash(word.view().substr(0, stemLength));
        const uint64_t wholeHash = foldedHash(word.view().substr(stemLength), stemHash);
        fromWhole = chainOf(wholeHash);
        fromStem = stemHash == wholeHash ? kEndOfChain : chainOf(stemHash);
    } else {
        fromWhole = chainOf(foldedHash(word.view()));
    }

    // Both chains are oldest first, and so the rules are taken from them in turn by age, which is
    // an entry's place. The end of a chain comes after every place.
    // The commands of a family, such as a hundred that begin with "@", share their key's text, and
    // what the comparison says of one of them holds for all that compare alike.
    const tBaseXChg* judged = nullptr;
    bool matches = false;
    while (fromWhole != kEndOfChain || fromStem != kEndOfChain) {
        uint32_t& older = fromWhole < fromStem ? fromWhole : fromStem;
        const Entry& entry = entries_[older];
        older = entry.next;
        if (!judged || !judgesAlike(*entry.rule, *judged)) {
            judged = entry.rule;
            matches = judged->KeyMatches(word);
        }
        if (matches)
            rules.push_back(entry.rule);
    }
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
