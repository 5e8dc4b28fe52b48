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
    // Held in place: nearly every directive collects a list, and the heap made it cost more than
    // its tokens. Empty, it holds no storage.
    TokenList tokens;
    std::unique_ptr<tMatchMarker> marker;
    // In a word list, the word that the next one follows. Null where a new entry begins.
    tSpcString* lastWord = nullptr;

    // Whether it owns nothing, as a new one does. A list has storage exactly when it has room, and
    // the three pointers test as one; `lastWord` owns nothing.
    bool empty() const { return !token && !tokens.begin() && !marker; }
};
// A member that is added must be weighed in empty(): one that it missed would never be freed.
static_assert(sizeof(Payload) == sizeof(Payload::token) + sizeof(Payload::tokens) +
                                     sizeof(Payload::marker) + sizeof(Payload::lastWord),
              "Payload has a member that empty() does not know");

class tQueltPreStackElement final : public SSYaccStackElement {
public:
    tQueltPreStackElement() : payload() {}

    // Most elements carry nothing. Destroying a payload inline made every element save and restore
    // the registers that freeing a token list needs; out of line, the empty ones pay a test.
    ~tQueltPreStackElement() override
    {
        if (!payload.empty()) [[unlikely]]
            dropPayload();
    }

    // Leaves the element as empty as a new one. One that the parser kept for reuse is cleared as
    // it is taken back: what the actions left in it waits until then, as nothing needs it sooner.
    void clear()
    {
        if (!payload.empty()) [[unlikely]]
            emptyPayload();
        payload.lastWord = nullptr;
    }

    union {
        Payload payload;
    };

private:
    [[gnu::noinline]] void dropPayload() { payload.~Payload(); }
    [[gnu::noinline]] void emptyPayload()
    {
        payload.token.reset();
        payload.tokens.Clear();
        payload.marker.reset();
    }
};

} // namespace precomp
