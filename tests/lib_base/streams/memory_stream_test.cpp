/*
 * Checks the stream that the record formats are built on: the bytes of each scalar type, the
 * growth of its block, and reads and writes with and without an offset. A call without an offset
 * works at the current position and advances it. A call with one leaves the position alone.
 * Further tests cover stale bytes, sizes near the 32-bit limit and copying.
 */
#include "lib_base/streams/memory_stream.h"

#include "tests/lib_base/streams/stream_fixture.h"

#include <type_traits>

namespace {

using S = TMemoryStream;

// Stores multi-byte values in reverse order.
struct SwappedStream : TMemoryStream {
    SwappedStream() { setSwapped(true); }
};

// Runs one pair of write and read methods in both byte orders and then on a record that is one
// byte short. type_identity_t keeps `value` out of the deduction, so T comes from the methods and
// a literal such as 0xFE is converted to it.
template <typename T>
void expectPair(const std::string& name, uint32_t (S::*write)(T, uint32_t),
                T (S::*read)(uint32_t, bool), std::type_identity_t<T> value, std::string_view bytes)
{
    SCOPED_TRACE(name);
    // The parameter is a reference, so a SwappedStream arrives whole and keeps its setting.
    const auto check = [&](TMemoryStream&& stream, std::string_view stored) {
        EXPECT_EQ((stream.*write)(value, kCurrent), stored.size());
        EXPECT_EQ(bytesOf(stream), stored);
        stream.Seek(0);
        EXPECT_EQ((stream.*read)(kCurrent, true), value);
        EXPECT_EQ(stream.Remaining(), 0u);
    };
    check(TMemoryStream(), bytes);
    // Swapping must give exactly the mirrored bytes, and the read must undo it.
    check(SwappedStream(), std::string(bytes.rbegin(), bytes.rend()));

    expectFailure(bytes.substr(1), "Invalid Read" + name, [&](TMemoryStream& stream, bool throws) {
        // A value that is cut short reads as zero and leaves the position where it was, so nothing
        // is half consumed.
        EXPECT_EQ((stream.*read)(kCurrent, throws), T{});
        EXPECT_EQ(stream.Tell(), 0u);
    });
}

TEST(MemoryStream, EveryValueHasItsBytesAndItsFailure)
{
    // The values below are written so that their bytes count up from 1 in storage: 0x0201 is
    // stored as 01 02.
    const auto two = "\x01\x02"sv;
    const auto four = "\x01\x02\x03\x04"sv;
    const auto eight = "\x01\x02\x03\x04\x05\x06\x07\x08"sv;
    const auto oneAndAHalf = "\0\0\0\0\0\0\xF8\x3F"sv;

    expectPair("QVByte", &S::WriteQVByte, &S::ReadQVByte, 0xFE, "\xFE");
    expectPair("QVChar", &S::WriteQVChar, &S::ReadQVChar, 'c', "c");
    expectPair("QVBoolean", &S::WriteQVBoolean, &S::ReadQVBoolean, true, "\x01");
    expectPair("QVDbgact", &S::WriteQVDbgact, &S::ReadQVDbgact, 2, "\x02");
    expectPair("QVDbgenv", &S::WriteQVDbgenv, &S::ReadQVDbgenv, 3, "\x03");
    expectPair("QVint16", &S::WriteQVint16, &S::ReadQVint16, -2, "\xFE\xFF");
    expectPair("QVUint16", &S::WriteQVUint16, &S::ReadQVUint16, 0x0201, two);
    expectPair("QVShort", &S::WriteQVShort, &S::ReadQVShort, 0x0201, two);
    expectPair("QvWord", &S::WriteQvWord, &S::ReadQvWord, 0x0201, two);
    expectPair("QVHandleC", &S::WriteQVHandleC, &S::ReadQVHandleC, 0x0201, two);
    expectPair("QVMsg", &S::WriteQVMsg, &S::ReadQVMsg, 0x0201, two);
    expectPair("QVCoords", &S::WriteQVCoords, &S::ReadQVCoords, 0x0201, two);
    expectPair("QVkeyCode", &S::WriteQVkeyCode, &S::ReadQVkeyCode, 0x0201, two);
    expectPair("QVInt", &S::WriteQVInt, &S::ReadQVInt, -2, "\xFE\xFF\xFF\xFF");
    expectPair("QVUint", &S::WriteQVUint, &S::ReadQVUint, 0x04030201, four);
    expectPair("QVHandleF", &S::WriteQVHandleF, &S::ReadQVHandleF, 0x04030201, four);
    expectPair("QVHandleT", &S::WriteQVHandleT, &S::ReadQVHandleT, 0x04030201, four);
    expectPair("QVHandleW", &S::WriteQVHandleW, &S::ReadQVHandleW, 0x04030201, four);
    expectPair("QVColor", &S::WriteQVColor, &S::ReadQVColor, 0x04030201, four);
    // The name serves for the failure message, and ReadQVInt64 reports itself as ReadQVInt.
    expectPair("QVInt", &S::WriteQVInt64, &S::ReadQVInt64, 0x0807060504030201, eight);
    expectPair("QVInt", &S::WriteQVLong, &S::ReadQVInt64, 0x0807060504030201, eight);
    expectPair("QVUint64", &S::WriteQVUint64, &S::ReadQVUint64, 0x0807060504030201, eight);
    expectPair("QvFileTime", &S::WriteQvFileTime, &S::ReadQvFileTime, 0x0807060504030201, eight);
    expectPair("QVDouble", &S::WriteQVDouble, &S::ReadQVDouble, 1.5, oneAndAHalf);
    // The long double is stored in the eight bytes of a double. 1.5 is exact in both, so it
    // survives.
    expectPair("QVDatetime", &S::WriteQVDatetime, &S::ReadQVDatetime, 1.5L, oneAndAHalf);
}

TEST(MemoryStream, CapacityGrowsInStepsAndNeverShrinks)
{
    TMemoryStream stream;
    stream.WriteQVByte(1);
    EXPECT_EQ(stream.Capacity(), 1u);
    stream.WriteQVByte(2);
    // The first byte got a block of exactly its size. After that the capacity goes to the next
    // multiple of 256 above the size, so 2 gives 256 and 512 gives 768.
    EXPECT_EQ(stream.Capacity(), 256u);
    stream.SetSize(512, false);
    EXPECT_EQ(stream.Capacity(), 768u);
    // With true the capacity is exactly what was asked for, 1000 and not 1024. Clear then keeps
    // the block.
    stream.SetSize(1000, true);
    stream.Clear();
    EXPECT_EQ(stream.Capacity(), 1000u);
    EXPECT_EQ(stream.Tell(), 0u);
}

TEST(MemoryStream, OffsetsIgnoreTheBaseAndLeaveThePosition)
{
    // The base reserves four bytes at the front. Positions count from behind it, while explicit
    // offsets count from the very start, so the 7 lands in the reserved bytes and the 5 after
    // them.
    TMemoryStream stream(4);
    stream.WriteQVShort(5);
    stream.WriteQVShort(7, 0);
    EXPECT_EQ(bytesOf(stream), "\7\0\0\0\5\0"sv);
    EXPECT_EQ(stream.Tell(), 2u);
    // A seek past the end stops at the end: six bytes less the base of four.
    EXPECT_EQ(stream.Seek(1000), 2u);
    stream.Seek(0);
    EXPECT_EQ(stream.ReadQVShort(0), 7);
    EXPECT_EQ(stream.ReadQVShort(), 5);

    // A size smaller than the base pulls the position back to 0. Clear then restores the four base
    // bytes.
    stream.SetSize(1, false);
    EXPECT_EQ(stream.Tell(), 0u);
    EXPECT_EQ(stream.Remaining(), 0u);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 4u);
}

TEST(MemoryStream, ReadsTakeWhatThereIs)
{
    TMemoryStream stream = streamOf("\1\2\3\4\5");
    char bytes[8];
    // At an explicit offset a short read takes the two bytes left, 4 and 5, and the missing upper
    // ones count as zero.
    EXPECT_EQ(stream.ReadQVInt(3), 0x0504);
    EXPECT_EQ(stream.Read(bytes, 8, 20), 0u);
    EXPECT_EQ(stream.PeekQVInt(), 0x04030201);
    EXPECT_EQ(stream.Read(bytes, 3), 3u);
    // At the current position the same shortage, two bytes for an int, gives 0 instead of a
    // partial value.
    EXPECT_EQ(stream.PeekQVInt(kCurrent, false), 0);
    // The length is cut to the two bytes that remain, so the small buffer is not overrun.
    EXPECT_EQ(stream.Read(bytes, UINT32_MAX), 2u);
    EXPECT_EQ(stream.Tell(), 5u);
}

TEST(MemoryStream, OldBytesNeverShowThroughAGap)
{
    TMemoryStream stream = streamOf("secrets");
    stream.Clear();
    // Clear keeps the block with its old bytes. The three skipped before the "x" and the two added
    // after it must be zeroed.
    stream.Write("x", 1, 3);
    stream.SetSize(6, false);
    EXPECT_EQ(bytesOf(stream), "\0\0\0x\0\0"sv);
}

TEST(MemoryStream, SizesDoNotWrapAround)
{
    TMemoryStream stream = streamOf("abcd");
    stream.Seek(4);
    const std::string tooLarge = "Memory Unlink Error!";
    // Offset 4,294,967,293 plus 4 bytes is 2^32 + 1, which would wrap to 1 in 32 bits and seem to
    // fit. The next line reaches the same sum from position 4.
    EXPECT_EQ(assertionOf([&] { stream.Write("1234", 4, UINT32_MAX - 2); }), tooLarge);
    EXPECT_EQ(assertionOf([&] { stream.Write("", UINT32_MAX - 2); }), tooLarge);
    EXPECT_EQ(assertionOf([&] { stream.SetSize(0xAAAAAAAA, true); }), tooLarge);
    EXPECT_EQ(bytesOf(stream), "abcd");
}

TEST(MemoryStream, ACopyIsEqualAndOnItsOwn)
{
    TMemoryStream original(1);
    original.Write("abc", 3);
    original.Seek(1);
    TMemoryStream copy(original);
    // This overwrites the "b" of the original. The copy has its own bytes and has taken over
    // position 1, so it still reads 'b'.
    original.Write("X", 1);
    EXPECT_EQ(bytesOf(copy), "\0abc"sv);
    EXPECT_EQ(copy.ReadQVChar(), 'b');
}

} // namespace
