// Reference counting for lexemes and stack elements.
//
// An object is born with the count 0 and belongs to the first SSRef that takes it. The counts
// are not atomic: an object stays on the thread that made it.

#pragma once

#include "parser/allocation.h"

class SSRefCount : public SSPooled {
public:
    SSRefCount() = default;
    SSRefCount(const SSRefCount&) = delete;
    SSRefCount& operator=(const SSRefCount&) = delete;
    virtual ~SSRefCount() = default;

    int64_t refCount() const { return count_; }
    void retain() { ++count_; }
    void destroy() { delete this; }

    // Throws NegativeCount, in every mode, when the count is 0 already.
    void release(bool destroyWhenZero)
    {
        if (count_ == 0)
            throwNegativeCount();
        if (--count_ == 0 && destroyWhenZero)
            destroy();
    }

private:
    template <typename T>
    friend class SSRef;

    int64_t count_ = 0;
};

template <typename T>
class SSRef {
public:
    SSRef() = default;
    SSRef(T* object) : object_(object)
    {
        if (object_)
            object_->retain();
    }
    SSRef(const SSRef& other) : SSRef(other.object_) {}
    SSRef(SSRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

    ~SSRef()
    {
        if (object_ && --object_->count_ == 0)
            object_->destroy();
    }

    SSRef& operator=(SSRef other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Gives the reference up but keeps the object alive, at count 0 if nobody else holds it.
    [[nodiscard]] T* disown()
    {
        if (object_)
            --object_->count_;
        return std::exchange(object_, nullptr);
    }

private:
    T* object_ = nullptr;
};
