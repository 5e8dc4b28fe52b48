// A bound on what the rules may do to one source line. The limit on passes stops neither a rule
// that doubles its statement nor one that keeps splitting off new statements; this does, within
// seconds and a bounded amount of memory.

#pragma once

#include "precomp/source_line.h"

#include <cstdint>

namespace precomp {

// Thrown when the allowance is used up.
struct RunawayExpansion {};

// Writing a token costs its size in bytes, and looking at one costs 1.
class Allowance {
public:
    void renewFor(const tTknString& line)
    {
        int64_t tokenCount = line.tokens.Count();
        for (const tTknString* statement : line.statements)
            tokenCount += statement->tokens.Count();
        left_ = kForAnyLine + kPerToken * tokenCount;
    }

    void payForWriting(const tSpcString& token) { payForWriting(token, token.spacing); }
    void payForWriting(const tString& text, const tString& spacing)
    {
        spend(int64_t{sizeof(tSpcString)} + text.Length() + spacing.Length());
    }

    void payForScanning(int tokenCount) { spend(tokenCount); }

private:
    // About a million new tokens, and some twenty rewrites of every token that the line came with.
    static constexpr int64_t kForAnyLine = 64 * 1024 * 1024;
    static constexpr int64_t kPerToken = 1024;

    void spend(int64_t amount)
    {
        left_ -= amount;
        if (left_ < 0)
            throw RunawayExpansion();
    }

    int64_t left_ = 0;
};

} // namespace precomp
