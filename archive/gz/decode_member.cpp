/*
 * Decodes one member in the order in which its parts lie in the input: first the data, then
 * whatever trailer follows it. The CRC and bytesOut in gzState describe the output by then, and
 * are compared with what the archive promised. A zip entry left in gzState by the header reader
 * selects the zip rules; without one the data is taken for a gzip member.
 */
#include "archive/gz/decode_member.h"

#include "archive/gz/crc.h"
#include "archive/gz/deflate/inflater.h"
#include "archive/gz/header.h"
#include "archive/gz/member_format.h"
#include "archive/gz/output_window.h"
#include "archive/gz/report.h"

#include <utility>

namespace {

void inflateData()
{
    const DecodeResult result = gzInflate();
    if (result == DecodeResult::OutOfMemory)
        gzError("out of memory");
    // Incomplete counts as damage here just as Invalid does.
    if (result != DecodeResult::Ok)
        gzError("invalid compressed data--format violated");
}

void copyStoredEntry(const GzZipEntry& entry)
{
    // Stored data is not compressed, so two different sizes contradict each other.
    if (entry.size != entry.compressedSize) {
        gzPrintAside("len %ld, siz %ld\n", long{entry.size}, long{entry.compressedSize});
        gzError("invalid compressed data--length mismatch");
    }
    OutputWindow window;
    window.putInput(entry.size);
    window.finish();
}

GzTrailer readExpectations(const std::optional<GzZipEntry>& entry)
{
    // A gzip member has its trailer behind the data. A zip entry has these values in its header,
    // or in a descriptor behind the data if sizesFollowData is set.
    if (!entry)
        return gzTakeLittleEndian<GzTrailer>();
    if (!entry->sizesFollowData)
        return {entry->crc, entry->size};
    const auto descriptor = gzTakeLittleEndian<ZipDataDescriptor>();
    return {descriptor.crc, descriptor.size};
}

GzStatus reportFurtherEntries()
{
    if (gzState.toStdout) {
        gzNotice("%s: %s has more than one entry--rest ignored\n", gzState.program(),
                 gzState.input());
        return GzStatus::Ok;
    }
    gzComplain("%s: %s has more than one entry -- unchanged\n", gzState.program(), gzState.input());
    return GzStatus::Error;
}

} // namespace

GzStatus gzDecodeMember(int input, int output)
{
    gzUseDescriptors(input, output);
    gzUpdateCrc(nullptr, 0);
    // Taken out of the state, so that the next member is not mistaken for a zip entry.
    const std::optional<GzZipEntry> entry = std::exchange(gzState.zipEntry, std::nullopt);

    if (gzState.method == GzMethod::Deflate)
        inflateData();
    else if (gzState.method == GzMethod::Stored && entry)
        copyStoredEntry(*entry);
    else
        gzError("internal error, invalid method");

    // Reads on from where the decoder stopped, so it cannot move above the decoding.
    const GzTrailer expected = readExpectations(entry);
    if (expected.crc != gzCurrentCrc())
        gzError("invalid compressed data--crc error");
    // Both are modulo 2^32: 5 GiB of output must be recorded as 1 GiB.
    if (expected.size != static_cast<uint32_t>(gzState.bytesOut))
        gzError("invalid compressed data--length error");

    return entry && gzAtZipEntry() ? reportFurtherEntries() : GzStatus::Ok;
}
