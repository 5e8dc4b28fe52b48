// A small set that keeps its values in the order of their arrival.

#pragma once

#include "parser/allocation.h"

template <typename T>
class SSSetArray : public SSExceptionPresent {
public:
    static constexpr uint32_t kDefaultSize = 64;

    // With an increment of 0 the set never grows.
    explicit SSSetArray(uint32_t capacity = kDefaultSize, uint32_t increment = kDefaultSize)
        : capacity_(capacity), increment_(increment)
    {
    }

    size_t count() const { return values_.size(); }
    bool contains(T value) const { return std::ranges::find(values_, value) != values_.end(); }

    // Raises SetFull when a new value finds no room.
    bool add(T value)
    {
        if (contains(value))
            return true;
        if (increment_ == 0 && count() == capacity_)
            return fail(SSError::SetFull);
        values_.push_back(value);
        return true;
    }

private:
    SSVector<T> values_;
    uint32_t capacity_;
    uint32_t increment_;
};
