#include "lib_base/streams/binary_buffer.h"
#include "lib_base/text/symbol_table.h"
#include "tests/lib_base/streams/stream_fixture.h"

namespace {

TEST(TextRecords, Strings)
{
    TMemoryStream stream;
    stream.WriteQVString("abc");
    stream.WriteQVString(nullptr);
    stream.WriteQVString(tString("de"));
    stream.WriteChars("end");
    EXPECT_EQ(bytesOf(stream), "abc\0\0de\0end"sv);

    stream.Seek(0);
    EXPECT_EQ(stream.ReadQVString(5).view(), "de");
    const tString kept = stream.ReadQVString();
    EXPECT_EQ(stream.ReadQVString().view(), "");
    EXPECT_EQ(stream.ReadQVString().view(), "de");
    EXPECT_EQ(stream.ReadQVString().view(), "");
    EXPECT_EQ(stream.Remaining(), 3u);
    EXPECT_EQ(kept.view(), "abc");
}

TEST(TextRecords, AStringIsMeasuredAgainstWhatRemains)
{
    expectFailure(
        "", "Invalid TMemoryStream::ReadQVString",
        [](TMemoryStream& stream, bool throws) { stream.ReadQVString(kCurrent, throws); });
    expectFailure("abc\0"sv, "Invalid String Len TMemoryStream::ReadQVString",
                  [](TMemoryStream& stream, bool throws) {
                      stream.Seek(2);
                      EXPECT_EQ(stream.ReadQVString(0, throws).view(), "");
                  });
}

TEST(TextRecords, Symbols)
{
    tSymTab table;
    TMemoryStream stream = streamOf("NAME\0name\\name\0no end"sv);
    const char* symbol = stream.ReadSymbol(table, false);
    EXPECT_STREQ(symbol, "NAME");
    EXPECT_EQ(stream.ReadSymbolToBackslash(table, true), symbol);
    EXPECT_EQ(table.lock.Owner(), 0u);

    table.lockFlag = true;
    EXPECT_STREQ(stream.ReadSymbol(table, false), "name");
    EXPECT_EQ(table.lock.Owner(), pthread_self());
    EXPECT_EQ(stream.ReadSymbol(table, false), nullptr);
}

TEST(TextRecords, ShortStrings)
{
    TMemoryStream stream;
    stream.WriteShortString("hi");
    stream.WriteShortString(tString());
    stream.WriteShortBytes("x\0y", 3, 4);
    EXPECT_EQ(bytesOf(stream), "\2hi\0\3x\0y"sv);

    stream.Seek(0);
    EXPECT_EQ(stream.ReadShortLength(4), 3);
    EXPECT_EQ(stream.ReadShortString(4).view(), "x\0y"sv);
    EXPECT_EQ(stream.ReadShortString().view(), "hi");
    EXPECT_EQ(stream.ReadShortString().view(), "");
    EXPECT_EQ(streamOf("\4ab").ReadShortString().view(), "ab\0\0"sv);

    stream.Clear();
    EXPECT_EQ(assertionOf([&] { stream.WriteShortString(std::string(255, 'x').c_str()); }),
              "Incompatible string size.");
    stream.WriteShortString(std::string(254, 'x').c_str());
    EXPECT_EQ(stream.Size(), 255u);
}

TEST(TextRecords, Blocks)
{
    TMemoryStream stream;
    EXPECT_EQ(stream.WriteQVBin("ab", 2, kCurrent, true), 2u);
    EXPECT_EQ(bytesOf(stream), "\2\0\0\0ab\0"sv);
    stream.WriteQVBin(nullptr, 0, kCurrent, true);
    stream.WriteQVBin("c", 1, 10);
    EXPECT_EQ(bytesOf(stream), "\2\0\0\0ab\0\0\0\0\1\0\0\0c"sv);
    EXPECT_EQ(assertionOf([&] { stream.WriteQVBin("", -1); }),
              "Invalid negative buffer size on TMemoryStream::WriteQVBin");

    char block[4] = "...";
    stream.Seek(0);
    EXPECT_EQ(stream.ReadQVBin(block), 2u);
    EXPECT_EQ(stream.ReadQVBin(block, 10), 1u);
    EXPECT_STREQ(block, "cb.");
    EXPECT_EQ(streamOf("\3\0\0\0z"sv).ReadQVBin(block), 1u);
    expectFailure("\xFF\xFF\xFF\xFFtoo much", "Invalid ReadQVBin",
                  [&](TMemoryStream& bad, bool throws) { bad.ReadQVBin(block, kCurrent, throws); });
}

TEST(TextRecords, ABinaryBufferComesBackOneByteLonger)
{
    TMemoryStream stream;
    tBinaryBuffer buffer("ab", 2);
    stream.WriteBinaryBuffer(buffer);
    stream.WriteBinaryBuffer(tBinaryBuffer());
    EXPECT_EQ(bytesOf(stream), "\2\0\0\0ab\0\0\0\0"sv);

    stream.Seek(0);
    EXPECT_EQ(stream.ReadBinaryBuffer(buffer), 2u);
    const tBinaryBuffer sharer = buffer;
    EXPECT_EQ(stream.ReadBinaryBuffer(buffer), 0u);
    buffer.SetRef(buffer.Ref());
    EXPECT_EQ(std::string_view(buffer.Data(), buffer.Length()), "\0"sv);
    EXPECT_EQ(std::string_view(sharer.Data(), sharer.Length()), "ab\0"sv);

    for (const auto damaged : {"\3\0\0\0ab"sv, "\xFF\xFF\xFF\x7F"sv, "\xFF\xFF\xFF\xFF"sv}) {
        EXPECT_EQ(assertionOf([&] { streamOf(damaged).ReadBinaryBuffer(buffer, kCurrent, false); }),
                  "Invalid binary buffer");
    }
}

TEST(TextRecords, NestedStreams)
{
    const TMemoryStream inner = streamOf("abc");
    TMemoryStream outer;
    outer.WriteStream(&inner);
    outer.WriteStream(nullptr);
    EXPECT_EQ(bytesOf(outer), "\3\0\0\0abc\0\0\0\0"sv);

    TMemoryStream target = streamOf("something longer");
    outer.Seek(0);
    EXPECT_TRUE(outer.ReadNextStream(target));
    EXPECT_EQ(outer.ReadStream(nullptr), 0u);
    EXPECT_FALSE(outer.ReadNextStream(target));
    EXPECT_EQ(bytesOf(target), "abc");

    EXPECT_EQ(streamOf("\xFF\xFF\xFF\xFFxy").ReadStream(&target), 6u);
    EXPECT_EQ(bytesOf(target), "xy");
}

TEST(TextRecords, AStreamCanBeWrittenIntoItself)
{
    const std::string text(200, 'x');
    TMemoryStream stream = streamOf(text);
    stream.Seek(200);
    stream.WriteStream(&stream);
    EXPECT_EQ(bytesOf(stream).substr(204), text);
}

TEST(TextRecords, HexText)
{
    TMemoryStream stream(1);
    stream.Write("stale", 5);
    tString text = " 0aff ";
    stream.FromHexText(text);
    EXPECT_EQ(text.view(), "0AFF");
    EXPECT_EQ(stream.ToHexText().view(), "000AFF");

    text = "abc";
    EXPECT_EQ(assertionOf([&] { stream.FromHexText(text); }), "string index out of bounds");
    text = "000g";
    EXPECT_EQ(assertionOf([&] { stream.FromHexText(text); }), "");
    EXPECT_EQ(stream.Size(), 1u);
}

} // namespace
