// Applies the rules of a run to a statement until nothing changes.

#pragma once

#include "precomp/rules/rule_table.h"

namespace precomp {

struct RuleTables {
    tXChgArray defines;
    tXChgArray translates;
    tXChgArray commands;
};

class Rewriter {
public:
    // A statement may be rewritten one time less than this: the last pass finds nothing to do.
    static constexpr int kMaxPasses = 100;

    // With `bracketStrings`, x := [abc] means x := "abc".
    Rewriter(const RuleTables& tables, AYaccClass& checker, bool bracketStrings)
        : tables_(tables), workspace_{checker}, bracketStrings_(bracketStrings)
    {
    }

    // To be called for each source line before its statements are rewritten.
    void startLine(const tTknString& line) { workspace_.allowance.renewFor(line); }

    // False when the rules do not come to an end. Statements that the rules split off are put,
    // not yet rewritten, before the other further statements of `statement`.
    [[nodiscard]] bool rewrite(tTknString& statement);

private:
    bool rewriteOnce(tTknString& statement);
    bool applyDefineOrTranslate(tTknString& statement);
    bool applyCommand(tTknString& statement);
    bool applyBest(const tXChgArray& table, const tSpcString& word, int start,
                   tTknString& statement);

    const RuleTables& tables_;
    Rules candidates_;
    // Kept room, as for the candidates: many statements hold a ";".
    std::vector<int> separators_;
    Workspace workspace_;
    bool bracketStrings_;
};

} // namespace precomp
