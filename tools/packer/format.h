// The constants of the two image formats.

#pragma once

#include <cstdint>

namespace packer {

constexpr uint32_t kLexMagic = 0x53534C58;
constexpr uint32_t kYaccMagic = 0x53535943;
constexpr uint32_t kStartOfInput = 0xFFFFFFFF;
constexpr uint32_t kEndOfInput = 0xFFFFFFFF;
constexpr uint32_t kAccepting = 0x10;
constexpr uint32_t kIgnore = 0x40;
constexpr uint32_t kPush = 0x20;
constexpr uint32_t kPop = 0x08;
constexpr uint32_t kShift = 0x40000000;
constexpr uint32_t kReduce = 0x20000000;
constexpr uint32_t kAccept = 0x10000000;
constexpr uint32_t kFirstNonterminal = 0x4000;
constexpr uint32_t kLexHeaderSize = 36;
constexpr uint32_t kDfaStateCountAt = 40;
constexpr uint32_t kDfaHeaderSize = 88;
constexpr uint32_t kAcceptRecordSize = 28;
constexpr uint32_t kYaccHeaderSize = 20;

} // namespace packer
