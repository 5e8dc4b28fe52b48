// Reading stored tables without trusting them. Every access is checked against the bytes at hand,
// and one that fails throws SSDamagedImage, which the loader turns into its own numbered error.

#pragma once

#include "parser/allocation.h"
#include "parser/table_format.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

using SSByteSpan = std::span<const uint8_t>;

struct SSDamagedImage {};

inline void requireSound(bool condition)
{
    if (!condition)
        throw SSDamagedImage();
}

inline SSByteSpan sliceOf(SSByteSpan bytes, size_t offset, size_t length)
{
    requireSound(offset <= bytes.size() && length <= bytes.size() - offset);
    return bytes.subspan(offset, length);
}

// Cuts `length` bytes off the front of `rest`.
inline SSByteSpan takeBytes(SSByteSpan& rest, size_t length)
{
    const SSByteSpan taken = sliceOf(rest, 0, length);
    rest = rest.subspan(length);
    return taken;
}

template <typename Record>
Record recordAt(SSByteSpan bytes, size_t offset = 0)
{
    Record record;
    std::memcpy(&record, sliceOf(bytes, offset, sizeof record).data(), sizeof record);
    return record;
}

template <typename Record>
Record takeRecord(SSByteSpan& rest)
{
    return recordAt<Record>(takeBytes(rest, sizeof(Record)));
}

// An owned copy of an image, whose arrays can be used in place. They stay put when it is moved.
class SSImage {
public:
    SSImage() = default;
    explicit SSImage(SSByteSpan bytes);

    // Nothing when the file cannot be read whole.
    static std::optional<SSImage> read(std::FILE* file);

    SSByteSpan bytes() const { return {reinterpret_cast<const uint8_t*>(data_.get()), size_}; }

    template <typename Record>
    std::span<const Record> array(size_t offset, uint32_t count) const
    {
        requireSound(offset % alignof(Record) == 0);
        const SSByteSpan records = sliceOf(bytes(), offset, count * sizeof(Record));
        return {reinterpret_cast<const Record*>(records.data()), count};
    }

private:
    explicit SSImage(size_t size) : data_(allocateBytes(size)), size_(size) {}

    SSBytes data_;
    size_t size_ = 0;
};

struct SSFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using SSFile = std::unique_ptr<std::FILE, SSFileCloser>;

// Null on failure, with the reason in errno.
inline SSFile openForReading(const char* path)
{
    return SSFile(std::fopen(path, "rbe"));
}

// Leaves the file at its start. Nothing when it has no size, or one of more than 32 bits.
std::optional<uint32_t> sizeOfFile(std::FILE* file);
