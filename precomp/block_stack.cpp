/*
 * Matches statements that close, divide or jump out of blocks against a stack of the blocks still
 * open. Push records the first token's type, and a closing statement takes the top entry off
 * before CheckClose compares the two through a table of closers. Dividers use the same table but
 * leave the stack alone, while EXIT and LOOP search it from the innermost block outwards.
 */
#include "precomp/block_stack.h"

#include <algorithm>

namespace precomp {
namespace {

constexpr TokenType kAnyWord = TokenType::None;

struct Closer {
    TokenType first;
    TokenType second;
    TokenType opener;
    Diagnostic otherwise;
    // Empty in rows with a single valid opener, and an empty optional equals no token type.
    std::optional<TokenType> otherOpener = {};
};

// The first row that a statement begins like decides. A plain END has no row, and closes anything.
// DO stands for DO CASE, since the standard header turns DO WHILE into WHILE.
using enum Production;
constexpr Closer kClosers[] = {
    {Else, kAnyWord, If, Diagnostic::ElseWithoutIf},
    {ElseIf, kAnyWord, If, Diagnostic::ElseIfWithoutIf},
    {EndIf, kAnyWord, If, Diagnostic::EndIfWithoutIf},
    {EndDo, kAnyWord, While, Diagnostic::EndDoWithoutWhile},
    {Next, kAnyWord, For, Diagnostic::NextWithoutFor},
    {EndCase, kAnyWord, Do, Diagnostic::EndCaseWithoutCase},
    {EndTry, kAnyWord, Try, Diagnostic::EndTryWithoutTry},
    {End, Case, Do, Diagnostic::EndCaseWithoutCase},
    {End, Sequence, Begin, Diagnostic::EndSequenceWithoutBegin, Try},
};

} // namespace

void tPrgStack::Push(const tTknString& statement)
{
    blocks_.push_back({statement.TokenAt(0).type, statement.number});
}

tPrgStack::Verdict tPrgStack::PopAndCheck(const tTknString& statement)
{
    if (IsEmpty())
        return {};
    const TokenType opener = Top().opener;
    // Popped even on a mismatch: ENDIF inside FOR removes the FOR and returns EndIfWithoutIf, so
    // later closers meet the enclosing block.
    blocks_.pop_back();
    return CheckClose(opener, statement);
}

tPrgStack::Verdict tPrgStack::CheckInner(const tTknString& statement) const
{
    switch (statement.TokenAt(0).type) {
    case Exit: return checkJump(Diagnostic::ExitWithoutLoop, Diagnostic::ExitInSequence);
    case Loop: return checkJump(Diagnostic::LoopWithoutLoop, Diagnostic::LoopInSequence);
    // With nothing open, None matches no row's opener, so a stray ELSE gives ElseWithoutIf.
    default: return CheckClose(IsEmpty() ? None : blocks_.back().opener, statement);
    }
}

tPrgStack::Verdict tPrgStack::checkJump(Diagnostic withoutLoop, Diagnostic inSequence) const
{
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        if (block->opener == While || block->opener == For)
            return {};
        // The nearest loop or BEGIN decides, and other blocks are skipped: WHILE, BEGIN, IF, EXIT
        // gives ExitInSequence, but BEGIN, WHILE, EXIT passes.
        if (block->opener == Begin)
            return inSequence;
    }
    return withoutLoop;
}

tPrgStack::Verdict tPrgStack::CheckClose(TokenType opener, const tTknString& statement)
{
    const TokenType first = statement.TokenAt(0).type;
    const TokenType second = statement.TokenAt(1).type;
    // Must precede the search, where the EndTry row accepts any second word and would pass this.
    if (opener == Try && first == EndTry && second == Case)
        return Diagnostic::EndCaseWithoutCase;

    const auto* closer = std::ranges::find_if(kClosers, [&](const Closer& row) {
        return row.first == first && (row.second == kAnyWord || row.second == second);
    });
    if (closer == std::end(kClosers) || opener == closer->opener || opener == closer->otherOpener)
        return {};
    return closer->otherwise;
}

} // namespace precomp
