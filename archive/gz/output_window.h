// Where a decoder puts its bytes, and finds the earlier ones that a match repeats.
//
// New bytes fill the lower half of the window. When that is full it is written out and copied to
// the upper half, so that counting backwards modulo the window's size always finds the past.

#pragma once

#include "archive/gz/io.h"

class OutputWindow {
public:
    void put(uint8_t byte)
    {
        gzBuffers.window[count_] = byte;
        if (++count_ == kGzHalfWindow) [[unlikely]] {
            flush(kGzHalfWindow);
            std::memcpy(gzBuffers.window + kGzHalfWindow, gzBuffers.window, kGzHalfWindow);
            count_ = 0;
            hasPast_ = true;
        }
    }

    // Moves `count` bytes of the input straight to the output.
    void putInput(uint32_t count)
    {
        for (; count > 0; --count)
            put(gzTakeByte());
    }

    // Repeats `length` bytes from `distance` back, which is 1 to half a window. False when there
    // is not that much output yet.
    [[nodiscard, gnu::always_inline]] bool repeat(unsigned distance, unsigned length)
    {
        if (distance > count_ && !hasPast_) [[unlikely]]
            return false;

        const unsigned from = (count_ - distance) % kGzWindowSize;
        if (distance >= kChunk && from + length <= kGzWindowSize &&
            count_ + length + kChunk <= kGzHalfWindow) [[likely]] {
            for (unsigned i = 0; i < length; i += kChunk)
                std::memcpy(gzBuffers.window + count_ + i, gzBuffers.window + from + i, kChunk);
            count_ += length;
        } else {
            for (; length > 0; --length)
                put(gzBuffers.window[(count_ - distance) % kGzWindowSize]);
        }
        return true;
    }

    // Writes out what is left. The window takes no more after this.
    void finish() const { flush(count_); }

private:
    static constexpr unsigned kChunk = 16;

    static void flush(unsigned count)
    {
        gzState.outputCount = count;
        gzFlushWindow();
    }

    unsigned count_ = 0;
    bool hasPast_ = false;
};
