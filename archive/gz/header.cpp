/*
 * Identifies the next member of the input and records in gzState how to decode it: the method, the
 * work routine and whether it is the last member. gzReadHeader tries the known magic numbers, then
 * a zip entry, then a plain copy if forced output goes to stdout, and otherwise rejects the input.
 * Signatures are peeked at before they are skipped, so a test that fails consumes nothing. Each
 * call counts one more part, and names, header size and zip entries matter only in the first.
 */
#include "archive/gz/header.h"

#include "archive/gz/decode_member.h"
#include "archive/gz/io.h"
#include "archive/gz/legacy/decoders.h"
#include "archive/gz/member_format.h"
#include "archive/gz/names.h"
#include "archive/gz/report.h"

#include <algorithm>

namespace {

constexpr int kForceThatAcceptsAnyFlags = 2;

struct Format {
    GzMagic magic;
    GzMethod method;
    GzWorkRoutine work;
    bool runsToEndOfInput;
};

constexpr Format kFormats[] = {
    {GzMagic::Gzip, GzMethod::Deflate, gzDecodeMember, false},
    {GzMagic::OldGzip, GzMethod::Deflate, gzDecodeMember, false},
    {GzMagic::Pack, GzMethod::Pack, gzDecodePack, false},
    {GzMagic::Lzw, GzMethod::Lzw, gzDecodeLzw, true},
    {GzMagic::Lzh, GzMethod::Lzh, gzDecodeLzh, true},
};

template <typename Signature>
bool inputStartsWith(Signature signature)
{
    const auto bytes = gzPeekInput(sizeof signature);
    // Near the end of the input fewer bytes may come back, so the size is tested before they are
    // loaded.
    return bytes.size() >= sizeof signature &&
           loadLittleEndian<Signature>(bytes.data()) == signature;
}

bool isFirstPart()
{
    return gzState.partNumber == 1;
}

// An encrypted member is refused at any force level. The other two kinds of flag complain, but
// pass from level 2 on; a forced multi-part member still goes through the test for reserved flags.
bool acceptFlags(unsigned flags)
{
    if (flags & GzHeaderFlag::Encrypted) {
        gzComplain("%s: %s is encrypted -- get newer version of gzip\n", gzState.program(),
                   gzState.input());
        return false;
    }
    const bool forced = gzState.force >= kForceThatAcceptsAnyFlags;
    if (flags & GzHeaderFlag::MultiPart) {
        gzComplain("%s: %s is a a multi-part gzip file -- get newer version of gzip\n",
                   gzState.program(), gzState.input());
        if (!forced)
            return false;
    }
    if (flags & GzHeaderFlag::Reserved) {
        gzComplain("%s: %s has flags 0x%x -- get newer version of gzip\n", gzState.program(),
                   gzState.input(), flags);
        return forced;
    }
    return true;
}

void readTimeStamp()
{
    const auto stamp = gzTakeLittleEndian<uint32_t>();
    // An unset noTime counts as true, so the stamp is kept only where noTime is explicitly false.
    // Zero means that no time was recorded.
    if (stamp != 0 && !gzState.noTime.value_or(true))
        gzState.timeStamp = stamp;
}

void skipPartNumber()
{
    const unsigned part = gzTakeLittleEndian<uint16_t>();
    if (gzState.verbose)
        gzPrintAside("%s: %s: part number %u\n", gzState.program(), gzState.input(), part);
}

void skipExtraField()
{
    const unsigned length = gzTakeLittleEndian<uint16_t>();
    if (gzState.verbose) {
        gzPrintAside("%s: %s: extra field of %u bytes ignored\n", gzState.program(),
                     gzState.input(), length);
    }
    gzSkipInput(length);
}

void skipText()
{
    while (gzTakeByte() != 0) {
    }
}

// The stored name never chooses the directory.
void readName()
{
    // An unwanted name must still be read to its final zero, or the next field would start in the
    // middle of it.
    if (gzState.noName.value_or(true) || (gzState.toStdout && !gzState.list) || !isFirstPart())
        return skipText();

    // With output dir/a and stored name x/b, this is 4, and the replacement at the end gives
    // dir/b.
    const size_t directoryLength = gzBaseName(gzState.output()) - gzState.output();
    std::string name;
    while (const char letter = gzTakeByte()) {
        name += letter;
        // Testing after each letter stops a name that has no terminator before it can grow without
        // bound.
        if (directoryLength + name.size() > kGzMaxNameLength)
            gzError("corrupted input -- file name too large");
    }
    gzState.outputName.replace(directoryLength, std::string::npos, gzBaseName(name.c_str()));
}

bool readGzipHeader()
{
    if (const int method = gzTakeByte(); method != static_cast<int>(GzMethod::Deflate)) {
        gzComplain("%s: %s: unknown method %d -- get newer version of gzip\n", gzState.program(),
                   gzState.input(), method);
        return false;
    }
    const unsigned flags = gzTakeByte();
    if (!acceptFlags(flags))
        return false;

    readTimeStamp();
    gzTakeByte(); // how hard the compressor tried
    gzTakeByte(); // the system it ran on
    // The optional fields follow in this fixed order. Each one that is flagged must be consumed
    // even if its content is ignored, because nothing else marks where the next begins.
    if (flags & GzHeaderFlag::MultiPart)
        skipPartNumber();
    if (flags & GzHeaderFlag::ExtraField)
        skipExtraField();
    if (flags & GzHeaderFlag::Name)
        readName();
    if (flags & GzHeaderFlag::Comment)
        skipText();

    if (isFirstPart()) {
        // bytesIn includes bytes that are buffered but not yet used. With 1000 read and the
        // position at 18 of 1000, 1000 - 982 = 18 have been taken. The trailer is added so that
        // headerBytes covers all the framing around the data.
        const int64_t taken = gzState.bytesIn - (gzState.inputCount - gzState.inputPosition);
        gzState.headerBytes = taken + sizeof(GzTrailer);
    }
    return true;
}

GzMethod select(GzMethod method, GzWorkRoutine work, bool lastMember)
{
    gzState.work = work;
    gzState.lastMember = lastMember;
    return gzState.method = method;
}

GzMethod rejectUnknownFormat()
{
    // After a good member, unknown bytes earn only a notice; at the start they make the input an
    // error.
    if (isFirstPart()) {
        gzComplain("\n%s: %s: not in gzip format\n", gzState.program(), gzState.input());
        return GzMethod::Unknown;
    }
    gzNotice("\n%s: %s: decompression OK, trailing garbage ignored\n", gzState.program(),
             gzState.input());
    return GzMethod::TrailingGarbage;
}

GzStatus rejectZipEntry(const char* reason)
{
    gzComplain("\n%s: %s: %s\n", gzState.program(), gzState.input(), reason);
    return GzStatus::Error;
}

} // namespace

GzMethod gzReadHeader(int input)
{
    gzState.inputDescriptor = input;
    gzState.method = GzMethod::Unknown;
    gzState.lastMember = false;
    gzState.headerBytes = 0;
    gzState.zipEntry.reset();
    // Must come before the tests of isFirstPart() below, and must stand at 0 before a file's first
    // member.
    ++gzState.partNumber;

    for (const Format& format : kFormats) {
        if (!inputStartsWith(format.magic))
            continue;
        gzSkipInput(sizeof format.magic);
        // The magic is already consumed here, so a bad gzip header ends the search instead of
        // letting another format try.
        if (format.method == GzMethod::Deflate && !readGzipHeader())
            return GzMethod::Unknown;
        return select(format.method, format.work, format.runsToEndOfInput);
    }

    if (isFirstPart() && gzAtZipEntry()) {
        // On success this has set gzState.method to Stored or Deflate, which is passed on below.
        // Only the first entry is decoded, so it counts as the last member.
        if (gzCheckZipHeader(input) != GzStatus::Ok)
            return GzMethod::Unknown;
        return select(gzState.method, gzDecodeMember, true);
    }

    const bool passAnythingOn = gzState.force && gzState.toStdout;
    // Nothing has been skipped yet, so the copy starts at the first byte. This applies to later
    // parts too: bytes after a good member are then copied, not ignored.
    if (passAnythingOn && !gzState.list)
        return select(GzMethod::Stored, gzCopy, true);
    // An empty or one-byte file is reported as cut short, not as a foreign format.
    if (!passAnythingOn && isFirstPart() && gzPeekInput(sizeof(GzMagic)).size() < sizeof(GzMagic))
        gzUnexpectedEnd();
    return rejectUnknownFormat();
}

GzStatus gzCheckZipHeader(int input)
{
    gzState.inputDescriptor = input;
    // The header, name and extra field must all fit in what one peek returns, since the length
    // test below measures against it.
    const auto bytes = gzPeekInput(kGzInputSize);
    ZipLocalHeader header{};
    // A short input leaves the rest of the header zero, and then fails the length test because
    // `length` is at least the header's size.
    std::memcpy(&header, bytes.data(), std::min(bytes.size(), sizeof header));

    const size_t length = sizeof header + header.nameLength + header.extraLength;
    if (length > bytes.size() || header.signature != ZipLocalHeader::kSignature)
        return rejectZipEntry("not a valid zip file");
    const auto method = static_cast<GzMethod>(header.method);
    if (method != GzMethod::Stored && method != GzMethod::Deflate)
        return rejectZipEntry("first entry not deflated or stored -- use unzip");
    if (header.flags & ZipLocalHeader::kEncrypted)
        return rejectZipEntry("encrypted file -- use unzip");

    // Skipped only once all tests have passed, which leaves the input at the entry's data.
    gzSkipInput(length);
    gzState.method = method;
    // If the sizes follow the data, the checksum and sizes stored here are not the final ones, so
    // the flag is kept beside them.
    gzState.zipEntry = {(header.flags & ZipLocalHeader::kSizesFollowData) != 0, header.crc,
                        header.compressedSize, header.size};
    return GzStatus::Ok;
}

bool gzAtZipEntry()
{
    return inputStartsWith(ZipLocalHeader::kSignature);
}
