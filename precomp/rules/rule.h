// A rule: what one #define, #translate or #command, or one /D option, becomes.

#pragma once

#include "precomp/rules/marker.h"
#include "precomp/rules/pattern.h"
#include "precomp/rules/replacement.h"

#include <memory>

namespace precomp {

// Where a command is matched: from the first token, up to the end of the statement.
inline constexpr int kWholeStatement = -1;

// All that rules need from the preprocessor that owns them.
struct Workspace {
    AYaccClass& checker;
    Allowance allowance{};
    Replacement output{allowance};
};

struct RuleTrees {
    std::unique_ptr<tMatchMarker> pattern; // never null in the trees that a rule is given
    std::unique_ptr<tMatchMarker> result;  // null when the result is empty
};

class tBaseXChg {
public:
    // The rule's key is the first word of its pattern.
    tBaseXChg(KeyComparison comparison, RuleTrees trees);
    virtual ~tBaseXChg() = default;

    // Rules take their room from a pool (rule_cells.h).
    static void* operator new(size_t size);
    static void operator delete(void* cell);

    const tString& Key() const { return key_; }
    KeyComparison Comparison() const { return comparison_; }
    bool KeyMatches(std::string_view word) const { return comparison_.matches(Key(), word); }
    int MatchMarkerCount() const;
    // Whether the rule must account for its whole statement, as a command must.
    virtual bool IsStatementRule() const { return isStatementRule_; }

    // False when a statement of these words cannot hold a match of the whole pattern.
    bool MayMatchStatement(const WordSet& words) const { return words.includes(requiredWords_); }
    // How well the pattern fits `line` from token `start` on: the number of markers that match,
    // or 0.
    int Try(Workspace& workspace, int start, tTknString& line);
    // Replaces what the pattern matches there by the result. False leaves the tokens alone.
    bool Apply(Workspace& workspace, int start, tTknString& line);
    // Replaces what the last Try matched, which counted above 0 and left the cursor as it is now.
    bool Replace(Workspace& workspace, int start, tTknString& line);

    // Appends the rule in a form for people.
    virtual void Dump(tString& text) const;
    static void PrintChain(tString& text, const tMatchMarker* chain);

    void Save(TMemoryStream& stream) const;
    static std::unique_ptr<tBaseXChg> Load(TMemoryStream& stream);

    // The line of the main source on which this #define is waiting, if it is.
    tTknString* definingLine = nullptr;

protected:
    // What "#define NAME value" becomes.
    tBaseXChg(KeyComparison comparison, const tString& name, const TokenList& value);

private:
    // The markers, made first if the rule has kept its word instead.
    const RuleTrees& trees() const;
    // The same with the result linked to the pattern. A run builds hundreds of rules from its
    // headers and tries a few of them, and so a rule is linked when it is first tried. Nothing
    // changes the trees before then, and showing or saving a rule needs no links.
    const RuleTrees& linkedTrees()
    {
        if (!linked_) [[unlikely]]
            linkTrees();
        return trees_;
    }
    void linkTrees();
    // Apply for a rule whose pattern is its key alone and whose result is plain words.
    bool replaceWord(Workspace& workspace, int start, tTknString& line);

    // A rule of one word for another, as most #defines are, keeps that word, and makes its
    // markers only when something other than its application asks for them. Most such rules are
    // never applied at all, yet every run made two markers for each #define of its headers, and
    // wrote more memory for them than for anything else.
    mutable RuleTrees trees_;
    tString key_;
    tSpcString word_;
    bool keepsWord_ = false;
    KeyComparison comparison_;
    WordSet requiredWords_;
    bool linked_ = false;
    bool isStatementRule_ = false; // of a loaded rule, which is neither kind below
    // As most #defines are: NAME value.
    bool replacesWordByWords_ = false;
};

// #define, #translate and #xtranslate: applies anywhere in a statement.
class tTranslate final : public tBaseXChg {
public:
    using tBaseXChg::tBaseXChg;
    // #define NAME value
    tTranslate(KeyComparison comparison, const tString& name, const TokenList& value);
    // #define NAME(parameters) value. The name may end with its "(".
    tTranslate(KeyComparison comparison, std::string_view name, const TokenList& parameters,
               const TokenList& value);
};

// #command and #xcommand: applies to a whole statement.
class tCommand final : public tBaseXChg {
public:
    using tBaseXChg::tBaseXChg;

    bool IsStatementRule() const override { return true; }
    void Dump(tString& text) const override;
};

} // namespace precomp
