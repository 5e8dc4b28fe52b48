/*
 * Feeds the lexer from a buffer that slides along the input. nextChar() takes the character at the
 * mark and asks refill() for more only when less than a whole character is unread. Room for new
 * bytes comes first from dropping what precedes the current lexeme, then from enlarging the
 * buffer. A refill that gives 0 bytes ends the input for good, until the next load.
 */
#include "parser/consumer.h"

#include <climits>
#include <cstring>

bool SSLexConsumer::nextChar()
{
    // The pending character is not in the buffer, so charCount does not count it.
    if (pendingChar_) {
        at_.current = std::exchange(pendingChar_, 0);
        if (type_ == ConsumerType::Utf16)
            skipByteOrderMark();
        return true;
    }
    if (!ensureUnreadChar())
        return false;
    at_.current = unreadChar();
    at_.next.stepOver(at_.current, charSize());
    ++at_.charCount;
    return true;
}

bool SSLexConsumer::ensureUnreadChar()
{
    // One refill may bring just half of a two-byte character, hence the loop.
    while (!hasUnreadChar() && !at_.exhausted) {
        const uint32_t added = refill();
        dataLength_ += added;
        at_.exhausted = added == 0;
    }
    return hasUnreadChar();
}

uint32_t SSLexConsumer::unreadChar() const
{
    const uint8_t first = buffer_[at_.next.position];
    if (type_ != ConsumerType::Utf16)
        return first;
    const uint8_t second = buffer_[at_.next.position + 1];
    // The bytes 61 00 give 0x61 in little-endian order and 0x6100 in big-endian order.
    return at_.littleEndian ? second << CHAR_BIT | first : first << CHAR_BIT | second;
}

void SSLexConsumer::skipByteOrderMark()
{
    // Input without a mark counts as little-endian, and nothing is skipped.
    at_.littleEndian = !buffered().starts_with(kBigEndianMark);
    if (!at_.littleEndian || buffered().starts_with(kLittleEndianMark))
        at_.next.position += charSize();
}

bool SSLexConsumer::compact()
{
    const uint32_t dropped = std::exchange(at_.lexemeStart, 0);
    if (dropped == 0)
        return dataLength_ == 0;
    dataLength_ -= dropped;
    std::memmove(buffer_.data(), buffer_.data() + dropped, dataLength_);
    // lexemeOffset() stays the same: a start at 10 with offset 0 becomes a start at 0 with offset
    // 10.
    at_.next.position -= dropped;
    at_.bufferOffset += dropped;
    at_.shift += dropped;
    return true;
}

bool SSLexConsumer::grow()
{
    // Written as a subtraction because the sum could wrap around.
    if (increment_ == 0 || increment_ > UINT32_MAX - capacity())
        return false;
    buffer_.resize(capacity() + increment_);
    return true;
}

bool SSLexConsumer::makeRoom(size_t size)
{
    if (freeSpace().size() < size)
        compact();
    // One increment may not do: 600 bytes for a full buffer that grows by 512 take two.
    while (freeSpace().size() < size) {
        if (!grow())
            return fail(SSError::LexemeTooLong, dataLength_);
    }
    return true;
}

bool SSLexConsumer::append(std::string_view data)
{
    if (!makeRoom(data.size()))
        return false;
    std::ranges::copy(data, freeSpace().data());
    dataLength_ += data.size();
    return true;
}

void SSLexConsumer::dropLeadingLineEnd(SSLexMark& end)
{
    if (at_.lineBase == 0 || at_.startColumn == 0 || lexemeText(end).empty())
        return;
    at_.startColumn = 1;
    ++at_.lineBase;
    // The line moves from the mark to lineBase, so startLexemeAt(), which adds the two, arrives at
    // the same line as before.
    --end.lines;
    at_.lexemeStart = std::min(at_.lexemeStart + charSize(), end.position);
}

void SSLexConsumer::load(std::string_view data, uint32_t capacity)
{
    at_ = {};
    dataLength_ = 0;
    if (std::in_range<uint32_t>(data.size()))
        buffer_.resize(std::max({buffer_.size(), data.size(), size_t{capacity}}));
    append(data);
}

void SSLexConsumer::loadWhole(std::string_view data)
{
    load(data);
    at_.exhausted = data.empty();
}

SSLexStringConsumer::SSLexStringConsumer(std::string_view text, ConsumerType type)
    : SSLexConsumer(type, 0)
{
    loadWhole(text);
}

SSLexStringConsumer::SSLexStringConsumer(std::u16string_view text)
    : SSLexStringConsumer(
          {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)},
          ConsumerType::Utf16)
{
}

SSLexDataConsumer::SSLexDataConsumer(uint32_t bufferLength, uint32_t increment)
    : SSLexConsumer(ConsumerType::Text, increment)
{
    load({}, bufferLength);
    if (increment < kSmallestIncrement)
        fail(SSError::IncrementTooSmall);
}

uint32_t SSLexDataConsumer::refill()
{
    if (!moreData() || !makeRoom(charSize()))
        return 0;
    // dataLength_ is left alone, as ensureUnreadChar() adds the returned size to it.
    dataEnd_ += charSize();
    std::memcpy(freeSpace().data(), &unit_, charSize());
    return charSize();
}
