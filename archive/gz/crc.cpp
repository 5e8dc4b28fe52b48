#include "archive/gz/crc.h"

#include "archive/gz/byte_order.h"
#include "archive/gz/state.h"

#include <array>
#include <climits>

namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320;
constexpr unsigned kStride = sizeof(uint64_t);

// Row n holds what a byte adds to the register when n more bytes follow it, so the bytes of one
// stride can be looked up independently of each other.
constexpr auto kEffects = [] {
    std::array<std::array<uint32_t, UINT8_MAX + 1>, kStride> rows{};
    for (unsigned byte = 0; byte <= UINT8_MAX; ++byte) {
        uint32_t effect = byte;
        for (auto& row : rows) {
            for (int bit = 0; bit < CHAR_BIT; ++bit)
                effect = effect >> 1 ^ (effect & 1 ? kReflectedPolynomial : 0);
            row[byte] = effect;
        }
    }
    return rows;
}();

uint32_t afterStride(uint32_t crc, const uint8_t* bytes)
{
    const uint64_t stride = loadLittleEndian<uint64_t>(bytes) ^ crc;
    uint32_t next = 0;
#pragma GCC unroll kStride
    for (unsigned i = 0; i < kStride; ++i)
        next ^= kEffects[kStride - 1 - i][static_cast<uint8_t>(stride >> i * CHAR_BIT)];
    return next;
}

} // namespace

uint32_t gzUpdateCrc(const void* data, unsigned length)
{
    uint32_t crc = UINT32_MAX;
    if (const auto* bytes = static_cast<const uint8_t*>(data)) {
        crc = gzState.crcRegister;
        for (; length >= kStride; length -= kStride, bytes += kStride)
            crc = afterStride(crc, bytes);
        for (; length > 0; --length)
            crc = crc >> CHAR_BIT ^ kEffects[0][static_cast<uint8_t>(crc ^ *bytes++)];
    }
    gzState.crcRegister = crc;
    return ~crc;
}

uint32_t gzCurrentCrc()
{
    return ~gzState.crcRegister;
}
