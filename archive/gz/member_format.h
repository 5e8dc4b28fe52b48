// What surrounds the data of a gzip member (RFC 1952) or of a zip entry.

#pragma once

#include <cstdint>

// The first two bytes of each format, read as a little-endian number.
enum class GzMagic : uint16_t {
    Gzip = 0x8B1F,
    OldGzip = 0x9E1F,
    Pack = 0x1E1F,
    Lzw = 0x9D1F,
    Lzh = 0xA01F,
};

struct GzHeaderFlag {
    enum : uint8_t {
        MultiPart = 0x02,
        ExtraField = 0x04,
        Name = 0x08,
        Comment = 0x10,
        Encrypted = 0x20,
        Reserved = 0xC0,
    };
};

struct GzExtraFlag {
    enum : uint8_t { BestCompression = 2, FastestCompression = 4 };
};

inline constexpr uint8_t kGzUnixSystem = 3;

struct GzTrailer {
    uint32_t crc;
    uint32_t size; // of the plain data, modulo 2^32
};

struct [[gnu::packed]] ZipLocalHeader {
    static constexpr uint32_t kSignature = 0x04034B50;
    static constexpr uint16_t kEncrypted = 0x01;
    static constexpr uint16_t kSizesFollowData = 0x08;

    uint32_t signature;
    uint16_t version;
    uint16_t flags;
    uint16_t method;
    uint32_t time;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t size;
    uint16_t nameLength;
    uint16_t extraLength;
};

struct ZipDataDescriptor {
    uint32_t signature;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t size;
};
