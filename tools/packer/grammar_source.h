// The names that the rules of a grammar give their symbols, as in
//
//     directive : "_define" nameWord[kDefineName] tokenList[kDefineValue] { DefineWithValue }
//
// The code that acts on a rule finds its symbols by these names, so a rule may change its symbols
// without the code counting them again. A name stands at one place, counted from 0, in every rule
// that gives it, and the code may ask which rules give it rather than list them by hand.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

struct NamedSymbol {
    std::string name;
    uint32_t place;
};

struct SourceRule {
    uint32_t length = 0; // the symbols of its right side
    std::vector<NamedSymbol> names;
};

// The rules of a bison source in their order, which is bison's numbering from 1.
std::vector<SourceRule> readSourceRules(std::string_view source);

} // namespace packer
