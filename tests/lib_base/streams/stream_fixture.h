// Streams to and from bytes that a person can read.

#pragma once

#include "lib_base/streams/memory_stream.h"
#include "tests/support/assertions.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_view_literals;

inline constexpr auto kCurrent = TMemoryStream::kCurrent;

inline std::string_view bytesOf(const TMemoryStream& stream)
{
    return {stream.Data(), stream.Size()};
}

// Positioned at its start.
inline TMemoryStream streamOf(std::string_view bytes)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    return stream;
}

// Checks that `read(stream, throws)` reports `failure` in both ways on a stream of `bytes`.
template <typename Read>
void expectFailure(std::string_view bytes, const std::string& failure, Read read)
{
    TMemoryStream strict = streamOf(bytes);
    EXPECT_EQ(assertionOf([&] { read(strict, true); }), failure);

    TMemoryStream lenient = streamOf(bytes);
    testing::internal::CaptureStdout();
    read(lenient, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n[WARN ][SERVER] " + failure);
}
