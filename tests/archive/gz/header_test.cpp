/*
 * Feeds the decoder gzip and zip headers and checks their effect on the data, the status, the
 * messages and `gzState`. The fixtures are a member from zlib or an entry from `zipEntry`, altered
 * at fixed offsets by `memberWith` and `withByte`. Settings go in through the function given to
 * `decoded`, and what the decoder left in `gzState` has to be checked before the next run.
 */
#include "archive/gz/header.h"

#include "tests/archive/gz/harness.h"

namespace {

const std::string kText = "one two one two one two";

// A member with these flags and, behind its fixed header, these fields.
std::string memberWith(char flags, const std::string& fields = "")
{
    std::string member = zlibMember(kText);
    // Offset 3 holds the flags and 4 to 7 the time, so five bytes replace five and nothing behind
    // them moves.
    member.replace(3, 5, flags + littleEndian(1234));
    return member.insert(10, fields);
}

// A negative offset counts from the end: -1 is the top byte of a gzip member's length, -5 that of
// its CRC.
std::string withByte(std::string bytes, int offset, char byte)
{
    bytes[offset < 0 ? bytes.size() + offset : offset] = byte;
    return bytes;
}

void wantNameAndTime()
{
    gzState.outputName = "out/old";
    gzState.noName = gzState.noTime = false;
}

TEST(GzHeader, OptionalFieldsAreReadAndTheNameStaysInItsDirectory)
{
    const Outcome outcome = decoded(memberWith(0x1D, "\3\0abc../../etc/new\0remark\0"s), [] {
        wantNameAndTime();
        gzState.verbose = 1;
    });
    EXPECT_EQ(outcome.data, kText);
    EXPECT_EQ(outcome.messages, "kormix: dir/in: extra field of 3 bytes ignored\n");
    EXPECT_EQ(gzState.outputName, "out/new");
    EXPECT_EQ(gzState.timeStamp, 1234);
    // The extra field takes 5 bytes with its length, the name 14 and the remark 7, which makes 26.
    // The trailer adds 8.
    EXPECT_EQ(gzState.headerBytes, 10 + 26 + 8);

    EXPECT_THAT(decoded(memberWith(8, std::string(1020, 'n') + '\0'), wantNameAndTime).messages,
                HasSubstr("corrupted input -- file name too large"));
    expectDecodes(withByte(memberWith(0), 1, '\x9E'), kText);
}

TEST(GzHeader, UnknownFlagsNeedForceTwice)
{
    for (const std::string& member : {memberWith(0x40), memberWith(2, "\7\0"s)}) {
        EXPECT_EQ(decoded(member, [] { gzState.force = 1; }).data, "");
        EXPECT_EQ(decoded(member, [] { gzState.force = 2; }).data, kText);
    }
}

TEST(GzHeader, EveryRefusalSaysWhy)
{
    // Byte 10 starts the deflate data, where a 7 asks for a last block of type 3, which does not
    // exist. Byte 18 of a zip entry starts its packed size, so 23 becomes 5.
    const std::pair<std::string, const char*> cases[] = {
        {"", "\nkormix: dir/in: unexpected end of file\n"},
        {"plain", "\nkormix: dir/in: not in gzip format\n"},
        {withByte(memberWith(0), 2, 7), "unknown method 7 -- get newer version of gzip\n"},
        {memberWith(0x20), "dir/in is encrypted"},
        {memberWith(0x02), "dir/in is a a multi-part gzip file"},
        {memberWith(0x41), "dir/in has flags 0x41"},
        {withByte(memberWith(0), 10, 7), "invalid compressed data--format violated"},
        {withByte(memberWith(0), -5, 0), "invalid compressed data--crc error"},
        {withByte(memberWith(0), -1, 1), "invalid compressed data--length error"},
        {zipEntry(kText, 8).substr(0, 32), "not a valid zip file"},
        {zipEntry(kText, 6), "first entry not deflated or stored -- use unzip"},
        {zipEntry(kText, 8, 1), "encrypted file -- use unzip"},
        {withByte(zipEntry(kText, 0), 18, 5), "--length mismatch\nlen 23, siz 5\n"},
        {withByte(zipEntry(kText, 0), -1, '!'), "crc error"},
        {zipEntry(kText, 8) + zipEntry(kText, 0), "dir/in has more than one entry -- unchanged"},
    };
    for (const auto& [packed, message] : cases)
        expectRejected(packed, message);
}

TEST(GzHeader, TheFirstEntryOfAZipFileIsDecoded)
{
    for (const std::string& entry : {zipEntry(kText, 0), zipEntry(kText, 8), zipEntry(kText, 8, 8)})
        expectDecodes(entry + "PK\1\2", kText);

    // Two entries are refused above, but on standard output the first is still delivered, with a
    // warning.
    const Outcome first =
        decoded(zipEntry(kText, 8, 8) + zipEntry(kText, 0), [] { gzState.toStdout = true; });
    EXPECT_EQ(first.data, kText);
    EXPECT_EQ(first.status, 2);
    EXPECT_THAT(first.messages, HasSubstr("has more than one entry--rest ignored"));
    expectSurvivesDamage(zipEntry(kText, 8, 8), 1);
}

} // namespace
