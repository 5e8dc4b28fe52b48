/*
 * Judges a statement first by its own tokens, then by where it stands. One whose brackets and
 * references pass either begins a function and goes on functions_, or is matched against
 * controlBlocks_: opening words push, closing words pop, and words such as ELSE are compared with
 * the open block. Other statements raise the counter of the newest function, which later shows
 * whether a LOCAL comes too late. Both stacks carry over from call to call, so statements must
 * come in source order.
 */
#include "precomp/structure_check.h"

#include "lib_base/text/ascii.h"
#include "precomp/checker.h"
#include "precomp/debug_calls.h"

namespace precomp {
namespace {

using enum Production;

// A database field cannot be passed by reference.
bool refersToField(const tTknString& statement, int at)
{
    const TokenType operand = statement.TokenAt(at + 1).type;
    // An alias counts only if something follows it: with the @ at index 3, the statement must
    // reach index 5.
    return at + 2 <= statement.LastIndex() &&
           (operand == FieldAlias ||
            (operand == Identifier && statement.TokenAt(at + 2).type == Arrow));
}

constexpr uint32_t numberOf(TokenType type)
{
    return static_cast<uint32_t>(type);
}

// The brackets are six neighbouring types, each opening one followed by its closing one, so most
// tokens are passed over after one comparison, where six took a sizeable part of every statement.
static_assert(numberOf(CloseParen) == numberOf(OpenParen) + 1 &&
              numberOf(OpenBracket) == numberOf(OpenParen) + 2 &&
              numberOf(CloseBracket) == numberOf(OpenParen) + 3 &&
              numberOf(OpenBrace) == numberOf(OpenParen) + 4 &&
              numberOf(CloseBrace) == numberOf(OpenParen) + 5);

int bracketStep(TokenType type)
{
    // The subtraction is unsigned, so a type below OpenParen wraps to a huge number and the one
    // comparison below rejects types on both sides of the range.
    const uint32_t fromFirst = numberOf(type) - numberOf(OpenParen);
    if (fromFirst > numberOf(CloseBrace) - numberOf(OpenParen))
        return 0;
    // Offsets 0, 2 and 4 open, while 1, 3 and 5 close.
    return fromFirst % 2 == 0 ? 1 : -1;
}

// Brackets are counted, not paired.
tPrgStack::Verdict checkTokens(const tTknString& statement)
{
    int depth = 0;
    int index = 0;
    for (const tSpcString* token : statement.tokens) {
        const TokenType type = token->type;
        depth += bracketStep(type);
        if (type == At && refersToField(statement, index))
            return Diagnostic::InvalidReference;
        ++index;
    }
    if (depth != 0)
        return Diagnostic::UnbalancedBrackets;
    return {};
}

bool beginsFunction(const tTknString& statement)
{
    const TokenType first = statement.TokenAt(0).type;
    const TokenType word = first == Static || first == Main ? statement.TokenAt(1).type : first;
    return word == Function || word == Procedure;
}

// IF(a, b, c) calls a function; IF (a) opens a block.
bool isFunctionCall(tTknString& statement, AYaccClass& checker)
{
    // The expression must take in the whole statement, so `end` is compared only after the check
    // has run.
    int end = statement.LastIndex();
    return statement.TokenAt(1).type == OpenParen && checker.CheckExpression(statement, 0, end) &&
           end == statement.LastIndex();
}

// Converted pages put these calls before their LOCALs too. They end up as #line markers.
bool isLineMarkerCall(const tSpcString& name)
{
    return equalsIgnoringCase(name, kIgnoreLineName) || equalsIgnoringCase(name, kSynchronizeName);
}

} // namespace

std::optional<Complaint> StructureCheck::checkStatement(tTknString& statement, AYaccClass& checker)
{
    if (statement.tokens.IsEmpty())
        return {};
    // A statement that fails here returns before either stack changes and is not counted.
    if (const Verdict verdict = checkTokens(statement))
        return Complaint{*verdict, statement.number};

    if (beginsFunction(statement)) {
        // The new function is pushed even if a block is still open, so the lines after it count as
        // its own.
        functions_.Push(statement);
        return checkAllClosed();
    }
    if (const Verdict verdict = checkPlace(statement, checker))
        return Complaint{*verdict, statement.number};
    return {};
}

std::optional<Complaint> StructureCheck::checkAllClosed()
{
    if (controlBlocks_.IsEmpty())
        return {};
    // The line is that of the innermost open block, not of the place where the lack was noticed.
    return Complaint{Diagnostic::UnclosedStructure, controlBlocks_.Top().line};
}

StructureCheck::Verdict StructureCheck::checkPlace(tTknString& statement, AYaccClass& checker)
{
    // The first complaint wins, and a rejected statement is not counted.
    const auto thenCount = [this](Verdict verdict) {
        return verdict ? verdict : countInFunction();
    };

    switch (statement.TokenAt(0).type) {
    case Try:
    case Begin:
    case Do:
    case While:
    case For:
    case If:
        if (isFunctionCall(statement, checker))
            return {};
        // The push comes before the function check, so a block opened outside a function still
        // finds its end.
        controlBlocks_.Push(statement);
        return countInFunction();

    case EndTry:
    case EndCase:
    case End:
    case EndDo:
    case Next:
    case EndIf: return thenCount(controlBlocks_.PopAndCheck(statement));

    case Exit:
    case Loop:
    case Else:
    case ElseIf: return thenCount(controlBlocks_.CheckInner(statement));

    case ObjNewClass:
    case ObjClassData:
    case ObjClassMethod:
    case ObjEndClass: return controlBlocks_.Depth() > 1 ? Diagnostic::OutsideFunction : Verdict();

    // LOCAL is not counted, so several may follow each other.
    case Local: return checkLocal();

    case Colon:
    case Static:
    case Main: return {};

    // Anything else may also stand between functions.
    default:
        if (!isInFunction() || isLineMarkerCall(statement.TokenAt(0)))
            return {};
        return countInFunction();
    }
}

StructureCheck::Verdict StructureCheck::checkLocal()
{
    if (!isInFunction())
        return Diagnostic::OutsideFunction;
    return functions_.Top().statementCount > 0 ? Diagnostic::LateLocal : Verdict();
}

StructureCheck::Verdict StructureCheck::countInFunction()
{
    if (!isInFunction())
        return Diagnostic::OutsideFunction;
    ++functions_.Top().statementCount;
    return {};
}

} // namespace precomp
