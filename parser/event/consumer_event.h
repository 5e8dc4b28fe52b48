// Consumers that can say "not yet": their caller appends more input and asks again. To ask again
// without having appended anything tells that nothing more will come.

#pragma once

#include "parser/file_consumer.h"

class SSLexConsumerEvent : public SSLexConsumer {
public:
    enum class Status : uint32_t { Available = 1, MoreInput = 2, End = 4 };

    // The option to report MoreInput when the buffer is used up, before any refill.
    static constexpr uint32_t kReportMoreInput = 2;

    // With Available the character is in current().
    Status readChar();
    Status status() const { return status_; }

    bool nextChar() override { return readChar() == Status::Available; }

protected:
    SSLexConsumerEvent(uint32_t options, ConsumerType type, uint32_t increment = 0);

private:
    bool mustPause();

    Status status_ = Status::Available;
    uint32_t options_;
    std::optional<uint32_t> pausedAt_; // how many bytes had come by the last MoreInput
};

inline constexpr uint32_t kEventBufferSize = 4096;

class SSLexFileConsumerEvent : public SSLexConsumerEvent {
public:
    SSLexFileConsumerEvent(const char* path, uint32_t options, ConsumerType type,
                           uint32_t bufferLength, uint32_t increment);

    uint32_t refill() override { return file_.refill(*this); }

private:
    SSLexInputFile file_;
};

class SSLexStringConsumerEvent : public SSLexConsumerEvent {
public:
    // Copies `length` bytes of the text (0: all of it), but no more than a non-zero `bufferSize`.
    // Without a text the buffer starts empty, and a size of 0 means kEventBufferSize.
    SSLexStringConsumerEvent(const char* text, uint32_t length, uint32_t options, ConsumerType type,
                             uint32_t bufferSize, uint32_t increment);

    uint32_t refill() override { return 0; }
};
