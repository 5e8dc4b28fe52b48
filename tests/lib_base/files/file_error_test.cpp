#include "lib_base/files/file_error.h"

#include <gmock/gmock.h>

#include <utility>

namespace {

int codeOf(int err)
{
    return static_cast<int>(hostToFE(err, "x", 7));
}

TEST(FileError, EveryKnownErrnoHasItsCode)
{
    struct Run {
        int firstErr, lastErr, firstCode;
    };
    const Run runs[] = {
        {-1, 0, -1},   {1, 1, 691},    {2, 2, 161},     {3, 5, 693},   {6, 6, 8},     {7, 8, 696},
        {9, 9, 4},     {10, 11, 698},  {12, 12, 7},     {13, 13, 13},  {14, 14, 6},   {15, 16, 701},
        {17, 17, 159}, {18, 19, 704},  {20, 20, 121},   {21, 21, 52},  {22, 22, 160}, {23, 29, 709},
        {30, 30, 86},  {31, 35, 717},  {36, 36, 163},   {37, 38, 723}, {39, 39, 118}, {40, 40, 5},
        {42, 57, 726}, {59, 124, 742}, {130, 131, 813},
    };
    testing::internal::CaptureStdout();
    for (const Run& run : runs) {
        for (int err = run.firstErr; err <= run.lastErr; ++err)
            EXPECT_EQ(codeOf(err), run.firstCode + err - run.firstErr) << "errno " << err;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(FileError, AnUnknownErrnoIsReportedAndUndefined)
{
    for (const int err : {-2, 41, 58, 125, 129, 132}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(codeOf(err), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** hostToFE() cod [" +
                                                              std::to_string(err) +
                                                              "] called from [x:7] unexpected.\n");
    }
}

TEST(FileError, TextsAtTheEdgesOfEachBlock)
{
    const std::pair<int, const char*> texts[] = {
        {-1, "Operation failed or undefined error"},
        {0, "Operation sucess"},
        {161, "The system cannot find the file specified."},
        {690, "Win : Incompatible version of the RPC stub."},
        {691, "Unix : Operation not permitted."},
        {699, "Unix : Resource temporarily unavailable."},
        {814, "Unix : robust mutexes: State not recoverable."},
        {818, "Win : The device is not connected."},
    };
    for (const auto& [code, text] : texts)
        EXPECT_STREQ(fileErrorText(FileError{code}), text);
    for (const int code : {-2, 1, 3, 707, 820})
        EXPECT_STREQ(fileErrorText(FileError{code}), "Unexpected error code") << code;
    for (const int code : {15, 689})
        EXPECT_THAT(fileErrorText(FileError{code}), testing::StartsWith("Win : "));
}

} // namespace
