// Turns tokens back into text.

#pragma once

#include "lib_base/text/ascii.h"
#include "precomp/token.h"

#include <cassert>
#include <cstring>
#include <span>
#include <string>

namespace precomp {

// Appends each token's spacing and text to a string. Where a rule dropped the blank between two
// tokens that would now read as one, the blank is put back.
//
// The string grows once, by as much as the tokens can take, and the characters go in through a
// pointer: appending piece by piece cost a test of the room and a call of memcpy for every token
// and every spacing. What was not used is cut off when the joiner goes. So only the tokens that
// it was given may be appended, each once; builds with assertions end the process where a write
// would go past the room.
class TokenJoiner {
public:
    TokenJoiner(std::string& text, std::span<tSpcString* const> tokens) : text_(text)
    {
        const size_t start = text.size();
        text.resize(start + roomFor(tokens));
        at_ = text.data() + start;
    }
    ~TokenJoiner() { text_.resize(size()); }
    TokenJoiner(const TokenJoiner&) = delete;
    TokenJoiner& operator=(const TokenJoiner&) = delete;

    // The length of the text so far.
    size_t size() const { return static_cast<size_t>(at_ - text_.data()); }

    void append(const tSpcString& token)
    {
        put(token.spacing);

        // An empty token hands its claim to a blank on to the next one.
        apart_ |= token.stoodApart;
        if (token.IsEmpty())
            return;
        if (std::exchange(apart_, false) && size() > 0 && fuse(at_[-1], *token.c_str()))
            put(' ');
        put(token);
    }

    // One blank on each side, whatever the token's spacing.
    void appendBetweenBlanks(const tSpcString& token)
    {
        put(' ');
        put(token);
        put(' ');
    }

private:
    // A token takes its spacing, its text and at most two blanks.
    static size_t roomFor(std::span<tSpcString* const> tokens)
    {
        size_t room = 0;
        for (const tSpcString* token : tokens)
            room += static_cast<size_t>(token->spacing.Length() + token->Length()) + 2;
        return room;
    }

    static bool isNameCharacter(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; }

    static bool fuse(char left, char right)
    {
        return (isNameCharacter(left) && isNameCharacter(right)) ||
               (left == right && (left == '+' || left == '-'));
    }

    void put(char character)
    {
        assert(fits(1) && "a joiner writes only into the room made for its tokens");
        *at_++ = character;
    }

    void put(const tString& piece)
    {
        const size_t size = static_cast<size_t>(piece.Length());
        if (size == 0)
            return;
        assert(fits(size) && "a joiner writes only into the room made for its tokens");
        copyShort(at_, piece.c_str(), size);
        at_ += size;
    }

    // The room ends where the string does until the joiner cuts it.
    bool fits(size_t size) const
    {
        return size <= static_cast<size_t>(text_.data() + text_.size() - at_);
    }

    // Nearly every word and spacing is a few bytes long, most often one. Copies of the first and
    // last bytes, which overlap where the text is shorter than two of them, move it without a call.
    static void copyShort(char* to, const char* from, size_t size)
    {
        if (size == 1) {
            to[0] = from[0];
        } else if (size < 4) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        } else if (size <= 8) {
            copyEnds<uint32_t>(to, from, size);
        } else if (size <= 16) {
            copyEnds<uint64_t>(to, from, size);
        } else {
            std::memcpy(to, from, size);
        }
    }

    template <typename Word>
    static void copyEnds(char* to, const char* from, size_t size)
    {
        Word head;
        Word tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + size - sizeof tail, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + size - sizeof tail, &tail, sizeof tail);
    }

    std::string& text_;
    char* at_;
    bool apart_ = false;
};

} // namespace precomp
