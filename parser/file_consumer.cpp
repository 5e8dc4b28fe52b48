/*
 * Feeds a consumer's buffer from a file. Both ways of opening attach the stream, make the first
 * filling and leave a start-of-input character pending. Later fillings come through refill(), and
 * every filling ends in read(), which raises errors on the consumer and closes the stream. A
 * closed stream marks the end: refill() then gives 0.
 */
#include "parser/file_consumer.h"

#include <cerrno>

bool SSLexInputFile::open(SSLexConsumer& consumer, const char* path, uint32_t bufferLength)
{
    if (!attach(consumer, path))
        return false;
    // A file whose size cannot be found, such as a pipe, counts as 0 here and so ends in ReadFile.
    const uint32_t size = sizeOfFile(stream()).value_or(0);
    remaining_ = size;
    return fillFirst(consumer, std::min(bufferLength, size));
}

bool SSLexInputFile::openAsStream(SSLexConsumer& consumer, const char* path, uint32_t bufferLength)
{
    if (!attach(consumer, path))
        return false;
    if (bufferLength == kWholeFile)
        bufferLength = sizeOfFile(stream()).value_or(0);
    return fillFirst(consumer, bufferLength);
}

bool SSLexInputFile::attach(SSLexConsumer& consumer, const char* path)
{
    // The terminating zero is copied too, as read() later passes path_.data() on as a C string.
    path_.assign(path, path + std::strlen(path) + 1);
    file_ = openForReading(path);
    return file_ || consumer.fail(SSError::OpenFile, path, errno);
}

bool SSLexInputFile::fillFirst(SSLexConsumer& consumer, uint32_t capacity)
{
    if (capacity == 0) {
        close();
        return consumer.fail(SSError::ReadFile, path_.data(), 0U);
    }
    // A byte-order mark is looked for in the first filling, so that must hold one.
    consumer.load({}, std::max<uint32_t>(capacity, kBigEndianMark.size()));
    consumer.dataLength_ = read(consumer, consumer.freeSpace());
    consumer.pendingChar_ = kStartOfInput;
    return !consumer.pendingException();
}

uint32_t SSLexInputFile::refill(SSLexConsumer& consumer)
{
    if (!file_)
        return 0;
    return consumer.refillWith([&](std::span<char> space) { return read(consumer, space); });
}

uint32_t SSLexInputFile::read(SSLexConsumer& consumer, std::span<char> space)
{
    const size_t count = std::fread(space.data(), 1, space.size(), stream());
    // Tested before the close below, after which stream() is null.
    if (std::ferror(stream()))
        consumer.fail(SSError::ReadFile, path_.data(), errno);
    // For a file of 10 bytes, reads of 4, 4 and 2 leave 6, 2 and 0, and the third closes it
    // without another read to find the end.
    remaining_ -= count;
    if (count == 0 || remaining_ <= 0)
        close();
    return static_cast<uint32_t>(count);
}

SSLexFileConsumer::SSLexFileConsumer(const char* path, ConsumerType type, uint32_t bufferLength,
                                     uint32_t increment)
    : SSLexConsumer(type, increment)
{
    file_.open(*this, path, bufferLength);
}

SSLexAutoFileConsumer::SSLexAutoFileConsumer(const char* path, ConsumerType type,
                                             uint32_t bufferLength, uint32_t increment)
    : SSLexFileConsumer(path, type, bufferLength, increment)
{
    // The base constructor has filled the buffer and no character has been taken yet, so a mark is
    // still at its front.
    if (buffered().starts_with(kBigEndianMark) || buffered().starts_with(kLittleEndianMark))
        type_ = ConsumerType::Utf16;
}
