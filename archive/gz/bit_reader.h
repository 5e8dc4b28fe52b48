// The input as a stream of bits, the lowest bit of each byte first.
//
// The reader takes bytes from the input buffer ahead of need, so nothing else may read the input
// until finish() has given them back.

#pragma once

#include "archive/gz/io.h"
#include "archive/gz/report.h"

#include <climits>

constexpr uint64_t lowBits(uint64_t value, unsigned count)
{
    return value & ((uint64_t{1} << count) - 1);
}

class BitReader {
public:
    // Gets at least 56 bits ready, or else all that the input has.
    [[gnu::always_inline]] void refill()
    {
        if (gzState.inputCount - gzState.inputPosition < sizeof bits_) [[unlikely]] {
            *this = refilledAtBufferEnd(*this);
            return;
        }
        // Bits that land above the count are those that the next refill puts there again.
        bits_ |= loadLittleEndian<uint64_t>(gzBuffers.input + gzState.inputPosition) << count_;
        const unsigned bytes = (kCapacity - count_) / CHAR_BIT;
        gzState.inputPosition += bytes;
        count_ += bytes * CHAR_BIT;
    }

    unsigned ready() const { return count_; }

    // The bits that are ready, the next one lowest. Zeros stand for what lies past the input's end.
    uint64_t peek() const { return bits_; }

    // To use up more bits than are ready is to run off the end of the input, a read error.
    void drop(unsigned count)
    {
        if (count > count_) [[unlikely]]
            gzUnexpectedEnd();
        bits_ >>= count;
        count_ -= count;
    }

    unsigned takeReady(unsigned count)
    {
        const unsigned value = lowBits(bits_, count);
        drop(count);
        return value;
    }

    unsigned take(unsigned count)
    {
        refill();
        return takeReady(count);
    }

    // Leaves the input at the first byte of which no bit was used.
    void finish()
    {
        gzState.inputPosition -= count_ / CHAR_BIT;
        *this = {};
    }

private:
    static constexpr unsigned kCapacity = 63;

    // By value, so that a reader in a hot loop can live in registers.
    static BitReader refilledAtBufferEnd(BitReader reader);

    uint64_t bits_ = 0;
    unsigned count_ = 0;
};
