/*
 * Writes and reads the composite records of TMemoryStream: string lists, variants, file info and
 * user info. The tests spell out the expected bytes, so they pin the stored format as well as the
 * round trip. Integers are stored low byte first, and most lists begin with a count of four bytes.
 * Damaged records matter as much as good ones, above all counts that promise more than the input
 * holds.
 */
#include "lib_base/files/file_info.h"
#include "lib_base/streams/user_info.h"
#include "lib_base/text/string_list.h"
#include "lib_base/variant.h"
#include "tests/lib_base/streams/stream_fixture.h"

namespace {

TEST(ListRecords, StringLists)
{
    tStringList list;
    list.Add("ab");
    list.Add("");
    TMemoryStream stream;
    stream.WriteStringList(list);
    EXPECT_EQ(bytesOf(stream), "\2\0\0\0ab\0\0"sv);

    stream.Seek(0);
    stream.ReadStringList(list);
    // Reading appends, so the two strings come back at positions 2 and 3, after the originals.
    EXPECT_STREQ(list.Get(2), "ab");
    EXPECT_STREQ(list.Get(3), "");

    expectFailure("\1\0\0"sv, "Invalid ReadStringList", [&](TMemoryStream& bad, bool throws) {
        bad.ReadStringList(list, kCurrent, throws);
    });
    // A count of 2,147,483,647 with one byte behind it raises the assertion even though `throws`
    // is false.
    EXPECT_EQ(
        assertionOf([&] { streamOf("\xFF\xFF\xFF\x7Fx").ReadStringList(list, kCurrent, false); }),
        "Invalid ReadStringList");
    // None of the failed reads added an entry.
    EXPECT_EQ(list.Count(), 4);
}

TEST(ListRecords, VariantsOfEveryType)
{
    tVariant value('A');
    tVariantList& list = value.List();
    list.Emplace('C')->Text() = "hi";
    // The embedded null rules out a terminated text, so this one is stored as 'I' with its length
    // of 3 in front, where "hi" is stored as 'C'.
    list.Emplace('C')->Text() = "a\0b"sv;
    list.Emplace('N')->Number() = 1.5;
    list.Emplace('D')->Date() = 2;
    list.Emplace('L')->Logical() = true;
    list.Emplace('A')->List().Emplace('U');
    const auto record = "A\6\0\0\0"
                        "Chi\0"
                        "I\3\0\0\0a\0b"
                        "N\0\0\0\0\0\0\xF8\x3F"
                        "D\0\0\0\0\0\0\0\x40"
                        "L\1"
                        "A\1\0\0\0U"sv;
    TMemoryStream stream;
    stream.WriteQVVariant(value);
    EXPECT_EQ(bytesOf(stream), record);

    tVariant read;
    streamOf(record).ReadQVVariant(read);
    // The 'I' of the record exists in storage alone: the value read is an ordinary 'C', and
    // writing it again chooses 'I' again.
    EXPECT_EQ(read.List()[1]->Type(), 'C');
    stream.Clear();
    stream.WriteQVVariant(read);
    EXPECT_EQ(bytesOf(stream), record);
}

TEST(ListRecords, AVariantListIsAppendedTo)
{
    tVariantList list;
    streamOf("\2\0\0\0UU"sv).ReadVariantList(list);
    streamOf("\1\0\0\0L\1"sv).ReadVariantList(list);
    // A count of -1 is accepted and adds nothing, leaving the three entries from the reads before.
    streamOf("\xFF\xFF\xFF\xFF").ReadVariantList(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Last()->Logical());
}

TEST(ListRecords, DamagedVariants)
{
    std::string bottomless;
    // Each five bytes open a list whose single element is another list, 200,000 levels deep. The
    // failure has to be reported without following them until the call stack runs out.
    for (int i = 0; i < 200'000; ++i)
        bottomless += "A\1\0\0\0"sv;

    tVariant value;
    const auto read = [&](TMemoryStream& stream, bool throws) {
        stream.ReadQVVariant(value, kCurrent, throws);
    };
    expectFailure("", "Invalid ReadQVVariant", read);
    expectFailure("N123", "Invalid ReadQVDouble", read);
    // The text claims three bytes and has two.
    expectFailure("I\3\0\0\0ab"sv, "Invalid ReadQVVariant", read);
    expectFailure("A\xFF\xFF\xFF\x7FU", "Invalid ReadVariantList", read);
    // Either count would fit alone. Believing both, nested lists grow by the square of the input.
    expectFailure("A\3\0\0\0A\3\0\0\0UUU"sv, "Invalid ReadVariantList", read);
    expectFailure(bottomless, "Invalid ReadVariantList", read);
    // As signed numbers these lengths are -1 and -2, and each ends in a different assertion.
    EXPECT_EQ(assertionOf([&] { streamOf("I\xFF\xFF\xFF\xFF").ReadQVVariant(value); }), "");
    EXPECT_EQ(assertionOf([&] { streamOf("I\xFE\xFF\xFF\xFF").ReadQVVariant(value); }),
              "String size overflow!");
}

TEST(ListRecords, FileInfoLists)
{
    tDMFileInfoList list;
    list.Emplace("f", 5, 5'000'000'000, FileAttribute::Archive);
    // An entry is a terminated name, a number of four bytes, the size as decimal text, which lets
    // it pass 32 bits, and the attributes. An empty name in place of a further entry ends the
    // list, so no count is stored.
    const auto record = "f\0\5\0\0\0"
                        "5000000000\0\x20\0\0\0"
                        "\0"sv;
    TMemoryStream stream;
    stream.WriteFileInfoList(list);
    EXPECT_EQ(bytesOf(stream), record);

    list.Emplace();
    // An entry without a name would read back as the end of the list, so writing one is an
    // assertion.
    EXPECT_EQ(assertionOf([&] { stream.WriteFileInfoList(list); }), "");
    // Unlike the string and variant lists, this one is replaced by what is read: both old entries
    // are gone.
    streamOf(record).ReadFileInfoList(list);
    stream.Clear();
    stream.WriteFileInfoList(list);
    EXPECT_EQ(bytesOf(stream), record);

    // Four bytes hold the name and just half of the number after it.
    EXPECT_EQ(assertionOf([&] { streamOf(record.substr(0, 4)).ReadFileInfoList(list); }),
              "Invalid ReadQVInt");
}

TEST(ListRecords, UserInfo)
{
    // The letters are the eleven texts in stored order, with the numbers 1 to 4 between them: the
    // handle, two integers and one of eight bytes.
    const std::string fields("a\0b\0\1\0\0\0c\0d\0e\0f\0g\0\2\0\0\0\3\0\0\0h\0"
                             "\4\0\0\0\0\0\0\0i\0j\0k\0"sv);
    const std::string noExtras("\0\0\0\0"sv);
    // After a first number, here 1, comes the count of extras, each a text and an integer.
    const std::string twoExtras("\1\0\0\0\2\0\0\0x\0\7\0\0\0y\0\7\0\0\0"sv);
    const std::string two("\2\0\0\0"sv);

    tMonitorUserInfoList list;
    TMemoryStream stream = streamOf(two + fields + twoExtras + fields + noExtras);
    stream.ReadUserInfoList(list);
    // Nothing is left over, so the extras of the first user were stepped over and the second user
    // began at the right byte.
    EXPECT_EQ(stream.Remaining(), 0u);
    EXPECT_EQ(list.Last()->texts[10].view(), "k");
    EXPECT_EQ(list.Last()->handle, 1);
    EXPECT_EQ(list.Last()->integers[1], 3);
    EXPECT_EQ(list.Last()->wideInteger, 4);

    stream.Clear();
    stream.WriteUserInfoList(list);
    // Extras are not kept: both users are written without them.
    EXPECT_EQ(bytesOf(stream), two + fields + noExtras + fields + noExtras);

    const std::string one("\1\0\0\0"sv);
    const std::string huge("\xFF\xFF\xFF\x7F");
    // In turn: a count cut to three bytes, a huge count of users, and a huge count of extras
    // behind a complete user.
    for (const std::string& damaged : {one.substr(1), huge + fields, one + fields + one + huge}) {
        expectFailure(
            damaged, "Invalid tMonitorUserInfoList",
            [&](TMemoryStream& bad, bool throws) { bad.ReadUserInfoList(list, kCurrent, throws); });
    }
}

} // namespace
