// Numbers as the formats store them, at any alignment.

#pragma once

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little);

template <typename Number>
Number loadLittleEndian(const void* bytes)
{
    Number number;
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

template <typename Number>
void storeLittleEndian(void* bytes, Number number)
{
    std::memcpy(bytes, &number, sizeof number);
}
