// Bits on their way into the output buffer, the lowest first.

#pragma once

#include "archive/gz/io.h"

#include <climits>

class BitWriter {
public:
    // Starts afresh. Unless `output` is -1, the state's read routine becomes gzReadFile.
    void gzInitBits(int output);

    // `value` must fit in `length` bits, 32 at most.
    void gzSendBits(uint32_t value, unsigned length)
    {
        bits_ |= uint64_t{value} << count_;
        count_ += length;
        if (count_ >= kWordBits) {
            gzPutLittleEndian(static_cast<uint32_t>(bits_));
            bits_ >>= kWordBits;
            count_ -= kWordBits;
        }
    }

    // Pads with zeros to the end of the byte, and hands everything to the output buffer.
    void gzFlushBits();

    // gzFlushBits, then the bytes; `withHeader` puts their count and its complement in front.
    void gzCopyBlock(const uint8_t* data, uint16_t length, bool withHeader);

private:
    static constexpr unsigned kWordBits = 32;

    uint64_t bits_ = 0;
    unsigned count_ = 0;
};
