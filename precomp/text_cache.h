// A source repeats a few words endlessly, and a text block costs far more than a word. This cache
// lets equal words share one block. It is direct-mapped: a word that lands on a taken slot
// replaces the one there, so the cache never grows and a lookup is one comparison.

#pragma once

#include "lib_base/stringz.h"

#include <vector>

namespace precomp {

class TextCache {
public:
    // A string equal to `text`, good until the next call.
    const tString& share(std::string_view text)
    {
        tString& slot = slots_[hash(text) % kSlots];
        if (slot != text)
            slot = tString(text);
        return slot;
    }

private:
    static constexpr size_t kSlots = 4096;

    static size_t hash(std::string_view text)
    {
        constexpr size_t kMultiplier = 33;
        size_t hash = 0;
        for (const unsigned char c : text)
            hash = hash * kMultiplier + c;
        return hash;
    }

    std::vector<tString> slots_{kSlots};
};

} // namespace precomp
