// The records that are runs of bytes: texts, blocks and whole streams.

#include "lib_base/streams/memory_stream.h"

#include "lib_base/log.h"
#include "lib_base/streams/binary_buffer.h"
#include "lib_base/text/ascii.h"
#include "lib_base/text/symbol_table.h"

#include <cstring>

namespace {

constexpr uint32_t kLengthSize = sizeof(int32_t);
constexpr uint32_t kShortLengthSize = sizeof(uint8_t);
constexpr size_t kMaxShortText = 254;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

size_t hexValue(char digit)
{
    const size_t value = kHexDigits.find(digit);
    if (value == std::string_view::npos)
        failAssertion();
    return value;
}

} // namespace

uint32_t TMemoryStream::WriteQVString(const tString& text, Position at)
{
    return Write(text.c_str(), text.Length() + 1, at);
}

uint32_t TMemoryStream::WriteQVString(const char* text, Position at)
{
    if (!text)
        text = "";
    return Write(text, static_cast<uint32_t>(std::strlen(text)) + 1, at);
}

uint32_t TMemoryStream::WriteChars(const tString& text, Position at)
{
    return Write(text.c_str(), text.Length(), at);
}

const tString& TMemoryStream::ReadQVString(Position at, bool throws)
{
    resultText_.Clear();
    if (const auto text = readUpTo('\0', at, throws))
        resultText_ = *text;
    return resultText_;
}

// The bytes in front of the next `terminator`, which is consumed with them.
std::optional<std::string_view> TMemoryStream::readUpTo(char terminator, Position at, bool throws)
{
    if (!expect(1, kCurrent, throws, "Invalid TMemoryStream::ReadQVString"))
        return std::nullopt;
    const std::string_view rest = bytesFrom(at);
    const size_t end = rest.find(terminator);
    if (end == std::string_view::npos)
        return std::nullopt;

    const auto length = static_cast<uint32_t>(end);
    if (!expect(length, kCurrent, throws, "Invalid String Len TMemoryStream::ReadQVString"))
        return std::nullopt;
    if (at == kCurrent)
        position_ += length + 1;
    return rest.substr(0, length);
}

const char* TMemoryStream::ReadSymbol(tSymTab& table, bool upperCase, bool throws)
{
    return internUpTo('\0', table, upperCase, throws);
}

const char* TMemoryStream::ReadSymbolToBackslash(tSymTab& table, bool upperCase, bool throws)
{
    return internUpTo('\\', table, upperCase, throws);
}

const char* TMemoryStream::internUpTo(char terminator, tSymTab& table, bool upperCase, bool throws)
{
    const auto text = readUpTo(terminator, kCurrent, throws);
    if (!text)
        return nullptr;

    std::optional<SectionLock> lock;
    if (table.lockFlag)
        lock.emplace(table.lock);
    return getSymTabRef(table, std::string(*text).c_str(), static_cast<int>(text->size()),
                        upperCase);
}

uint32_t TMemoryStream::WriteShortBytes(const void* source, uint8_t length, Position at)
{
    WriteQVByte(length, at);
    return Write(source, length, after(at, kShortLengthSize));
}

uint32_t TMemoryStream::WriteShortString(const tString& text, Position at)
{
    return writeShortText(text, at);
}

uint32_t TMemoryStream::WriteShortString(const char* text, Position at)
{
    return writeShortText(text ? text : "", at);
}

uint32_t TMemoryStream::writeShortText(std::string_view text, Position at)
{
    if (text.size() > kMaxShortText)
        failAssertion("Incompatible string size.");
    return WriteShortBytes(text.data(), static_cast<uint8_t>(text.size()), at);
}

uint8_t TMemoryStream::ReadShortLength(Position at, bool throws)
{
    return ReadQVByte(at, throws);
}

const tString& TMemoryStream::ReadShortString(Position at, bool throws)
{
    char characters[UINT8_MAX]{};
    const uint8_t length = ReadQVByte(at, throws);
    Read(characters, length, after(at, kShortLengthSize));
    resultText_ = std::string_view(characters, length);
    return resultText_;
}

uint32_t TMemoryStream::WriteQVBin(const void* source, int length, Position at, bool reserve)
{
    if (length < 0)
        failAssertion("Invalid negative buffer size on TMemoryStream::WriteQVBin");
    if (reserve) {
        const uint64_t wanted = uint64_t{baseOffset_} + kLengthSize + length + 1;
        SetSize(static_cast<uint32_t>(std::clamp<uint64_t>(wanted, Size(), UINT32_MAX)), false);
    }
    WriteQVInt(length, at);
    return Write(source, length, after(at, kLengthSize));
}

uint32_t TMemoryStream::ReadQVBin(void* destination, Position at, bool throws)
{
    const int32_t length = ReadQVInt(at, throws);
    if (length < 0) {
        reportFailure("Invalid ReadQVBin", throws);
        return 0;
    }
    return Read(destination, length, after(at, kLengthSize));
}

uint32_t TMemoryStream::WriteBinaryBuffer(const tBinaryBuffer& buffer, Position at)
{
    return WriteQVBin(buffer.Data(), static_cast<int>(buffer.Length()), at, false);
}

uint32_t TMemoryStream::ReadBinaryBuffer(tBinaryBuffer& buffer, Position at, bool throws)
{
    const int32_t length = PeekQVInt(at, true);
    if (length < 0 || uint64_t{kLengthSize} + length > bytesFrom(at).size())
        failAssertion("Invalid binary buffer");
    buffer.SetRef(new tBinaryRef(static_cast<uint32_t>(length) + 1));
    return ReadQVBin(buffer.Data(), at, throws);
}

uint32_t TMemoryStream::WriteStream(const TMemoryStream* other)
{
    if (!other)
        return WriteQVUint(0);
    const uint32_t size = other->Size();
    WriteQVUint(size);
    return Write(other->Data(), size);
}

uint32_t TMemoryStream::ReadStream(TMemoryStream* target, bool throws)
{
    const uint32_t announced = ReadQVUint(kCurrent, throws);
    const uint32_t size = std::min(announced, Remaining());
    if (target) {
        target->Write(bytesFrom(kCurrent).data(), size, 0);
        target->SetSize(size, false);
    }
    Seek(position_ + size);
    return target ? position_ : size;
}

bool TMemoryStream::ReadNextStream(TMemoryStream& target)
{
    if (Remaining() == 0)
        return false;
    target.Clear();
    ReadStream(&target, true);
    target.Seek(0);
    return true;
}

tString TMemoryStream::ToHexText() const
{
    std::string text;
    for (const unsigned char byte : bytesFrom(0)) {
        text += kHexDigits[byte / kHexDigits.size()];
        text += kHexDigits[byte % kHexDigits.size()];
    }
    return tString(text);
}

void TMemoryStream::FromHexText(tString& text)
{
    Clear();
    text = upperCased(trimmed(text));

    std::string decoded;
    for (int i = 0; i < text.Length(); i += 2) {
        if (i + 1 == text.Length())
            failAssertion("string index out of bounds");
        decoded += static_cast<char>(hexValue(text[i]) * kHexDigits.size() + hexValue(text[i + 1]));
    }
    Write(decoded.data(), static_cast<uint32_t>(decoded.size()));
}
