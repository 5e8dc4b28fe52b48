// A sorted list of words that get a token of their own after the DFA has accepted them as names.

#pragma once

#include "parser/image.h"
#include "parser/lexeme.h"

class SSLexKeywordTable {
public:
    // Takes its image off the front of `rest`. Throws SSDamagedImage.
    explicit SSLexKeywordTable(SSByteSpan& rest);

    // Gives a keyword its token and parser token. Every case-insensitive entry that the search
    // passes turns the lexeme's text to lower case, whether or not it matches.
    void lookup(SSLexLexeme& lexeme, ConsumerType type) const;

private:
    struct Entry {
        uint32_t token;
        uint8_t ignoresCase;
        uint32_t narrowTextAt;
        uint32_t reserved[3];
        uint32_t parserToken;
        uint32_t wideTextAt;
        uint32_t moreReserved[6];
    };

    template <typename Unit>
    void search(SSLexLexeme& lexeme, uint32_t Entry::*textAt) const;

    SSImage image_;
    std::span<const Entry> entries_;
};
