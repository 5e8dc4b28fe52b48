// The control structures, or the functions, that are open at the statement being written.

#pragma once

#include "precomp/diagnostics.h"
#include "precomp/source_line.h"

#include <optional>
#include <vector>

namespace precomp {

// What is remembered of the statement that opened a block.
struct tBlockCmd {
    TokenType opener;
    int line;
    int statementCount = 0; // of a function: its executable statements so far
};

// The checks return what is wrong with the statement, if anything.
class tPrgStack {
public:
    using Verdict = std::optional<Diagnostic>;

    bool IsEmpty() const { return blocks_.empty(); }
    size_t Depth() const { return blocks_.size(); }
    tBlockCmd& Top() { return blocks_.back(); }
    void Clear() { blocks_.clear(); }

    void Push(const tTknString& statement);
    // For a statement that closes a block. With no block open it passes.
    [[nodiscard]] Verdict PopAndCheck(const tTknString& statement);
    // For EXIT, LOOP, ELSE and ELSEIF.
    [[nodiscard]] Verdict CheckInner(const tTknString& statement) const;
    // Whether the statement may close or divide a block that `opener` began.
    [[nodiscard]] static Verdict CheckClose(TokenType opener, const tTknString& statement);

private:
    Verdict checkJump(Diagnostic withoutLoop, Diagnostic inSequence) const;

    std::vector<tBlockCmd> blocks_;
};

} // namespace precomp
