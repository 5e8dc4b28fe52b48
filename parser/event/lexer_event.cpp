/*
 * Drives the base lexer's scan in steps that each end in a status, which nextLexeme() filters by
 * the wanted mask. The status is also the memory between calls: MoreInput means that a scan is
 * still open, and step() then continues it instead of beginning another.
 */
#include "parser/event/lexer_event.h"

SSLexEvent::SSLexEvent(const char* inputPath, const char* tablePath)
    : SSLex(std::make_unique<SSLexFileConsumerEvent>(
                inputPath, SSLexConsumerEvent::kReportMoreInput, ConsumerType::Text, kWholeFile,
                kEventBufferSize),
            tablePath)
{
}

SSLexEvent::Status SSLexEvent::nextLexeme()
{
    do {
        status_ = checkReady() ? step() : End;
    } while (!(status_ & (wanted_ | End)));
    return status_;
}

void SSLexEvent::reset()
{
    status_ = Skipped;
    SSLex::reset();
}

SSLexEvent::Status SSLexEvent::step()
{
    auto& input = static_cast<SSLexConsumerEvent&>(*consumer());
    lexeme_ = nullptr;
    // Should the step throw, the next one starts a new scan.
    if (std::exchange(status_, Resume) != MoreInput)
        beginScan();
    if (!continueScan()) {
        if (input.status() == SSLexConsumerEvent::Status::MoreInput)
            return MoreInput;
        // Input that ends in the middle of a scan is not yet End: text already consumed still goes
        // on to be matched or reported as invalid.
        if (adoptException(input) || !scanConsumed())
            return End;
    }
    if (!scanMatched() && wanted_ & InvalidLexeme) {
        lexeme_ = cutLexeme(input, 0, input.mark());
        return InvalidLexeme;
    }
    lexeme_ = finishScan();
    if (lexeme_)
        return Lexeme;
    return pendingException() ? End : Skipped;
}
