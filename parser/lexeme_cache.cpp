/*
 * Queues lexemes in a vector whose taken front is dropped in batches, not at each take().
 */
#include "parser/lexeme_cache.h"

void SSYaccLexemeCache::add(SSRef<SSLexLexeme> lexeme)
{
    items_.push_back(std::move(lexeme));
}

SSRef<SSLexLexeme> SSYaccLexemeCache::take()
{
    if (empty())
        return nullptr;
    SSRef<SSLexLexeme> first = std::move(items_[start_++]);
    // With 4 lexemes, the second take() drops 2 and moves 2. Taking the last one leaves items_
    // empty, which empty() relies on.
    if (start_ >= queued()) {
        items_.erase(items_.begin(), items_.begin() + start_);
        start_ = 0;
    }
    return first;
}

SSLexLexeme* SSYaccLexemeCache::get(size_t index) const
{
    return index < queued() ? items_[start_ + index].get() : nullptr;
}

void SSYaccLexemeCache::clear()
{
    items_.clear();
    start_ = 0;
}
