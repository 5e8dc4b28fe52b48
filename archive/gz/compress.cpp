/*
 * Writes header, deflated data and trailer in that order through the shared gzState. The CRC is
 * restarted before any input is read, and gzReadFile adds to it as input comes in, so the trailer
 * can only be made after gzDeflate has returned.
 */
#include "archive/gz/compress.h"

#include "archive/gz/crc.h"
#include "archive/gz/deflate/deflater.h"
#include "archive/gz/io.h"
#include "archive/gz/member_format.h"
#include "archive/gz/names.h"
#include "archive/gz/report.h"

#include <string_view>

namespace {

// Too large for a host's stack, and free until it is used.
constinit Deflater deflater;

void putHeader(uint8_t extraFlags)
{
    gzPutLittleEndian(GzMagic::Gzip);
    gzPutByte(static_cast<uint8_t>(GzMethod::Deflate));
    gzPutByte(gzState.saveName ? GzHeaderFlag::Name : 0);
    gzPutLittleEndian(static_cast<uint32_t>(gzState.timeStamp));
    gzPutByte(extraFlags);
    gzPutByte(kGzUnixSystem);
    if (gzState.saveName) {
        for (const char letter : std::string_view(gzBaseName(gzState.input())))
            gzPutByte(letter);
        gzPutByte(0);
    }
}

} // namespace

GzStatus gzCompress(int input, int output)
{
    gzUseDescriptors(input, output);
    gzState.method = GzMethod::Deflate;
    gzState.outputCount = 0;
    gzUpdateCrc(nullptr, 0);

    uint8_t extraFlags = 0;
    // Goes before the header, which has to carry the flags that are set here.
    deflater.gzInitMatcher(gzState.level, extraFlags);
    putHeader(extraFlags);
    // The output holds just the header at this point: 10 bytes without a name, so 18 with the
    // trailer.
    gzState.headerBytes = gzState.outputCount + sizeof(GzTrailer);

    deflater.gzDeflate();
    // The format keeps the length modulo 2^32.
    gzPutLittleEndian(GzTrailer{gzCurrentCrc(), static_cast<uint32_t>(gzState.bytesIn)});
    gzFlushOutput();
    return GzStatus::Ok;
}

int gzReadFile(uint8_t* buffer, unsigned size)
{
    const unsigned count = gzReadSome(buffer, size);
    if (gzState.bytesIn > gzState.maxBytesIn)
        gzAbort();
    // At the end of the input the count is 0, which leaves the CRC as it was.
    gzUpdateCrc(buffer, count);
    return static_cast<int>(count);
}
