// The queue of lexemes that a look-ahead DFA has read and the parser has yet to take.

#pragma once

#include "parser/lexeme.h"

class SSYaccLexemeCache {
public:
    size_t queued() const { return items_.size() - start_; }
    bool empty() const { return items_.empty(); }

    void add(SSRef<SSLexLexeme> lexeme);

    // The first lexeme, or null.
    SSRef<SSLexLexeme> take();

    // The lexeme that many places behind the first, or null. It stays in the queue.
    SSLexLexeme* get(size_t index) const;

    void clear();

private:
    SSVector<SSRef<SSLexLexeme>> items_;
    size_t start_ = 0;
};
