// Turns the tokens of one source line into one line of output.

#include "precomp/preprocessor.h"

#include "precomp/debug_calls.h"
#include "precomp/statement_text.h"

namespace precomp {
namespace {

struct WaitingStatement {
    std::unique_ptr<tTknString> statement;
    bool isLastOfGroup;
};

// The statements that `parent` has split off are due before any that were waiting already.
void takeStatements(tTknString& parent, std::vector<WaitingStatement>& waiting)
{
    for (bool isLast = true; !parent.statements.IsEmpty(); isLast = false)
        waiting.push_back({parent.statements.Remove(parent.statements.Count() - 1), isLast});
}

// What the list's Clear does, last token first, but with the count kept in a register: Clear
// stores it after each token, as a token's destructor might look at the list, which no token's
// does. The pool is looked up once for all the tokens.
void deleteTokens(TokenList& tokens)
{
    auto& pool = CellPoolOf<tSpcString>::forThisThread();
    for (tSpcString* const* at = tokens.end(); at != tokens.begin();)
        tSpcString::destroy(*--at, pool);
    tokens.tArray::Clear();
}

} // namespace

// Any statement may split off more, without end, so they wait on a stack and not in nested calls.
void QueltPreYaccClass::WriteStatement(int number, Rewriter& rewriter, std::string& output)
{
    tTknString* statement = &file_.lines.Line(number);
    rewriter.startLine(*statement);

    std::vector<WaitingStatement> waiting;
    for (WaitingStatement current{};; statement = current.statement.get()) {
        const size_t start = output.size();
        ExpandStatement(*statement, number, rewriter, output);

        // An empty statement keeps its ";", unless it is what a final ";" left behind.
        const bool hasSemicolon = output.size() > start
                                      ? output.ends_with(';')
                                      : current.isLastOfGroup && statement->statements.IsEmpty();
        deleteTokens(statement->tokens); // now, while they are in the processor's cache
        takeStatements(*statement, waiting);
        if (waiting.empty())
            break;
        if (!hasSemicolon)
            output += ';';
        current = std::move(waiting.back());
        waiting.pop_back();
    }
    output += '\n';
}

void QueltPreYaccClass::ExpandStatement(tTknString& statement, int number, Rewriter& rewriter,
                                        std::string& output)
{
    if (!rewriter.rewrite(statement))
        ReportError(Diagnostic::CircularRules, statement.number);
    spellStatement(statement, output);

    StructureCheck& structure = root().structure_;
    if (const auto complaint = structure.checkStatement(statement, Checker()))
        ReportError(complaint->code, complaint->line);
    if (structure.isInFunction())
        followDebugLine(statement, number);
}

// Diagnostics then name the line of the page or dialog that the code was made from.
void QueltPreYaccClass::followDebugLine(const tTknString& statement, int number)
{
    const tSpcString& name = statement.TokenAt(0);
    if (name.type == TokenType::Identifier && equalsIgnoringCase(name, kSynchronizeName) &&
        statement.TokenAt(1) == "(" && statement.TokenAt(3) == ")" && number < file_.lines.Count())
        file_.lines.Line(number + 1).number = statement.TokenAt(2).ToInt();
}

} // namespace precomp
