// The stack of the lexer's expression lists and of the parser's elements.

#pragma once

#include "parser/allocation.h"

#include <span>

// An operation that fails raises an error, changes nothing and gives false or null.
template <typename T>
class SSLifo : public SSExceptionPresent {
public:
    // With an increment of 0 the stack never grows.
    SSLifo(uint32_t capacity, uint32_t increment) : capacity_(capacity), increment_(increment)
    {
        elements_.reserve(capacity);
    }

    size_t count() const { return elements_.size(); }
    size_t capacity() const { return capacity_; }
    std::span<const T> elements() const { return elements_; } // the top comes last

    bool push(T element)
    {
        if (count() == capacity_) [[unlikely]] {
            if (increment_ == 0)
                return fail(SSError::StackFull);
            capacity_ += increment_; // the storage doubles, which keeps a deep stack linear
        }
        elements_.push_back(std::move(element));
        return true;
    }

    bool pop()
    {
        if (elements_.empty())
            return fail(SSError::PopEmpty);
        elements_.pop_back();
        return true;
    }

    // Takes the top element off and gives it; the stack must not be empty.
    T takeTop()
    {
        T top = std::move(elements_.back());
        elements_.pop_back();
        return top;
    }

    T* top() { return at(0, SSError::NoTop); }
    T* elementAt(size_t depth) { return at(depth, SSError::InvalidDepth); } // 0 is the top
    void clear() { elements_.clear(); }

private:
    T* at(size_t depth, SSError whenMissing)
    {
        if (depth < count())
            return &*(elements_.end() - 1 - depth);
        fail(whenMissing);
        return nullptr;
    }

    SSVector<T> elements_;
    size_t capacity_;
    uint32_t increment_;
};
