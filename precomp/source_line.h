// A line of a source as the parser leaves it: its tokens, or the directive that stood on it.

#pragma once

#include "precomp/token.h"

#include <memory>
#include <string_view>

namespace precomp {

class tBaseXChg;
class tInclude;

// One source line, or one further statement of a line.
class tTknString final : public Pooled<tTknString> {
public:
    explicit tTknString(int number, std::string_view text = {});
    ~tTknString();

    // The cursor marks the token that a rule's pattern is looking at.
    bool AtEnd() const { return !holds(cursor_); }
    // The cursor, or -1 when it is on no token.
    int CurrentIndex() const { return AtEnd() ? -1 : cursor_; }
    void SetCursor(int index) { cursor_ = holds(index) ? index : -1; }
    int Advance() { return moveCursor(+1); }
    int Retreat() { return moveCursor(-1); }

    // A position outside the line gives an empty token.
    const tSpcString& TokenAt(int index) const { return holds(index) ? *tokens[index] : kNoToken; }
    const tSpcString& CurrentToken() const { return TokenAt(cursor_); }
    const tSpcString& NextToken() const { return TokenAt(cursor_ + 1); }
    int LastIndex() const { return tokens.Count() - 1; }

    // Moves `output` into the place of the tokens from `start` up to, but not including, the
    // cursor. A negative `start` replaces all tokens and keeps the statement's indentation.
    void ReplaceTokens(int start, TokenList& output);

    bool HasPendingRule() const { return pendingDefine || pendingCommand || pendingTranslate; }
    bool HoldsNothing() const
    {
        return !isRuleLine && tokens.IsEmpty() && !include && !HasPendingRule();
    }

    // What diagnostics call this line.
    int number;
    // The line has no tokens, yet does not count as empty: a directive, a comment, or the first
    // part of a continued statement.
    bool isRuleLine = false;
    // A view into the file's text, with the line's terminator.
    std::string_view text;

    // The first statement, with its ";" if it has one.
    TokenList tokens;
    // The statements after it.
    tAutoArray<tTknString> statements;

    // The file that this line includes. The preprocessor's include list owns it.
    tInclude* include = nullptr;
    // A rule of the main source waits on its line until the writer gets there.
    std::unique_ptr<tBaseXChg> pendingDefine;
    std::unique_ptr<tBaseXChg> pendingCommand;
    std::unique_ptr<tBaseXChg> pendingTranslate;

private:
    static const tSpcString kNoToken;

    bool holds(int index) const { return index >= 0 && index < tokens.Count(); }

    int moveCursor(int distance)
    {
        cursor_ += distance;
        return CurrentIndex();
    }

    int cursor_ = 0;
};

// The lines of one file.
class tSourceCode : public tAutoArray<tTknString> {
public:
    // Replaces the lines by those of `text`, which must outlive them. CR, LF and CR LF each end a
    // line; what follows the last of them is no line.
    void Split(std::string_view text);

    // Lines are numbered from 1. A number that the file does not have is an assertion.
    tTknString& Line(int number) const { return *(*this)[number - 1]; }
};

} // namespace precomp
