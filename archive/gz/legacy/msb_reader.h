// The input as a stream of bits, the highest bit of each byte first. It takes no byte from the
// input buffer before the byte's last bit.

#pragma once

#include "archive/gz/io.h"
#include "archive/gz/report.h"

#include <climits>

class MsbReader {
public:
    // The next `count` bits, 32 at most. Zeros stand for what lies past the end of the input.
    uint32_t peek(unsigned count) const
    {
        constexpr unsigned kBytes = sizeof(uint32_t) + 1;
        const auto bytes = gzPeekInput(kBytes);
        uint64_t bits = 0;
        for (unsigned i = 0; i < kBytes; ++i)
            bits = bits << CHAR_BIT | (i < bytes.size() ? bytes[i] : 0);
        return bits >> (kBytes * CHAR_BIT - used_ - count) & ((uint64_t{1} << count) - 1);
    }

    // To use up bits that the input does not have is a read error.
    void drop(unsigned count)
    {
        used_ += count;
        gzSkipInput(used_ / CHAR_BIT);
        used_ %= CHAR_BIT;
        if (used_ > 0 && gzPeekInput(1).empty())
            gzUnexpectedEnd();
    }

    uint32_t take(unsigned count)
    {
        const uint32_t value = peek(count);
        drop(count);
        return value;
    }

    // Leaves the input at the first byte of which no bit was used.
    void finish() { drop((CHAR_BIT - used_) % CHAR_BIT); }

private:
    unsigned used_ = 0; // of the byte at the input position
};
