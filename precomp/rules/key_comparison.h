// How a rule compares its key, and every literal word of its pattern, with a word of a statement.

#pragma once

#include "lib_base/text/ascii.h"

#include <algorithm>
#include <string_view>

namespace precomp {

struct KeyComparison {
    // An abbreviation has at least this many characters.
    static constexpr size_t kShortestAbbreviation = 4;

    bool abbreviation = false;
    bool caseSensitive = false;

    bool operator==(const KeyComparison&) const = default;

    // Abbreviating rules ignore case by clearing one bit. That also makes "[" equal "{", and lets
    // a blank end the word. Sources may rely on it.
    static constexpr char fold(char c) { return static_cast<char>(c & ~('a' ^ 'A')); }

    bool matches(std::string_view key, std::string_view word) const
    {
        if (abbreviation)
            return abbreviates(key, word);
        return caseSensitive ? key == word : equalsIgnoringCase(key, word);
    }

    // The order of a rule table, which knows nothing of abbreviation.
    std::weak_ordering order(std::string_view key, std::string_view word) const
    {
        const auto rank = [this](char c) -> unsigned char {
            return caseSensitive ? c : asciiLower(c);
        };
        return std::lexicographical_compare_three_way(
            key.begin(), key.end(), word.begin(), word.end(),
            [&](char a, char b) { return rank(a) <=> rank(b); });
    }

private:
    bool abbreviates(std::string_view key, std::string_view word) const
    {
        const auto at = [this](std::string_view text, size_t index) {
            const char c = index < text.size() ? text[index] : '\0';
            return caseSensitive ? c : fold(c);
        };
        for (size_t i = 0; i < std::max(kShortestAbbreviation, word.size()); ++i) {
            if (at(key, i) != at(word, i))
                return false;
            if (at(key, i) == '\0')
                break;
        }
        return true;
    }
};

inline constexpr KeyComparison kExactKey{.abbreviation = false, .caseSensitive = true};

} // namespace precomp
