// A character buffer between two guard words, which tell of an overrun when it is released.

#pragma once

#include <cstdint>
#include <memory>

class tAutoChar {
public:
    // Failures are assertions that name the owner's `file` and `line`.
    explicit tAutoChar(const char* file = "", int line = 0) : file_(file), line_(line) {}
    // Checks the guards. While another exception is under way an overrun is only logged.
    ~tAutoChar() noexcept(false);
    tAutoChar(const tAutoChar&) = delete;
    tAutoChar& operator=(const tAutoChar&) = delete;

    // Null before the first setSize.
    char* data() { return buffer_ ? buffer_.get() + sizeof(Guard) : nullptr; }
    const char* data() const { return buffer_ ? buffer_.get() + sizeof(Guard) : nullptr; }
    int size() const { return size_; }

    // Keeps the bytes that still fit; new ones are zero. `size` must be positive.
    void setSize(int size);

    // Both write the first `count` bytes, which must exist.
    void memset(int character, int count);
    void memcpy(const void* source, int count);

    // A damaged guard is an assertion. The buffer is then abandoned, not freed: whatever ran over
    // the guard may have reached the allocator's own records.
    void CheckBuffer();

private:
    using Guard = uint32_t;

    bool abandonIfDamaged();

    std::unique_ptr<char[]> buffer_;
    const char* file_;
    int line_;
    int size_ = 0;
};
