// The codec's buffers, and the traffic between them and the two descriptors.
// A read or write that fails aborts the run.

#pragma once

#include "archive/gz/byte_order.h"
#include "archive/gz/state.h"

#include <span>

inline constexpr unsigned kGzInputSize = 32768;
inline constexpr unsigned kGzOutputSize = 16384;
inline constexpr unsigned kGzHalfWindow = 32768;
inline constexpr unsigned kGzWindowSize = 2 * kGzHalfWindow;
inline constexpr int kGzEndOfInput = -1;

struct GzBuffers {
    // Lets code that works a word or a whole match at a time run over the end.
    static constexpr unsigned kSpare = 320;

    uint8_t input[kGzInputSize];
    uint8_t output[kGzOutputSize + kSpare]; // compressed bytes on their way out
    uint8_t window[kGzWindowSize + kSpare]; // plain bytes, whichever way they are going
};

extern GzBuffers gzBuffers;

// Forgets what the buffers hold and zeroes the counts of bytes in and out.
void gzClearBuffers();

// ---- Input

// One read from the input descriptor, counted as bytes in. 0 only at the end of the input, which
// comes after the state's inputLength bytes in if not before.
unsigned gzReadSome(uint8_t* buffer, unsigned size);

// Refills the input buffer and takes its first byte. At the end of the input the result is
// kGzEndOfInput if `eofOk`; otherwise that is a read error.
int gzFillInput(bool eofOk);

// The bytes that come next, left in place: at least `wanted` (which must fit the buffer), or else
// all that the input still has. The view lasts until the input is next looked at.
std::span<const uint8_t> gzPeekInput(unsigned wanted);

// The end of the input is a read error to these three.
void gzSkipInput(unsigned count);

inline uint8_t gzTakeByte()
{
    if (gzState.inputPosition < gzState.inputCount)
        return gzBuffers.input[gzState.inputPosition++];
    return gzFillInput(false);
}

template <typename Number>
Number gzTakeLittleEndian()
{
    uint8_t bytes[sizeof(Number)];
    for (uint8_t& byte : bytes)
        byte = gzTakeByte();
    return loadLittleEndian<Number>(bytes);
}

// ---- Output

void gzWriteBuffer(int descriptor, const void* data, unsigned length);

// Writes what waits in the output buffer.
void gzFlushOutput();

// Adds what waits in the window to the CRC and, unless only testing, writes it. Output that would
// pass the state's maxBytesOut is damaged data, and ends the run before any of it is written.
void gzFlushWindow();

template <typename Number>
void gzPutLittleEndian(Number number)
{
    storeLittleEndian(gzBuffers.output + gzState.outputCount, number);
    gzState.outputCount += sizeof number;
    if (gzState.outputCount >= kGzOutputSize)
        gzFlushOutput();
}

inline void gzPutByte(uint8_t byte)
{
    gzPutLittleEndian(byte);
}

// The work routine for input that is not compressed: passes the rest of it on unchanged.
GzStatus gzCopy(int input, int output);

// Makes these the descriptors that all of the above work on.
void gzUseDescriptors(int input, int output);
