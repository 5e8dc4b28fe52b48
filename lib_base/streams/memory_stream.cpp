// The stream's buffer and its raw reads and writes. Offsets are added in 64 bits, so that no
// position and length can wrap around.

#include "lib_base/streams/memory_stream.h"

#include "lib_base/log.h"

#include <cstring>

namespace {

constexpr uint32_t kGrowStep = 256;
constexpr uint32_t kMaxSize = 0xAAAAAAA9;
constexpr uint32_t kSpareBytes = 1;

} // namespace

TMemoryStream::TMemoryStream(uint32_t baseOffset) : baseOffset_(baseOffset)
{
    constexpr size_t kInitialBytes = sizeof(Buffer) + 1;
    buffer_.reset(static_cast<Buffer*>(streamAlloc(kInitialBytes)));
    if (!buffer_)
        failAllocation(kInitialBytes);
    *buffer_ = {.capacity = 1, .size = 0};
    *bytes() = 0;
    Clear();
}

TMemoryStream::TMemoryStream(const TMemoryStream& other) : TMemoryStream(other.baseOffset_)
{
    SetSize(other.Size(), true);
    std::memcpy(bytes(), other.Data(), Size());
    position_ = other.position_;
    resultText_ = other.resultText_;
}

void TMemoryStream::grow(uint64_t size, bool exact)
{
    if (size > kMaxSize)
        failAssertion("Memory Unlink Error!");
    const uint64_t capacity = exact ? size : (size / kGrowStep + 1) * kGrowStep;
    const size_t allocation = sizeof(Buffer) + capacity + kSpareBytes;

    Buffer* old = buffer_.release();
    auto* grown = static_cast<Buffer*>(streamRealloc(old, allocation));
    buffer_.reset(grown ? grown : old);
    if (!grown)
        failAllocation(static_cast<long long>(allocation));
    buffer_->capacity = static_cast<uint32_t>(capacity);
}

void TMemoryStream::SetSize(uint32_t size, bool exact)
{
    if (size > Capacity())
        grow(size, exact);
    if (size > Size())
        std::memset(bytes() + Size(), 0, size - Size());
    buffer_->size = size;
    position_ = std::min(position_, endPosition());
}

uint64_t TMemoryStream::offsetOf(Position at) const
{
    return at == kCurrent ? uint64_t{baseOffset_} + position_ : at;
}

std::string_view TMemoryStream::bytesFrom(Position at) const
{
    return {Data() + std::min<uint64_t>(offsetOf(at), Size()), Data() + Size()};
}

TMemoryStream::Position TMemoryStream::after(Position at, uint32_t length)
{
    if (at == kCurrent)
        return kCurrent;
    return static_cast<Position>(std::min<uint64_t>(uint64_t{at} + length, kCurrent - 1));
}

uint32_t TMemoryStream::Read(void* destination, uint32_t length, Position at)
{
    const auto count =
        static_cast<uint32_t>(bytesFrom(at).copy(static_cast<char*>(destination), length));
    if (at == kCurrent)
        position_ += count;
    return count;
}

uint32_t TMemoryStream::Write(const void* source, uint32_t length, Position at)
{
    if (length == 0)
        return 0;
    const uint64_t start = offsetOf(at);
    const uint64_t end = start + length;

    if (end > Capacity()) {
        // Growing moves the buffer, and with it a source that lies inside.
        const auto inside = std::bit_cast<uintptr_t>(source) - std::bit_cast<uintptr_t>(Data());
        grow(end, false);
        if (inside < Size())
            source = Data() + inside;
    }
    if (start > Size())
        SetSize(static_cast<uint32_t>(start), false);

    std::memmove(bytes() + start, source, length);
    buffer_->size = std::max(Size(), static_cast<uint32_t>(end));
    if (at == kCurrent)
        position_ += length;
    return length;
}

TMemoryStream::Position TMemoryStream::Seek(Position position)
{
    position_ = std::min(position, endPosition());
    return position_;
}

int32_t TMemoryStream::PeekQVInt(Position at, bool throws)
{
    const Position before = position_;
    const int32_t value = ReadQVInt(at, throws);
    position_ = before;
    return value;
}

void TMemoryStream::reportFailure(const char* english, bool throws)
{
    if (throws)
        failAssertion(english);
    LogPrint(kLogCategory, LogLevel::Warning, "\n[WARN ][SERVER] %s", translated(english).c_str());
}
