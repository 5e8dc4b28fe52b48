/*
 * Lets a consumer report that its buffer is used up before it refills or ends. readChar() first
 * asks mustPause() and otherwise reads through the base class, keeping the outcome in status_. The
 * byte count in pausedAt_ tells a repeated request from one made after more input was appended.
 */
#include "parser/event/consumer_event.h"

SSLexConsumerEvent::SSLexConsumerEvent(uint32_t options, ConsumerType type, uint32_t increment)
    : SSLexConsumer(type, increment), options_(options)
{
    charByChar_ = true;
}

SSLexConsumerEvent::Status SSLexConsumerEvent::readChar()
{
    if (mustPause())
        return status_ = Status::MoreInput;
    // The qualified call matters: nextChar() is overridden to call readChar(), so a virtual call
    // would recurse without end.
    return status_ = SSLexConsumer::nextChar() ? Status::Available : Status::End;
}

bool SSLexConsumerEvent::mustPause()
{
    if (!(options_ & kReportMoreInput) || pendingChar_ || hasUnreadChar() || atEnd())
        return false;
    const uint32_t received = lexemeOffset() - lexemeStart() + dataLength();
    // After 10 bytes the first request pauses. A second with still 10 does not, and the base class
    // goes on to refill or end. Had 5 more come, the next pause would be at 15. An unset pausedAt_
    // differs even from 0, so an empty buffer pauses too.
    return std::exchange(pausedAt_, received) != received;
}

SSLexFileConsumerEvent::SSLexFileConsumerEvent(const char* path, uint32_t options,
                                               ConsumerType type, uint32_t bufferLength,
                                               uint32_t increment)
    : SSLexConsumerEvent(options, type, increment)
{
    file_.open(*this, path, bufferLength);
}

SSLexStringConsumerEvent::SSLexStringConsumerEvent(const char* text, uint32_t length,
                                                   uint32_t options, ConsumerType type,
                                                   uint32_t bufferSize, uint32_t increment)
    : SSLexConsumerEvent(options, type, increment)
{
    if (!text) {
        load({}, bufferSize ? bufferSize : kEventBufferSize);
        return;
    }
    // For "abcdef", a length of 4 and a bufferSize of 3 load "abc"; with both 0 the text is taken
    // up to its NUL.
    const std::string_view whole = length ? std::string_view(text, length) : text;
    load(bufferSize ? whole.substr(0, bufferSize) : whole, bufferSize);
}
