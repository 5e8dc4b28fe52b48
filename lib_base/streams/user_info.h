// What a monitor reports about one connected user. The library only carries these through streams
// and gives the fields no meaning.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/stringz.h"

#include <array>
#include <cstdint>

struct tMonitorUserInfo {
    static constexpr int kTextCount = 11;

    std::array<tString, kTextCount> texts;
    int32_t handle = 0;
    std::array<int32_t, 2> integers{};
    int64_t wideInteger = 0;
    int32_t extraCount = 0; // as it was read; always written as 0
    uint8_t flag = 0;       // not part of the stream record
};

class tMonitorUserInfoList : public tAutoArray<tMonitorUserInfo> {};
