// The stack of the lexer's expression lists and of the parser's elements.

#pragma once

#include "parser/allocation.h"

#include <memory>
#include <span>

// An operation that fails raises an error, changes nothing and gives false or null.
//
// The slots are made ahead, as many as the capacity, so that a push tests the count alone: the
// parser pushes an element for nearly every symbol it reads. A slot above the top is empty.
template <typename T>
class SSLifo : public SSExceptionPresent {
public:
    // With an increment of 0 the stack never grows.
    SSLifo(uint32_t capacity, uint32_t increment)
        : slots_(capacity), capacity_(capacity), increment_(increment)
    {
    }

    size_t count() const { return count_; }
    size_t capacity() const { return capacity_; }
    std::span<const T> elements() const { return {slots_.data(), count_}; } // the top comes last

    // The slot is empty, so the element is moved into it without the release of an old value
    // that assigning would test for: the parser pushes nearly every symbol it reads, and the test
    // was a load and a branch of each push.
    bool push(T element)
    {
        if (count_ == capacity_ && !grow()) [[unlikely]]
            return false;
        std::construct_at(&slots_[count_++], std::move(element));
        return true;
    }

    bool pop()
    {
        if (count_ == 0)
            return fail(SSError::PopEmpty);
        slots_[--count_] = T{};
        return true;
    }

    // Takes the top element off and gives it; the stack must not be empty.
    T takeTop() { return std::exchange(slots_[--count_], T{}); }

    T* top() { return at(0, SSError::NoTop); }
    T* elementAt(size_t depth) { return at(depth, SSError::InvalidDepth); } // 0 is the top

    // Empties the slots from the bottom up.
    void clear()
    {
        for (size_t index = 0; index < count_; ++index)
            slots_[index] = T{};
        count_ = 0;
    }

private:
    [[gnu::noinline]] bool grow()
    {
        if (increment_ == 0)
            return fail(SSError::StackFull);
        capacity_ += increment_;
        // The slots double, which keeps a deep stack linear.
        if (slots_.size() < capacity_)
            slots_.resize(std::max(capacity_, 2 * slots_.size()));
        return true;
    }

    T* at(size_t depth, SSError whenMissing)
    {
        if (depth < count_)
            return &slots_[count_ - 1 - depth];
        fail(whenMissing);
        return nullptr;
    }

    SSVector<T> slots_;
    size_t count_ = 0;
    size_t capacity_;
    uint32_t increment_;
};
