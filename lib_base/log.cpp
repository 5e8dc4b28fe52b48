// Reporting must work when little else does: a record that cannot be built for lack of memory is
// dropped, and the failure it was about still reaches its catcher.

#include "lib_base/log.h"

#include "lib_base/platform/clock.h"
#include "lib_base/scope.h"
#include "lib_base/stringz.h"
#include "lib_base/text/format.h"

#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

bool inMemoryMode = false;
bool stackTraceOnThrow = false;

namespace {

std::unique_ptr<char[]> copyOf(const char* text)
{
    if (!text)
        return nullptr;
    auto copy = std::make_unique<char[]>(std::strlen(text) + 1);
    std::strcpy(copy.get(), text);
    return copy;
}

QString translation(const char* english)
{
    return QCoreApplication::translate("QTranslator", english);
}

// Flushed at once: a host such as a JVM may end without emptying the C library's buffers.
[[gnu::format(printf, 1, 0)]] int printNow(const char* format, va_list arguments)
{
    std::vfprintf(stdout, format, arguments);
    std::fflush(stdout);
    return errno;
}

void logThrowLine(const char* file, int line, const char* message)
{
    const QString record = QString::fromStdString(timestampOf(calendarNow())) +
                           translation("[Thread ") + QString::number(gettid()) +
                           translation("] [THROW] ") +
                           QString::fromUtf8(message ? message : "Assert") +
                           translation(" at file ") + QString::fromUtf8(file ? file : "NULL") +
                           translation(" line ") + QString::number(line) + '\n';
    LogPrint(kLogCategory, LogLevel::Fatal, "\n[FATAL][SERVER] %s",
             record.toLocal8Bit().constData());
}

void logThrowStack()
{
    // Building a trace can itself raise an assertion.
    thread_local bool tracing = false;
    if (tracing)
        return;
    const ScopedValue guard(tracing, true);

    tString trace;
    getStackTrace(trace);
    const std::string record =
        formatText("[%s %ld] *** %s ***\n%s*** %s ***\n", translated("Thread").c_str(),
                   long{gettid()}, translated("Stack Trace BEGIN").c_str(), trace.c_str(),
                   translated("Stack Trace END").c_str());
    LogPrint(kLogCategory, LogLevel::Fatal, "\n[FATAL][SERVER] %s\n", record.c_str());
}

void logThrow(const char* file, int line, const char* message)
{
    try {
        logThrowLine(file, line, message);
        if (stackTraceOnThrow)
            logThrowStack();
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

tAssertException::tAssertException(const char* file, int line, const char* message, bool quiet)
    : file_(copyOf(file)), message_(copyOf(message)), line_(line), quiet_(quiet)
{
}

std::string translated(const char* english)
{
    return translation(english).toLocal8Bit().toStdString();
}

void LogPrint(const char*, LogLevel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    printNow(format, arguments);
    va_end(arguments);
}

int ConsolePrint(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int error = printNow(format, arguments);
    va_end(arguments);
    return error;
}

void throwAssert(const char* file, int line, const char* message, bool quiet)
{
    if (!quiet)
        logThrow(file, line, message);
    throw new tAssertException(file, line, message, quiet);
}

void throwRpoLoad(const char* file, int line, const char* message)
{
    logThrow(file, line, message);
    throw new tRpoLoadException(file, line, message, false);
}

void failAssertion(const char* english)
{
    throwAssert("", 0, english ? translated(english).c_str() : nullptr);
}

void fatalLog(const char* message, const char* file, int line)
{
    LogPrint(kLogCategory, LogLevel::Fatal, "\n[FATAL][SERVER] %s [%s:%d]\n", message, file, line);
    tString trace;
    getStackTrace(trace);
    LogPrint(kLogCategory, LogLevel::Fatal, "\n[FATAL][SERVER] Thread %ld *** Stack Trace \n%s",
             long{gettid()}, trace.c_str());
}

void terminateHandler()
{
    const auto thread = static_cast<unsigned>(gettid());
    LogPrint(kLogCategory, LogLevel::Fatal,
             "\n[FATAL][SERVER] [ThreadID %u] [%s] Terminate Handler Called. %s\n", thread,
             nowWithMilliseconds().c_str(), "kormix " KORMIX_VERSION);
    tString trace;
    getStackTrace(trace);
    ConsolePrint("*** Stack Trace \n%s", trace.c_str());
    ConsolePrint("*** End of Stack Trace\n \n");
    LogPrint(kLogCategory, LogLevel::Fatal,
             "\n[FATAL][SERVER] [ThreadID %u] [%s] Calling Abort() \n", thread,
             nowWithMilliseconds().c_str());
    std::abort();
}
