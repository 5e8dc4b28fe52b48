// A block of bytes that handles share. The count is a plain integer: one thread at a time.

#pragma once

#include <cstdint>

class tBinaryRef {
public:
    // Zeroed bytes that nothing refers to yet. No memory is the assertion "Invalid binary buffer".
    explicit tBinaryRef(uint32_t length);
    virtual ~tBinaryRef();
    tBinaryRef(const tBinaryRef&) = delete;
    tBinaryRef& operator=(const tBinaryRef&) = delete;

private:
    friend class tBinaryBuffer;

    char* data_ = nullptr;
    uint32_t length_;
    int32_t references_ = 0;
};

class tBinaryBuffer {
public:
    tBinaryBuffer() = default;
    // A block of its own: a copy of `data`, or zeros when that is null.
    tBinaryBuffer(const void* data, int length);
    tBinaryBuffer(const tBinaryBuffer& other) { SetRef(other.ref_); }
    tBinaryBuffer& operator=(const tBinaryBuffer& other);
    virtual ~tBinaryBuffer() { SetRef(nullptr); }

    // Shares `ref`, which is null or came from new. The last handle to let go deletes it.
    virtual void SetRef(tBinaryRef* ref);
    tBinaryRef* Ref() const { return ref_; }

    // Null when the length is 0.
    char* Data() const { return ref_ ? ref_->data_ : nullptr; }
    uint32_t Length() const { return ref_ ? ref_->length_ : 0; }

private:
    tBinaryRef* ref_ = nullptr;
};
