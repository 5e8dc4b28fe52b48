// A growable stream of bytes in memory, with readers and writers for values and records.
//
// An operation works at kCurrent, and moves the position past what it transfers, or at an offset
// from the first byte of the buffer, and leaves the position alone.
//
// A reader that runs out of bytes at the current position reports "Invalid " and its name: as an
// assertion when `throws` is set, otherwise as a warning, after which it gives 0 or an empty value.
// Writers return the count of their last Write, and fail only when the stream cannot grow.

#pragma once

#include "lib_base/memory.h"
#include "lib_base/platform/clock.h"
#include "lib_base/stringz.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class tBinaryBuffer;
class tDMFileInfoList;
class tMonitorUserInfoList;
class tStringList;
class tVariant;
class tVariantList;
struct tMonitorUserInfo;
struct tSymTab;

class TMemoryStream {
public:
    using Position = uint32_t;
    static constexpr Position kCurrent = UINT32_MAX;

    TMemoryStream() : TMemoryStream(0) {}
    // Position 0 lies behind `baseOffset` zero bytes, which only an offset can reach.
    explicit TMemoryStream(uint32_t baseOffset);
    TMemoryStream(const TMemoryStream& other);
    TMemoryStream& operator=(const TMemoryStream&) = delete;
    virtual ~TMemoryStream() = default;

    // ---- Bytes

    // All the bytes in use, those of the base offset included. Good until the stream grows.
    const char* Data() const { return reinterpret_cast<const char*>(buffer_.get() + 1); }
    uint32_t Size() const { return buffer_->size; }
    uint32_t Capacity() const { return buffer_->capacity; }
    uint32_t Remaining() const { return endPosition() - position_; }

    // New bytes are zero. The capacity never shrinks; unless `exact`, it grows to the next multiple
    // of 256 above `size`.
    void SetSize(uint32_t size, bool exact);
    void Clear() { SetSize(baseOffset_, false); }

    // Copies what there is of `length` bytes, and returns how many that were.
    virtual uint32_t Read(void* destination, uint32_t length, Position at = kCurrent);
    // A gap between the end and `at` fills with zeros. `source` may point into the stream.
    virtual uint32_t Write(const void* source, uint32_t length, Position at = kCurrent);
    virtual Position Tell() const { return position_; }
    // Stops at the end, and returns where it stopped.
    virtual Position Seek(Position position);

    // ---- Values, in the host's byte order. A date-time is stored as a double. A read at an offset
    // never fails: the bytes that are missing count as zero.

    // clang-format off
    virtual int32_t     ReadQVInt      (Position at = kCurrent, bool throws = true) { return readValue<int32_t>(at, throws, "Invalid ReadQVInt"); }
    virtual int64_t     ReadQVInt64    (Position at = kCurrent, bool throws = true) { return readValue<int64_t>(at, throws, "Invalid ReadQVInt"); }
    virtual uint32_t    ReadQVUint     (Position at = kCurrent, bool throws = true) { return readValue<uint32_t>(at, throws, "Invalid ReadQVUint"); }
    virtual uint64_t    ReadQVUint64   (Position at = kCurrent, bool throws = true) { return readValue<uint64_t>(at, throws, "Invalid ReadQVUint64"); }
    virtual int16_t     ReadQVint16    (Position at = kCurrent, bool throws = true) { return readValue<int16_t>(at, throws, "Invalid ReadQVint16"); }
    virtual uint16_t    ReadQVUint16   (Position at = kCurrent, bool throws = true) { return readValue<uint16_t>(at, throws, "Invalid ReadQVUint16"); }
    virtual int16_t     ReadQVShort    (Position at = kCurrent, bool throws = true) { return readValue<int16_t>(at, throws, "Invalid ReadQVShort"); }
    virtual uint16_t    ReadQvWord     (Position at = kCurrent, bool throws = true) { return readValue<uint16_t>(at, throws, "Invalid ReadQvWord"); }
    virtual uint8_t     ReadQVByte     (Position at = kCurrent, bool throws = true) { return readValue<uint8_t>(at, throws, "Invalid ReadQVByte"); }
    virtual char        ReadQVChar     (Position at = kCurrent, bool throws = true) { return readValue<char>(at, throws, "Invalid ReadQVChar"); }
    virtual bool        ReadQVBoolean  (Position at = kCurrent, bool throws = true) { return readValue<uint8_t>(at, throws, "Invalid ReadQVBoolean"); }
    virtual double      ReadQVDouble   (Position at = kCurrent, bool throws = true) { return readValue<double>(at, throws, "Invalid ReadQVDouble"); }
    virtual long double ReadQVDatetime (Position at = kCurrent, bool throws = true) { return readValue<double>(at, throws, "Invalid ReadQVDatetime"); }
    virtual FileTime    ReadQvFileTime (Position at = kCurrent, bool throws = true) { return readValue<FileTime>(at, throws, "Invalid ReadQvFileTime"); }
    virtual uint16_t    ReadQVHandleC  (Position at = kCurrent, bool throws = true) { return readValue<uint16_t>(at, throws, "Invalid ReadQVHandleC"); }
    virtual int32_t     ReadQVHandleF  (Position at = kCurrent, bool throws = true) { return readValue<int32_t>(at, throws, "Invalid ReadQVHandleF"); }
    virtual int32_t     ReadQVHandleT  (Position at = kCurrent, bool throws = true) { return readValue<int32_t>(at, throws, "Invalid ReadQVHandleT"); }
    virtual int32_t     ReadQVHandleW  (Position at = kCurrent, bool throws = true) { return readValue<int32_t>(at, throws, "Invalid ReadQVHandleW"); }
    virtual uint16_t    ReadQVMsg      (Position at = kCurrent, bool throws = true) { return readValue<uint16_t>(at, throws, "Invalid ReadQVMsg"); }
    virtual uint32_t    ReadQVColor    (Position at = kCurrent, bool throws = true) { return readValue<uint32_t>(at, throws, "Invalid ReadQVColor"); }
    virtual int16_t     ReadQVCoords   (Position at = kCurrent, bool throws = true) { return readValue<int16_t>(at, throws, "Invalid ReadQVCoords"); }
    virtual uint16_t    ReadQVkeyCode  (Position at = kCurrent, bool throws = true) { return readValue<uint16_t>(at, throws, "Invalid ReadQVkeyCode"); }
    virtual uint8_t     ReadQVDbgact   (Position at = kCurrent, bool throws = true) { return readValue<uint8_t>(at, throws, "Invalid ReadQVDbgact"); }
    virtual uint8_t     ReadQVDbgenv   (Position at = kCurrent, bool throws = true) { return readValue<uint8_t>(at, throws, "Invalid ReadQVDbgenv"); }

    virtual uint32_t WriteQVInt      (int32_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVInt64    (int64_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVLong     (int64_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVUint     (uint32_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVUint64   (uint64_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVint16    (int16_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVUint16   (uint16_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVShort    (int16_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQvWord     (uint16_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVByte     (uint8_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVChar     (char value,        Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVBoolean  (bool value,        Position at = kCurrent) { return writeValue<uint8_t>(value, at); }
    virtual uint32_t WriteQVDouble   (double value,      Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVDatetime (long double value, Position at = kCurrent) { return writeValue<double>(value, at); }
    virtual uint32_t WriteQvFileTime (FileTime value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVHandleC  (uint16_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVHandleF  (int32_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVHandleT  (int32_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVHandleW  (int32_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVMsg      (uint16_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVColor    (uint32_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVCoords   (int16_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVkeyCode  (uint16_t value,    Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVDbgact   (uint8_t value,     Position at = kCurrent) { return writeValue(value, at); }
    virtual uint32_t WriteQVDbgenv   (uint8_t value,     Position at = kCurrent) { return writeValue(value, at); }
    // clang-format on

    // ReadQVInt without moving.
    virtual int32_t PeekQVInt(Position at = kCurrent, bool throws = true);

    // ---- Texts and blocks. A text that is read belongs to the stream, and lasts until the next.

    // The characters and a NUL; null is the empty text. Reading a text that has lost its NUL gives
    // an empty one, silently and without moving. Even at an offset, the text must not be longer
    // than Remaining().
    virtual uint32_t WriteQVString(const tString& text, Position at = kCurrent);
    virtual uint32_t WriteQVString(const char* text, Position at = kCurrent);
    virtual const tString& ReadQVString(Position at = kCurrent, bool throws = true);
    // The same record, or the characters in front of a backslash, as an entry of `table`. Null
    // where ReadQVString would fail or find no end.
    const char* ReadSymbol(tSymTab& table, bool upperCase, bool throws = true);
    const char* ReadSymbolToBackslash(tSymTab& table, bool upperCase, bool throws = true);
    // The characters alone.
    virtual uint32_t WriteChars(const tString& text, Position at = kCurrent);

    // A length byte and the bytes. A text of over 254 characters is an assertion; characters that
    // are missing read as NUL.
    virtual uint32_t WriteShortBytes(const void* source, uint8_t length, Position at = kCurrent);
    virtual uint32_t WriteShortString(const tString& text, Position at = kCurrent);
    virtual uint32_t WriteShortString(const char* text, Position at = kCurrent);
    virtual uint8_t ReadShortLength(Position at = kCurrent, bool throws = true);
    virtual const tString& ReadShortString(Position at = kCurrent, bool throws = true);

    // A 32-bit length and the bytes; both return the count of those bytes. `reserve` first grows
    // the stream to the record's size and one byte more. `destination` must have room for the
    // stored length, which PeekQVInt tells.
    virtual uint32_t WriteQVBin(const void* source, int length, Position at = kCurrent,
                                bool reserve = false);
    virtual uint32_t ReadQVBin(void* destination, Position at = kCurrent, bool throws = true);

    // The record of WriteQVBin. The buffer comes back one byte longer, with a NUL behind its
    // contents. A bad length is an assertion whatever `throws` says.
    virtual uint32_t WriteBinaryBuffer(const tBinaryBuffer& buffer, Position at = kCurrent);
    virtual uint32_t ReadBinaryBuffer(tBinaryBuffer& buffer, Position at = kCurrent,
                                      bool throws = true);

    // A 32-bit size and all the bytes of another stream; null is an empty one.
    uint32_t WriteStream(const TMemoryStream* other);
    // Returns the new position or, when `target` is null, the count of bytes skipped.
    uint32_t ReadStream(TMemoryStream* target, bool throws = true);
    // Leaves `target` ready to be read from its start. False, and no change, at the end.
    bool ReadNextStream(TMemoryStream& target);

    // Data() as two upper-case digits for each byte.
    tString ToHexText() const;
    // Replaces the contents, and trims and upper-cases `text`. Anything but pairs of digits is an
    // assertion that leaves the stream empty.
    void FromHexText(tString& text);

    // ---- Lists and variants. `at` places no more than the first field, a count or a type letter;
    // the rest is always at the current position.

    // A 32-bit count and the texts, which are appended. Once there is a count, a failure is an
    // assertion whatever `throws` says.
    virtual void WriteStringList(const tStringList& list, Position at = kCurrent);
    virtual void ReadStringList(tStringList& list, Position at = kCurrent, bool throws = true);

    // The type letter and the value. A text that holds a NUL goes as 'I' and a block.
    virtual void WriteQVVariant(const tVariant& value);
    virtual void ReadQVVariant(tVariant& value, Position at = kCurrent, bool throws = true);

    // A 32-bit count, which the writer returns, and the variants, which are appended. Lists that
    // nest more than 512 deep count as damage.
    virtual int WriteVariantList(const tVariantList& list);
    virtual void ReadVariantList(tVariantList& list, Position unused = kCurrent,
                                 bool throws = true);

    // For each entry its name, size, time as a decimal text and attributes, then an empty name.
    // An entry without a name is an assertion. Reading replaces the list.
    virtual void WriteFileInfoList(const tDMFileInfoList& list);
    virtual void ReadFileInfoList(tDMFileInfoList& list, Position unused = kCurrent,
                                  bool throws = true);

    // One user's record. Extra pairs of a text and a number behind it are skipped.
    uint32_t WriteUserInfo(const tMonitorUserInfo& info);
    void ReadUserInfo(tMonitorUserInfo& info, bool throws = true);
    // A 32-bit count and the records, which are appended.
    uint32_t WriteUserInfoList(const tMonitorUserInfoList& list);
    void ReadUserInfoList(tMonitorUserInfoList& list, Position at = kCurrent, bool throws = true);

protected:
    // Stores values in the other byte order from now on.
    void setSwapped(bool swapped) { swapped_ = swapped; }

private:
    // The bytes follow in the same allocation.
    struct Buffer {
        uint32_t capacity;
        uint32_t size;
    };

    struct FreeBuffer {
        void operator()(Buffer* buffer) const { streamFree(buffer); }
    };

    char* bytes() { return reinterpret_cast<char*>(buffer_.get() + 1); }
    Position endPosition() const { return Size() - std::min(Size(), baseOffset_); }
    // The offset that `at` stands for, and the bytes in use from there on.
    uint64_t offsetOf(Position at) const;
    std::string_view bytesFrom(Position at) const;
    void grow(uint64_t size, bool exact);

    // Where a record that began at `at` goes on after `length` bytes.
    static Position after(Position at, uint32_t length);
    static void reportFailure(const char* english, bool throws);
    // Reports `failure` when `at` is the current position and fewer than `length` bytes remain.
    bool expect(uint64_t length, Position at, bool throws, const char* failure) const
    {
        if (at != kCurrent || Remaining() >= length)
            return true;
        reportFailure(failure, throws);
        return false;
    }
    // Whether there are any elements to read, and room for `count` of at least `size` bytes.
    bool expectElements(int32_t count, uint32_t size, bool throws, const char* failure) const;

    std::optional<std::string_view> readUpTo(char terminator, Position at, bool throws);
    const char* internUpTo(char terminator, tSymTab& table, bool upperCase, bool throws);
    void readBinaryText(tString& text, bool throws);
    void skipUserExtras(bool throws);
    uint32_t writeShortText(std::string_view text, Position at);

    template <typename T>
    T inStreamOrder(T value) const
    {
        if (!swapped_)
            return value;
        auto raw = std::bit_cast<std::array<char, sizeof(T)>>(value);
        std::ranges::reverse(raw);
        return std::bit_cast<T>(raw);
    }

    template <typename T>
    T readValue(Position at, bool throws, const char* failure)
    {
        T value{};
        if (expect(sizeof(T), at, throws, failure))
            Read(&value, sizeof(T), at);
        return inStreamOrder(value);
    }

    template <typename T>
    uint32_t writeValue(T value, Position at)
    {
        value = inStreamOrder(value);
        return Write(&value, sizeof(T), at);
    }

    Position position_ = 0; // counted from the base offset, and never beyond the end
    uint32_t baseOffset_;
    tString resultText_;
    std::unique_ptr<Buffer, FreeBuffer> buffer_;
    bool swapped_ = false;
    int listNesting_ = 0;       // variant lists that are being read
    uint64_t variantsOwed_ = 0; // the elements that those lists have yet to begin
};
