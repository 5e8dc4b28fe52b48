/*
 * Checks thin wrappers around zlib that take 32-bit lengths: the length goes in as the buffer's
 * capacity and comes back as the number of bytes written.
 */
#include "archive/zlib_wrappers.h"

#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace {

const std::string kText(500, 'q');

std::string packedText()
{
    std::string packed(100, '\0');
    uint32_t length = packed.size();
    EXPECT_EQ(zlibCompress(packed.data(), &length, kText.data(), kText.size()), Z_OK);
    packed.resize(length);
    return packed;
}

// The status, and the bytes that the length written back covers.
std::pair<int, std::string> unpack(const std::string& packed, uint32_t capacity)
{
    // `capacity` is passed by value and overwritten by the call, so the substr keeps just the
    // bytes that the wrapper claims to have written.
    std::string text(capacity, '\0');
    const int status = zlibUncompress(text.data(), &capacity, packed.data(), packed.size());
    return {status, text.substr(0, capacity)};
}

TEST(ZlibWrappers, TheLengthComesBackWhateverTheStatus)
{
    EXPECT_EQ(unpack(packedText(), 600), std::pair(Z_OK, kText));
    // With room for 7 of 500 bytes the call fails, yet it reports 7 and those bytes are valid.
    EXPECT_EQ(unpack(packedText(), 7), std::pair(Z_BUF_ERROR, kText.substr(0, 7)));
}

TEST(ZlibWrappers, DamagedInputIsNeverASuccess)
{
    for (const std::string& bad : {std::string(), std::string("plain"), packedText().substr(0, 9)})
        EXPECT_EQ(unpack(bad, 600).first, Z_DATA_ERROR);
}

TEST(ZlibWrappers, TheLevelIsPassedOn)
{
    char packed[600];
    uint32_t length = sizeof packed;
    EXPECT_EQ(zlibCompress2(packed, &length, kText.data(), kText.size(), 0), Z_OK);
    // Level 0 stores without compressing, so zlib's framing makes the result longer than the text.
    EXPECT_GT(length, kText.size());
    // Levels end at 9, so 10 is refused and the length drops to 0.
    EXPECT_EQ(zlibCompress2(packed, &length, kText.data(), kText.size(), 10), Z_STREAM_ERROR);
    EXPECT_EQ(length, 0u);
}

} // namespace
