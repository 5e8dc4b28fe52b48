/*
 * Turns error codes into messages and raises them in the way that SSExceptionMode selects. The
 * runtime's own errors take their format from kMessages, and those with arguments pass through
 * throwFormatted(). Both kinds end in SSExceptionPresent::throwException(), which decides between
 * throwing and leaving the error pending. The two free functions at the centre have no object to
 * leave an error in, so they go straight to throwByMode().
 */
#include "parser/exception.h"

#include "lib_base/text/c_strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

using enum SSError;

// Found by the code, so the order of entries is free; the number inside a text is not the code, as
// InvalidDepth is 11 but prints 0003. Arguments arrive as long or const char*, so a format may use
// only %ld and %s, in the order in which the callers of fail() pass them.
constexpr std::pair<SSError, const char*> kMessages[] = {
    {OutOfStorage, "SSException0001e: Out of storage"},
    {OpenFile, "SSLex0101e: Error opening file, %s, %ld"},
    {ReadFile, "SSLex0102e: Invalid file length or read error, %s, %ld"},
    {LexemeTooLong, "SSLex0103e: Lexeme too long, %ld"},
    {InvalidLexTable, "SSLex0104e: Invalid table, %s"},
    {InvalidToken, "SSLex0105e: Invalid token, Line %ld, Offset %ld, %s"},
    {InvalidExpressionList, "SSLex0106e: Invalid expression list index, %ld"},
    {TableOrConsumerMissing, "SSLex0107e: Table or consumer missing, required"},
    {StackFull, "SSLifo0001e: Stack full"},
    {NoTop, "SSLifo0002e: No top, stack empty"},
    {PopEmpty, "SSLifo0004e: Cannot pop empty stack"},
    {InvalidDepth, "SSLifo0003e: Invalid index"},
    {OpenYaccTable, "SSYacc0101e: Open file failed, %s"},
    {InvalidAction, "SSYacc0102e: Parse failed, invalid table"},
    {ReadPastEnd, "SSYacc0103e: Attempted read past eof"},
    {PanicFailed, "SSYacc0104e: Error panic failed, no valid token"},
    {NoResumeToken, "SSYacc0105e: Error token failed, no valid token"},
    {RecoveryHitEnd, "SSYacc0106e: Error token failed, eof"},
    {InvalidGoto, "SSYacc0107e: Invalid goto on %ld"},
    {InvalidProductionIndex, "SSYacc0108e: Invalid index on elementFromProduction, %ld"},
    {TableMissing, "SSYacc0109e: setTable missing, required"},
    {LexerMissing, "SSYacc0110e: setLex missing, required"},
    {ReadYaccTable, "SSYacc0111e: Error reading table, %s"},
    {SetFull, "SSSetArray0001e: Set full"},
    {NegativeCount, "SSRef0001e: Reference count less than zero"},
    {InvalidState, "SSYacc0114e: Invalid state specified, %ld"},
    {InvalidLexerStatus, "SSYaccEv0001e: Invalid return from lex, %ld"},
    {AlreadyAccepted, "SSYaccEv0002e: Already accepted"},
    {PermanentError, "SSYacc0113e: Permanent error"},
    {InvalidEvent, "SSYacc0102e: Parse failed, invalid table"},
    {ReduceMissing, "SSYaccEv0003e: Must override reduce function"},
    {ReadKeywordTable, "SSLex0109e: Unable to read keyword table, %s"},
    {InvalidKeywordIndex, "SSLex0110e: Invalid keyword index, %ld"},
    {NoSubtree, "SSYacc0116e: No Subtree, or subtree index too large"},
    {MessageTooLong, "SSException0002e: sprintf msg too long"},
    {UnknownExpressionList, "SSLex0111e: getExpressionList failed"},
    {ClassTableFull, "SSLex0112e: Array too short for this add"},
    {IncrementTooSmall, "SSLex0113e: Increment too small, must be at least 512"},
};

// Being a template keeps the exact type: an SSExceptionOutOfStorage can be caught as such, where a
// parameter of the base type would slice it.
template <typename Exception>
[[noreturn]] void throwByMode(const Exception& exception)
{
    if (SSExceptionMode::throwPointer())
        throw new Exception(exception);
    throw exception;
}

} // namespace

const char* messageFormat(SSError error)
{
    const auto found = std::ranges::find(kMessages, error, &std::pair<SSError, const char*>::first);
    // An error without an entry, such as None, gives an empty string, never null.
    return found == std::end(kMessages) ? "" : found->second;
}

SSException::SSException(SSError error)
    : SSException(messageFormat(error), static_cast<int32_t>(error))
{
}

void SSException::setMessage(std::string_view text)
{
    copyCut(text, message_);
}

void throwOutOfStorage()
{
    throwByMode(SSExceptionOutOfStorage());
}

void throwNegativeCount()
{
    throwByMode(SSException(NegativeCount));
}

bool SSExceptionPresent::throwException(int32_t code, const char* text)
{
    // Copies the text, which may be the local buffer of throwFormatted().
    const SSException exception(text, code);
    // The slot has a copy of its own, which stays good when a catcher deletes the thrown one.
    if (!SSExceptionMode::throwEnabled() || SSExceptionMode::throwPointer())
        pending_ = std::make_unique<SSException>(exception);
    // By default the error is only thrown, and pending_ keeps what it had. In pointer mode it is
    // both stored and thrown; with throwing off it is only stored, and the caller gets false.
    if (SSExceptionMode::throwEnabled())
        throwByMode(exception);
    return false;
}

bool SSExceptionPresent::throwFormatted(int32_t code, const char* format, ...)
{
    char text[SSException::kMessageSize];
    va_list arguments;
    va_start(arguments, format);
    // The result is the length the whole text would have: 511 characters fit with their NUL, 512
    // do not. A negative result for a failed conversion becomes a huge size_t and so counts as too
    // long.
    const size_t length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // fail() without arguments picks the plain overload of throwException(), which does no
    // formatting, so this cannot recurse.
    return length < sizeof text ? throwException(code, text) : fail(MessageTooLong);
}
