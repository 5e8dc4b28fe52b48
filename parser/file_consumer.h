// Consumers that read a file. They deliver kStartOfInput before its first character.

#pragma once

#include "parser/consumer.h"
#include "parser/image.h"

// As a buffer length: as long as the file.
inline constexpr uint32_t kWholeFile = 0xFFFFFFFF;

// The file behind a consumer. Errors are raised through that consumer.
class SSLexInputFile {
public:
    // Opens the file and fills the consumer's buffer, which gets no longer than the file. The file
    // is closed with its last byte. Raises OpenFile, or ReadFile when it or the buffer is empty.
    bool open(SSLexConsumer& consumer, const char* path, uint32_t bufferLength);

    // The same for a file whose size matters only to kWholeFile: it is closed by the first read
    // that gives nothing.
    bool openAsStream(SSLexConsumer& consumer, const char* path, uint32_t bufferLength);

    // Tops the buffer up.
    uint32_t refill(SSLexConsumer& consumer);

    std::FILE* stream() const { return file_.get(); } // null once closed
    void close() { file_.reset(); }

private:
    bool attach(SSLexConsumer& consumer, const char* path);
    bool fillFirst(SSLexConsumer& consumer, uint32_t capacity);
    uint32_t read(SSLexConsumer& consumer, std::span<char> space);

    SSFile file_;
    SSVector<char> path_;
    int64_t remaining_ = INT64_MAX; // bytes not yet read; a stream has no end that is known
};

class SSLexFileConsumer : public SSLexConsumer {
public:
    explicit SSLexFileConsumer(const char* path, ConsumerType type = ConsumerType::Text,
                               uint32_t bufferLength = kWholeFile, uint32_t increment = 0);

    uint32_t refill() override { return file_.refill(*this); }

private:
    SSLexInputFile file_;
};

// Reads UTF-16, whatever `type` says, when the file starts with a byte-order mark.
class SSLexAutoFileConsumer : public SSLexFileConsumer {
public:
    explicit SSLexAutoFileConsumer(const char* path, ConsumerType type = ConsumerType::Text,
                                   uint32_t bufferLength = kWholeFile, uint32_t increment = 0);
};
