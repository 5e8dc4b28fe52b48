// What stands for one symbol on the parser's stack. A grammar derives its own kind to carry the
// symbol's value; up to SSPooled::kCellSize bytes it is cheap to make.

#pragma once

#include "parser/lexeme.h"

#include <span>

class SSYaccStackElement : public SSRefCount, public SSExceptionPresent {
public:
    ~SSYaccStackElement() override
    {
        if (!children_.empty())
            releaseSubtree();
    }

    // The state that the parser entered when it pushed the element.
    uint32_t state() const { return state_; }
    void setState(uint32_t state) { state_ = state; }

    // That of a terminal, or one that a reduction attached; otherwise null.
    SSLexLexeme* lexeme() const { return lexeme_.get(); }
    void setLexeme(SSRef<SSLexLexeme> lexeme) { lexeme_ = std::move(lexeme); }

    size_t childCount() const { return children_.size(); }
    SSYaccStackElement* child(size_t index); // raises NoSubtree
    void setChildren(std::span<const SSRef<SSYaccStackElement>> children);

    // Called when a syntax error takes the element off the stack.
    virtual void popped() {}

private:
    friend class SSYacc; // which chains the elements that it keeps for reuse through `next_`

    void releaseSubtree();

    uint32_t state_ = 0;
    SSRef<SSLexLexeme> lexeme_;
    SSVector<SSRef<SSYaccStackElement>> children_;
    SSYaccStackElement* next_ = nullptr; // in a chain of orphans or of elements kept for reuse
};
