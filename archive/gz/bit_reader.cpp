#include "archive/gz/bit_reader.h"

BitReader BitReader::refilledAtBufferEnd(BitReader reader)
{
    // Whole bytes go back first, so that they are still in the buffer when it has been topped up.
    gzState.inputPosition -= reader.count_ / CHAR_BIT;
    reader.count_ %= CHAR_BIT;
    reader.bits_ = lowBits(reader.bits_, reader.count_);

    for (const uint64_t byte : gzPeekInput(2 * sizeof reader.bits_)) {
        if (reader.count_ + CHAR_BIT > kCapacity)
            break;
        reader.bits_ |= byte << reader.count_;
        reader.count_ += CHAR_BIT;
        ++gzState.inputPosition;
    }
    return reader;
}
