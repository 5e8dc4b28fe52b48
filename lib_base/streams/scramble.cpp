#include "lib_base/streams/scramble.h"

#include <string>

namespace {

constexpr int kShuffleRounds = 2;

// A round keeps taking the middle byte out of what is left, so the bytes that are gone are always
// one gap, which widens from the centre.
void shuffleRound(char* buffer, int length, ShuffleMode mode)
{
    const std::string before(buffer, length);
    int gapStart = length / 2;
    int gapEnd = gapStart;
    for (int step = 0; step < length; ++step) {
        const int middle = (length - step) / 2;
        const int place = middle < gapStart ? --gapStart : gapEnd++;
        if (mode == ShuffleMode::Shuffle)
            buffer[step] = before[place];
        else
            buffer[place] = before[step];
    }
}

} // namespace

void xorBuffer(const char* key, int keyLength, int, char* data, int dataLength)
{
    if (keyLength <= 0)
        return;
    for (int i = 0, k = 0; i < dataLength; ++i) {
        if (k < keyLength)
            data[i] ^= key[k++];
        else
            k = 0;
    }
}

void ShuffleBuffer(char* buffer, int length, ShuffleMode mode)
{
    if (length <= 0)
        return;
    for (int round = 0; round < kShuffleRounds; ++round)
        shuffleRound(buffer, length, mode);
}
