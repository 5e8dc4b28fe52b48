// Regular expressions in the syntax of Qt's QRegExp, over UTF-8 texts. Nothing is thrown or
// logged: an operation that fails leaves an error code and its text in the object.

#pragma once

#include "lib_base/stringz.h"

#include <memory>
#include <string>

class QRegExp;

enum class RegExError { Unsupported = -2, NoExpression = -1, None = 0, InvalidPattern = 1 };
enum class RegExMatch : signed char { NoExpression = -1, NotFound = 0, Found = 1 };

// What does not depend on the engine.
class tRegExBase {
public:
    // Forgets the pattern and its options.
    virtual void Reset();
    // The same, and the last search and error too.
    virtual void Clear();

    const std::string& Pattern() const { return pattern_; }
    bool IsCaseInsensitive() const { return caseInsensitive_; }

    // The last search: where it matched, in UTF-16 units, or -1; then the whole match and its
    // first group, in the local 8-bit encoding.
    int Position() const { return position_; }
    const std::string& MatchedText() const { return matchedText_; }
    const std::string& GroupText() const { return groupText_; }

    RegExError ErrorCode() const { return errorCode_; }
    const tString& ErrorText() const { return errorText_; }

protected:
    ~tRegExBase() = default;

    RegExError setError(RegExError code, const char* text = "");
    void setMatch(int position, std::string matched = {}, std::string group = {});

    std::string pattern_;
    bool caseInsensitive_ = false;
    int position_ = 0;

private:
    std::string matchedText_;
    std::string groupText_;
    RegExError errorCode_ = RegExError::None;
    tString errorText_;
};

class tRegEx final : public tRegExBase {
public:
    explicit tRegEx(const char* pattern, bool caseInsensitive = false);
    ~tRegEx();

    // Does not check the pattern: an invalid one never matches.
    RegExError Compile(const char* pattern, bool caseInsensitive);
    // Refuses an invalid pattern and keeps the old one.
    RegExError SetPattern(const char* pattern);
    RegExError SetCaseInsensitive(bool on);
    // Clears, and drops the expression until the next Compile or SetPattern.
    RegExError Free();

    // Looks for the first match in `text`.
    RegExMatch Match(const char* text);
    RegExMatch Match(const tString& text) { return Match(text.c_str()); }
    // Adds the length of the last match to the position, and returns it: -1 without a match.
    int AdvancePastMatch();

    void EmptyString(std::string& text) const { text.clear(); }
    tString EmptyText() const { return {}; }

    // What this engine cannot do. All of them leave the error Unsupported; the queries return 0.
    // clang-format off
    int GroupCount()              { return refuseQuery(); }
    int GroupStart(int)           { return refuseQuery(); }
    int GroupLength(int)          { return refuseQuery(); }
    int IsMultiLine()             { return refuseQuery(); }
    int IsDotAll()                { return refuseQuery(); }
    int IsExtended()              { return refuseQuery(); }
    RegExError SetMultiLine(bool) { return refuse(); }
    RegExError SetDotAll(bool)    { return refuse(); }
    RegExError SetExtended(bool)  { return refuse(); }
    // clang-format on

private:
    bool requireExpression();
    RegExError refuse();
    int refuseQuery();

    std::unique_ptr<QRegExp> expression_;
};
