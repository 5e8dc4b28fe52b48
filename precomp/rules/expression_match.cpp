// Where does an expression end? A scan over the tokens finds the furthest it could reach: a ";",
// a comma outside brackets, or a token at which the rest of the pattern can start. The language
// checker then cuts that range back to what really is one expression.

#include "precomp/checker.h"
#include "precomp/rules/allowance.h"
#include "precomp/rules/marker.h"

namespace precomp {
namespace {

bool followerCanStart(tMatchMarker& marker, MatchContext& context)
{
    for (tMatchMarker* clause : marker.children)
        if (clause->CanStart(context))
            return true;
    return marker.next && marker.next->CanStart(context);
}

// Brackets go by their text, so that a token made by a rule, such as "__execSql(", counts too.
bool opensBraceOrBracket(std::string_view token)
{
    return token.ends_with('{') || token.ends_with('[');
}

bool closesAnyBracket(std::string_view token)
{
    return token == ")" || token == "}" || token == "]";
}

// LEFT is a word of many commands, and also a function.
bool isCallOfLeft(const tTknString& line)
{
    return equalsIgnoringCase(line.CurrentToken(), "LEFT") &&
           line.NextToken().type == TokenType::OpenParen;
}

class ExpressionScan {
public:
    enum class Ending { Separator, Follower, Statement };

    struct Reach {
        Ending ending;
        int end;
    };

    ExpressionScan(tMatchMarker& marker, tMatchMarker* parent, MatchContext& context)
        : marker_(marker), parent_(parent), context_(context), line_(context.line)
    {
    }

    // A wild marker answers yes and moves the cursor to the last token, which lets an expression
    // before it reach that far.
    bool stopsHere()
    {
        return (parent_ && followerCanStart(*parent_, context_)) ||
               followerCanStart(marker_, context_);
    }

    Reach run()
    {
        const int start = line_.CurrentIndex();
        int index = start;
        for (; !line_.AtEnd(); line_.Advance()) {
            index = line_.CurrentIndex();
            const tSpcString& token = line_.CurrentToken();
            const bool isComma = token.type == TokenType::Comma;
            if (token.type == TokenType::Semicolon)
                return {Ending::Separator, index - 1};
            if (isCallOfLeft(line_) || (isComma && marker_.IsList()) || followBrackets(token))
                continue;
            if (isComma)
                return {Ending::Separator, index - 1};
            if ((parent_ || index > start) && stopsHere())
                return {Ending::Follower, line_.CurrentIndex() - 1};
        }
        return {Ending::Statement, index};
    }

private:
    // True when the token opens a bracket or stands inside one.
    bool followBrackets(std::string_view token)
    {
        if ((token.ends_with('(') && !stopsHere()) || opensBraceOrBracket(token))
            ++depth_;
        if (depth_ == 0)
            return false;
        if (closesAnyBracket(token))
            --depth_;
        return true;
    }

    tMatchMarker& marker_;
    tMatchMarker* parent_;
    MatchContext& context_;
    tTknString& line_;
    int depth_ = 0;
};

bool isMacroWithDot(const tTknString& line, int start, int end)
{
    return end == start + 2 && line.TokenAt(start).type == TokenType::Ampersand &&
           line.TokenAt(start + 1).type == TokenType::Identifier &&
           line.TokenAt(end).type == TokenType::Dot;
}

} // namespace

bool tMatchMarker::matchExpression(MatchContext& context, tMatchMarker* parent)
{
    using Ending = ExpressionScan::Ending;
    tTknString& line = context.line;
    const int start = line.CurrentIndex();

    const auto takeUpTo = [&](int end) {
        match_.start = start;
        match_.end = end;
        if (line.TokenAt(start) == "&") {
            match_.macro = true;
            match_.macroWithDot |= isMacroWithDot(line, start, end);
        }
        line.SetCursor(end);
        return true;
    };

    match_.start = match_.end = -1;
    if (line.AtEnd())
        return false;

    ExpressionScan scan(*this, parent, context);
    if (start == line.LastIndex()) {
        const bool endsStatement = line.CurrentToken().type == TokenType::Semicolon;
        return !endsStatement && !scan.stopsHere() && takeUpTo(start);
    }

    auto [ending, end] = scan.run();
    context.allowance.payForScanning(end + 1 - start);
    if (ending == Ending::Follower && end < start) {
        if (mayBeEmpty)
            line.Retreat();
        return mayBeEmpty;
    }

    // The last element of a pattern takes the rest of the statement, whatever it is.
    const bool takesTheRest = ending == Ending::Statement && !parent && !next && children.IsEmpty();
    const bool isTrusted = start < end ? takesTheRest : ending == Ending::Follower;
    if (!isTrusted)
        context.checker.CheckExpression(line, start, end);
    if (end >= start)
        return takeUpTo(end);
    line.SetCursor(end);
    return false;
}

} // namespace precomp
