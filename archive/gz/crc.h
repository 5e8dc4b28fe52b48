// The CRC-32 of RFC 1952, kept in the codec's state.

#pragma once

#include <cstdint>

// Takes in more bytes and returns the CRC of all so far. Null `data` starts afresh.
uint32_t gzUpdateCrc(const void* data, unsigned length);

// The CRC of all bytes since the last fresh start.
uint32_t gzCurrentCrc();
