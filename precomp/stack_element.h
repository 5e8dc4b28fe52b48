// What the parser of the preprocessor grammar keeps for each symbol on its stack.

#pragma once

#include "parser/parser.h"
#include "precomp/rules/marker.h"

#include <memory>

namespace precomp {

// Only the symbols of a directive or of an SQL declaration carry anything: the tokens of a
// statement go straight to their line.
struct Payload {
    std::unique_ptr<tSpcString> token;
    std::unique_ptr<TokenList> tokens;
    std::unique_ptr<tMatchMarker> marker;
    // In a word list, the word that the next one follows. Null where a new entry begins.
    tSpcString* lastWord = nullptr;
};

class tQueltPreStackElement final : public SSYaccStackElement {
public:
    Payload payload;
};

} // namespace precomp
