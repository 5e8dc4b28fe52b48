#include "precomp/rules/rule_builder.h"

namespace precomp {

// Each "[" makes one of the following elements the head of a clause, which is how "[[a b]]" nests.
// The very first element is always the head of the tree, even after a "[".
void TreeBuilder::add(std::unique_ptr<tMatchMarker> marker)
{
    if (!head_) {
        head_ = std::move(marker);
        tail_ = {head_.get()};
    } else if (clausesWithoutHead_ == 0) {
        tail_.marker->next = std::move(marker);
        tail_.marker = tail_.marker->next.get();
    } else if (tail_.nesting < kMaxNesting) {
        --clausesWithoutHead_;
        marker->optionalHead = true;
        tail_ = {tail_.marker->children.Add(std::move(marker)), tail_.nesting + 1};
    } else {
        tooDeep_ = true;
    }
}

void TreeBuilder::openClause()
{
    opened_.push_back(tail_);
    ++clausesWithoutHead_;
}

void TreeBuilder::closeClause()
{
    if (opened_.empty())
        return;
    tail_ = opened_.back().marker ? opened_.back() : Place{head_.get()};
    opened_.pop_back();
}

void RuleBuilder::addPatternToken(tSpcString&& token)
{
    if (token.type == TokenType::OpenBracket)
        pattern_.openClause();
    else if (token.type == TokenType::CloseBracket)
        pattern_.closeClause();
    else
        pattern_.add(makeMarker(MarkerKind::Word, std::move(token)));
}

void RuleBuilder::addResultToken(tSpcString&& token)
{
    if (token.type == TokenType::OpenBracket) {
        // A clause needs something to hang on.
        if (result_.isEmpty())
            addResultMarker(makeMarker(MarkerKind::ResultWord));
        result_.openClause();
    } else if (token.type == TokenType::CloseBracket) {
        result_.closeClause();
    } else {
        addResultMarker(makeMarker(MarkerKind::ResultWord, std::move(token)));
    }
}

// What stands before the first element is up to the text that the rule replaces.
void RuleBuilder::addResultMarker(std::unique_ptr<tMatchMarker> marker)
{
    marker->blankBefore = std::exchange(blankPending_, false) && !result_.isEmpty();
    if (result_.isEmpty())
        marker->token.spacing.Clear();
    result_.add(std::move(marker));
}

RuleTrees RuleBuilder::take()
{
    RuleTrees trees{pattern_.take(), result_.take()};
    *this = {};
    return trees;
}

} // namespace precomp
