// How the library reports: a log sink on standard output, and assertions.
//
// An assertion is thrown as a pointer, and whoever catches it owns it:
//
//     catch (tAssertException* thrown) {
//         const std::unique_ptr<tAssertException> failure(thrown);

#pragma once

#include <memory>
#include <string>

class tString;

enum class LogLevel { Fatal = 0, Error = 3, Warning = 4 };

inline constexpr const char* kLogCategory = "logmsg";

// Set for as long as the in-memory entry point runs.
extern bool inMemoryMode;

// Makes every assertion that is logged bring its call stack along. Off by default.
extern bool stackTraceOnThrow;

class tAssertException {
public:
    // Copies both texts; either may be null.
    tAssertException(const char* file, int line, const char* message, bool quiet);
    virtual ~tAssertException() = default;

    const char* file() const { return file_.get(); }
    const char* message() const { return message_.get(); }
    int line() const { return line_; }
    bool quiet() const { return quiet_; }

private:
    std::unique_ptr<char[]> file_;
    std::unique_ptr<char[]> message_;
    int line_;
    bool quiet_;
};

class tRpoLoadException : public tAssertException {
public:
    using tAssertException::tAssertException;
};

// The words of a message in the user's language and the local 8-bit encoding.
std::string translated(const char* english);

// Prints to standard output and adds nothing: the level's prefix is part of `format`.
[[gnu::format(printf, 3, 4)]] void LogPrint(const char* category, LogLevel level,
                                            const char* format, ...);

// Prints to standard output and returns errno as the print left it.
[[gnu::format(printf, 1, 2)]] int ConsolePrint(const char* format, ...);

// Logs the failure, unless it is quiet, and throws a tAssertException*. The texts may be null.
[[noreturn]] void throwAssert(const char* file, int line, const char* message, bool quiet = false);

// The same, never quiet, with a tRpoLoadException*.
[[noreturn]] void throwRpoLoad(const char* file, int line, const char* message);

// The usual assertion: it names no place, and its message, if it has one, is translated.
[[noreturn]] void failAssertion(const char* english = nullptr);

// Logs misuse that the caller survives, with the call stack.
void fatalLog(const char* message, const char* file, int line);

// Replaces `trace` by the call stack, one numbered line for each frame. Never throws.
void getStackTrace(tString& trace);

// For a host to hand to std::set_terminate: logs the call stack and aborts.
[[noreturn]] void terminateHandler();
