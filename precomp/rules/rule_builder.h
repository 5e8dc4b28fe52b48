// Builds the two trees of a #command or #translate as the parser delivers their elements.

#pragma once

#include "precomp/rules/rule.h"

#include <memory>
#include <vector>

namespace precomp {

// One side of a rule.
class TreeBuilder {
public:
    // Matching and emission recurse into clauses, on a stack that may be small.
    static constexpr int kMaxNesting = 100;

    bool isEmpty() const { return !head_; }
    // False when a "[" is still open, or clauses were nested too deeply.
    bool isWellFormed() const { return opened_.empty() && !tooDeep_; }

    void add(std::unique_ptr<tMatchMarker> marker);
    void openClause();
    // A "]" that closes nothing is ignored.
    void closeClause();

    std::unique_ptr<tMatchMarker> take() { return std::move(head_); }

private:
    struct Place {
        tMatchMarker* marker = nullptr;
        int nesting = 0;
    };

    std::unique_ptr<tMatchMarker> head_;
    Place tail_;
    std::vector<Place> opened_; // the tail at each open "["
    int clausesWithoutHead_ = 0;
    bool tooDeep_ = false;
};

class RuleBuilder {
public:
    // A token is a bracket of an optional clause, or else a literal word, which takes it over.
    void addPatternToken(tSpcString&& token);
    void addPatternMarker(std::unique_ptr<tMatchMarker> marker) { pattern_.add(std::move(marker)); }

    void addResultToken(tSpcString&& token);
    void addResultMarker(std::unique_ptr<tMatchMarker> marker);
    void addResultBlank() { blankPending_ = true; }

    bool isWellFormed() const { return pattern_.isWellFormed() && result_.isWellFormed(); }
    bool hasPattern() const { return !pattern_.isEmpty(); }

    // Hands the trees over and starts afresh.
    RuleTrees take();

private:
    TreeBuilder pattern_;
    TreeBuilder result_;
    bool blankPending_ = false;
};

} // namespace precomp
