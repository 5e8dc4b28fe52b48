/*
 * Empties the bit buffer into whole bytes, which a stored block needs before its own bytes can
 * follow.
 */
#include "archive/gz/deflate/bit_writer.h"

#include <algorithm>

void BitWriter::gzInitBits(int output)
{
    *this = {};
    if (output != -1)
        gzState.read = gzReadFile;
}

void BitWriter::gzFlushBits()
{
    // 11 waiting bits go out as two bytes, the second with five zeros on top.
    for (unsigned sent = 0; sent < count_; sent += CHAR_BIT)
        gzPutByte(bits_ >> sent);
    *this = {};
}

void BitWriter::gzCopyBlock(const uint8_t* data, uint16_t length, bool withHeader)
{
    gzFlushBits();
    if (withHeader) {
        gzPutLittleEndian<uint16_t>(length);
        gzPutLittleEndian<uint16_t>(~length);
    }
    std::for_each_n(data, length, gzPutByte);
}
