// The tokens that a rule's result produces, collected until they replace what the rule matched.

#pragma once

#include "precomp/rules/allowance.h"

#include <vector>

namespace precomp {

class Replacement {
public:
    explicit Replacement(Allowance& allowance) : allowance_(allowance) {}

    // Starts the result of a rule that matched `statement` from token `start` on, or as a command
    // when `start` is negative.
    void begin(tTknString& statement, int start);
    // Puts the result in the place of the matched tokens, which end before the statement's cursor.
    void finish();

    const tTknString& statement() const { return *statement_; }
    const TokenList& tokens() const { return output_; }

    // Each returns the new token. A word of the rule's own differs from a matched token in one
    // way: the first of them takes the spacing of the replaced text.
    tSpcString& append(const tSpcString& token);
    // A new token of that text, type and spacing, made in place: most tokens of a result are.
    tSpcString& append(const tString& text, TokenType type, tString spacing);
    tSpcString& appendLiteral(const tSpcString& word);
    tSpcString& appendText(std::string_view text = {});

    // Notes that a blank stood before whatever comes next.
    void keepApart() { apart_ = true; }

    // While a stringify marker emits a list, the list puts an empty token on each side of its
    // commas, for the marker to turn into quotes.
    void beginStringify();
    bool isStringifying() const { return stringifying_; }
    tSpcString& appendQuoteBoundary();
    const std::vector<tSpcString*>& endStringify();

private:
    // Takes up the blank that was noted before `token`.
    tSpcString& taken(tSpcString& token);

    Allowance& allowance_;
    // The thread's pool of tokens, found once for the file's results: each lookup of it is a call
    // into the dynamic linker.
    CellPoolOf<tSpcString>& tokenPool_ = CellPoolOf<tSpcString>::forThisThread();
    tTknString* statement_ = nullptr;
    int start_ = -1;
    TokenList output_;
    bool layoutTaken_ = false;
    bool apart_ = false;
    bool stringifying_ = false;
    std::vector<tSpcString*> quoteBoundaries_;
};

} // namespace precomp
