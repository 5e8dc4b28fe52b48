/*
 * Moves bytes between two descriptors and fixed buffers, with every position and count kept in
 * gzState. Input is consumed by advancing inputPosition, and a refill slides the unread bytes down
 * first, so one peek can span several reads. Output gathers at the start of its buffer until a
 * flush writes it and adds it to bytesOut. The descriptors must be set before the first read or
 * flush.
 */
#include "archive/gz/io.h"

#include "archive/gz/crc.h"
#include "archive/gz/report.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

GzBuffers gzBuffers;

namespace {

std::span<const uint8_t> unreadInput()
{
    return {gzBuffers.input + gzState.inputPosition, gzBuffers.input + gzState.inputCount};
}

// Moves the unread bytes to the front of the input buffer and fills the room behind them.
void topUpInput()
{
    const auto unread = unreadInput();
    // Source and destination can overlap, which memcpy would not allow.
    std::memmove(gzBuffers.input, unread.data(), unread.size());
    gzState.inputPosition = 0;

    unsigned& count = gzState.inputCount = unread.size();
    // A pipe may deliver less than was asked for, so only a full buffer or a result of 0 ends the
    // loop.
    while (count < kGzInputSize) {
        const unsigned received = gzReadSome(gzBuffers.input + count, kGzInputSize - count);
        if (received == 0)
            break;
        count += received;
    }
}

} // namespace

void gzClearBuffers()
{
    gzState.inputCount = gzState.inputPosition = gzState.outputCount = 0;
    gzState.bytesIn = gzState.bytesOut = 0;
}

unsigned gzReadSome(uint8_t* buffer, unsigned size)
{
    // With inputLength 100 and bytesIn 90, a request for 4096 bytes becomes 10. At the limit or
    // past it the clamp gives 0, and the descriptor is left alone.
    size = std::clamp<int64_t>(gzState.inputLength - gzState.bytesIn, 0, size);
    if (size == 0)
        return 0;
    const ssize_t count = TEMP_FAILURE_RETRY(::read(gzState.inputDescriptor, buffer, size));
    if (count < 0)
        gzReadError();
    gzState.bytesIn += count;
    return count;
}

int gzFillInput(bool eofOk)
{
    // Drops anything still unread, so the buffer must be used up by now, as it is when gzTakeByte
    // calls.
    gzState.inputCount = gzState.inputPosition = 0;
    topUpInput();
    if (gzState.inputCount > 0)
        return gzBuffers.input[gzState.inputPosition++];
    if (!eofOk)
        gzUnexpectedEnd();
    return kGzEndOfInput;
}

std::span<const uint8_t> gzPeekInput(unsigned wanted)
{
    if (unreadInput().size() < wanted)
        topUpInput();
    return unreadInput();
}

void gzSkipInput(unsigned count)
{
    for (; count > 0; --count)
        gzTakeByte();
}

void gzWriteBuffer(int descriptor, const void* data, unsigned length)
{
    // One write may accept only part of the data; the rest is offered again.
    for (std::span rest(static_cast<const uint8_t*>(data), length); !rest.empty();) {
        const ssize_t written = TEMP_FAILURE_RETRY(::write(descriptor, rest.data(), rest.size()));
        if (written < 0)
            gzWriteError();
        rest = rest.subspan(written);
    }
}

void gzFlushOutput()
{
    const unsigned count = std::exchange(gzState.outputCount, 0);
    gzWriteBuffer(gzState.outputDescriptor, gzBuffers.output, count);
    gzState.bytesOut += count;
}

void gzFlushWindow()
{
    const unsigned count = std::exchange(gzState.outputCount, 0);
    // Checked before anything is written, so that no byte past the limit reaches the output.
    if (gzState.bytesOut + count > gzState.maxBytesOut)
        gzError("invalid compressed data--length error");
    // A test run skips only the write, so its CRC and bytesOut come out as in a real run.
    gzUpdateCrc(gzBuffers.window, count);
    if (!gzState.test)
        gzWriteBuffer(gzState.outputDescriptor, gzBuffers.window, count);
    gzState.bytesOut += count;
}

GzStatus gzCopy(int input, int output)
{
    gzUseDescriptors(input, output);
    // Bytes already buffered are peeked first, so what was read ahead of the copy is passed on
    // too.
    for (auto bytes = gzPeekInput(1); !bytes.empty(); bytes = gzPeekInput(1)) {
        gzWriteBuffer(output, bytes.data(), bytes.size());
        gzState.inputPosition += bytes.size();
        gzState.bytesOut += bytes.size();
    }
    gzState.bytesIn = gzState.bytesOut;
    return GzStatus::Ok;
}

void gzUseDescriptors(int input, int output)
{
    gzState.inputDescriptor = input;
    gzState.outputDescriptor = output;
}
