// A source repeats a few words endlessly, and a text block costs far more than a word. This cache
// lets equal words share one block. It is direct-mapped: a word that lands on a taken slot
// replaces the one there, so the cache never grows and a lookup is one comparison.

#pragma once

#include "lib_base/stringz.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace precomp {

class TextCache {
public:
    // A string equal to `text`, good until the next call. Every token read asks for one, and a
    // call of its own cost more than the lookup.
    [[gnu::always_inline]] const tString& share(std::string_view text)
    {
        // A word of one character is the commonest, and a single blank the commonest spacing:
        // each has a place of its own, found without a hash or a comparison.
        if (text.size() == 1) {
            tString& single = singles_[static_cast<unsigned char>(text.front())];
            if (single.IsEmpty())
                single = tString(text);
            return single;
        }
        tString& slot = slots_[hash(text)];
        if (!equal(slot.view(), text))
            slot = tString(text);
        return slot;
    }

private:
    static constexpr int kSlotBits = 14;
    static constexpr size_t kSlots = size_t{1} << kSlotBits;

    // A word takes one or two wide loads, which may overlap, where a step per character cost
    // several instructions a character.
    static size_t hash(std::string_view text)
    {
        const char* bytes = text.data();
        const size_t size = text.size();
        uint64_t hash = size;
        if (size >= sizeof(uint64_t)) {
            for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t))
                hash = mix(hash, load<uint64_t>(bytes + at));
            hash = mix(hash, load<uint64_t>(bytes + size - sizeof(uint64_t)));
        } else if (size >= sizeof(uint32_t)) {
            const uint64_t last = load<uint32_t>(bytes + size - sizeof(uint32_t));
            hash = mix(hash, load<uint32_t>(bytes) | last << 32);
        } else if (size > 0) {
            const auto byte = [&](size_t at) {
                return uint64_t{static_cast<unsigned char>(bytes[at])};
            };
            hash = mix(hash, byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16);
        }
        return hash >> (64 - kSlotBits);
    }

    // A word compares in the same wide loads as it hashes, where a call of memcmp cost more than
    // the comparison of a short word itself.
    static bool equal(std::string_view cached, std::string_view text)
    {
        const size_t size = text.size();
        if (cached.size() != size)
            return false;
        const char* a = cached.data();
        const char* b = text.data();
        if (size > 2 * sizeof(uint64_t))
            return std::memcmp(a, b, size) == 0;
        if (size >= sizeof(uint64_t))
            return sameWord<uint64_t>(a, b, 0) && sameWord<uint64_t>(a, b, size - sizeof(uint64_t));
        if (size >= sizeof(uint32_t))
            return sameWord<uint32_t>(a, b, 0) && sameWord<uint32_t>(a, b, size - sizeof(uint32_t));
        for (size_t at = 0; at < size; ++at)
            if (a[at] != b[at])
                return false;
        return true;
    }

    template <typename Word>
    static bool sameWord(const char* a, const char* b, size_t at)
    {
        return load<Word>(a + at) == load<Word>(b + at);
    }

    template <typename Word>
    static uint64_t load(const char* bytes)
    {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    // The low bits of a product depend on the low bits alone, so the slot comes from the highest
    // ones, the only ones that the whole of the last word reaches.
    static uint64_t mix(uint64_t hash, uint64_t word)
    {
        constexpr uint64_t kOddMultiplier = 0x9e3779b97f4a7c15;
        return (hash ^ word) * kOddMultiplier;
    }

    std::vector<tString> slots_{kSlots};
    std::vector<tString> singles_{size_t{UCHAR_MAX} + 1};
};

} // namespace precomp
