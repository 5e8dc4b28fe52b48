/*
 * Prints one table line per input from its header and, for gzip data, the trailer at the very end.
 * printEntry needs the header already read into the shared state; it fetches the trailer, prints
 * the line and adds the sizes to the running totals. printTotals uses these sums unless an entry
 * lacked a trailer. Fetching the trailer moves the input's position and empties the buffers, so an
 * entry is the last thing done with an input.
 */
#include "archive/gz/program/listing.h"

#include "archive/gz/io.h"
#include "archive/gz/member_format.h"
#include "archive/gz/report.h"

#include <ctime>
#include <unistd.h>
#include <utility>

namespace {

constexpr uint32_t kUnknownCrc = UINT32_MAX;

void printHeadings()
{
    if (gzState.verbose)
        gzPrint("method  crc     date  time  ");
    if (!gzState.quiet)
        gzPrint("compressed  uncompr. ratio uncompressed_name\n");
}

// Nothing for a format without one, and for an input that cannot seek. Sets the input's size.
std::optional<GzTrailer> readTrailer()
{
    if (gzState.method != GzMethod::Deflate || gzState.lastMember)
        return std::nullopt;
    const off_t start = ::lseek(gzState.inputDescriptor, -off_t{sizeof(GzTrailer)}, SEEK_END);
    if (start < 0)
        return std::nullopt;
    gzState.inputSize = start + sizeof(GzTrailer);
    // Bytes buffered while the header was read would otherwise be taken for the trailer.
    gzClearBuffers();
    return gzTakeLittleEndian<GzTrailer>();
}

const char* methodName()
{
    switch (gzState.method) {
    case GzMethod::Stored: return "store";
    case GzMethod::Lzw: return "compr";
    case GzMethod::Pack: return "pack ";
    case GzMethod::Lzh: return "lzh  ";
    case GzMethod::Deflate: return "defla";
    default: return "";
    }
}

// "Jan  2 03:04", cut from "Fri Jan  2 03:04:05 1970".
std::string dateAndTime(time_t stamp)
{
    constexpr size_t kWeekdayLength = 4;
    constexpr size_t kLength = 12;
    char text[26];
    return ::ctime_r(&stamp, text) ? std::string(text + kWeekdayLength, kLength) : "";
}

} // namespace

void Listing::Sizes::printRatio() const
{
    // 1000 plain bytes packed into 430, 30 of them headers, count as 1000 - 400 = 600 saved.
    gzDisplayRatio(plain - (compressed - headers), plain, stdout);
}

void Listing::printEntry()
{
    if (!std::exchange(hasHeadings_, true))
        printHeadings();

    // Must come before the sizes are printed, since it sets inputSize.
    const std::optional<GzTrailer> trailer = readTrailer();
    if (gzState.verbose) {
        gzPrint("%5s %08x %11s ", methodName(), trailer ? trailer->crc : kUnknownCrc,
                dateAndTime(gzState.timeStamp).c_str());
    }
    gzPrint("%9ld %9ld ", gzState.inputSize, trailer ? trailer->size : kGzUnknownSize);

    const Sizes sizes =
        trailer ? Sizes{gzState.inputSize, trailer->size, gzState.headerBytes} : Sizes{};
    sizes.printRatio();
    gzPrint(" %s\n", gzState.output());

    // One unknown size settles it for the whole run.
    totalsAreKnown_ = totalsAreKnown_ && trailer;
    totals_.compressed += sizes.compressed;
    totals_.plain += sizes.plain;
    totals_.headers += sizes.headers;
}

void Listing::printTotals() const
{
    if (!totalsAreKnown_ || totals_.compressed <= 0 || totals_.plain <= 0)
        return;
    if (gzState.verbose)
        gzPrint("                            ");
    gzPrint("%9ld %9ld ", totals_.compressed, totals_.plain);
    totals_.printRatio();
    gzPrint(" (totals)\n");
}
