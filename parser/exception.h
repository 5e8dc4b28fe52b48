// How an error leaves the parser runtime: as an SSException with a numbered message.
//
// It is thrown by value unless the process-wide SSExceptionMode says otherwise. With throwing
// switched off, an operation returns its failure value and leaves the error pending in its object.

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

enum class SSError : int32_t {
    OutOfStorage = -1,
    None = 0,
    OpenFile = 1,
    ReadFile = 2,
    LexemeTooLong = 3,
    InvalidLexTable = 4,
    InvalidToken = 5,
    InvalidExpressionList = 6,
    TableOrConsumerMissing = 7,
    StackFull = 8,
    NoTop = 9,
    PopEmpty = 10,
    InvalidDepth = 11,
    OpenYaccTable = 12,
    InvalidAction = 13,
    ReadPastEnd = 14,
    PanicFailed = 15,
    NoResumeToken = 16,
    RecoveryHitEnd = 17,
    InvalidGoto = 18,
    InvalidProductionIndex = 19,
    TableMissing = 20,
    LexerMissing = 21,
    ReadYaccTable = 22,
    SetFull = 23,
    NegativeCount = 28,
    InvalidState = 35,
    InvalidLexerStatus = 38,
    AlreadyAccepted = 39,
    PermanentError = 40,
    InvalidEvent = 41,
    ReduceMissing = 42,
    ReadKeywordTable = 43,
    InvalidKeywordIndex = 44,
    NoSubtree = 45,
    MessageTooLong = 46,
    UnknownExpressionList = 47,
    ClassTableFull = 48,
    IncrementTooSmall = 49,
};

// The error's message, as a printf format.
const char* messageFormat(SSError error);

class SSException {
public:
    static constexpr size_t kMessageSize = 512; // with its NUL

    SSException(std::string_view message, int32_t code) : code_(code) { setMessage(message); }
    explicit SSException(SSError error); // one whose message takes no arguments

    int32_t code() const { return code_; }
    const char* message() const { return message_; }

    // Keeps as much of `text` as fits.
    void setMessage(std::string_view text);

private:
    int32_t code_;
    char message_[kMessageSize];
};

class SSExceptionOutOfStorage : public SSException {
public:
    SSExceptionOutOfStorage() : SSException(SSError::OutOfStorage) {}
};

class SSExceptionMode {
public:
    static bool throwEnabled() { return throwEnabled_; }
    // Whether an SSException* is thrown, which the catcher then owns.
    static bool throwPointer() { return throwPointer_; }

    // Both return the old value.
    static bool setThrowEnabled(bool value) { return std::exchange(throwEnabled_, value); }
    static bool setThrowPointer(bool value) { return std::exchange(throwPointer_, value); }

private:
    static inline bool throwEnabled_ = true;
    static inline bool throwPointer_ = false;
};

// These two throw even when throwing is switched off.
[[noreturn]] void throwOutOfStorage();
[[noreturn]] void throwNegativeCount();

// The base of every object that can have an error pending.
class SSExceptionPresent {
public:
    // Both raise as the mode says. When they return, it is with false: the failure to pass on.
    bool throwException(int32_t code, const char* text);

    // A number is printed by "%ld", as an unsigned 32-bit value. A message too long for an
    // SSException raises MessageTooLong instead.
    template <typename... Arguments>
    bool throwException(int32_t code, const char* format, Arguments... arguments)
    {
        return throwFormatted(code, format, printable(arguments)...);
    }

    // Raises one of the runtime's own errors.
    template <typename... Arguments>
    [[gnu::cold, gnu::noinline]] bool fail(SSError error, Arguments... arguments)
    {
        return throwException(static_cast<int32_t>(error), messageFormat(error), arguments...);
    }

    // Null unless an error was raised with throwing off or in pointer mode.
    const SSException* pendingException() const { return pending_.get(); }
    std::unique_ptr<SSException> takeException() { return std::move(pending_); }

    // Moves a component's pending error here, and tells whether it had one.
    bool adoptException(SSExceptionPresent& component)
    {
        if (!component.pending_)
            return false;
        pending_ = component.takeException();
        return true;
    }

private:
    static long printable(uint32_t number) { return number; }
    static const char* printable(const char* text) { return text; }

    bool throwFormatted(int32_t code, const char* format, ...);

    std::unique_ptr<SSException> pending_;
};

// Raising without an object to leave the error in. The code is 0 where none is given.
inline void throwException(int32_t code, const char* text)
{
    SSExceptionPresent().throwException(code, text);
}

template <typename... Arguments>
void throwException(const char* format, Arguments... arguments)
{
    SSExceptionPresent().throwException(0, format, arguments...);
}
