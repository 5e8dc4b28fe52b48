// Turns tokens back into text.

#pragma once

#include "lib_base/text/ascii.h"
#include "precomp/token.h"

#include <string>

namespace precomp {

// Appends each token's spacing and text to a string. Where a rule dropped the blank between two
// tokens that would now read as one, the blank is put back.
class TokenJoiner {
public:
    explicit TokenJoiner(std::string& text) : text_(text) {}

    void append(const tSpcString& token)
    {
        if (!token.spacing.IsEmpty())
            text_ += token.spacing.view();

        // An empty token hands its claim to a blank on to the next one.
        apart_ |= token.stoodApart;
        if (token.IsEmpty())
            return;
        if (std::exchange(apart_, false) && !text_.empty() && fuse(text_.back(), *token.c_str()))
            text_ += ' ';
        text_ += token.view();
    }

    // One blank on each side, whatever the token's spacing.
    void appendBetweenBlanks(const tSpcString& token)
    {
        text_.append(" ").append(token.view()).append(" ");
    }

private:
    static bool isNameCharacter(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; }

    static bool fuse(char left, char right)
    {
        return (isNameCharacter(left) && isNameCharacter(right)) ||
               (left == right && (left == '+' || left == '-'));
    }

    std::string& text_;
    bool apart_ = false;
};

} // namespace precomp
