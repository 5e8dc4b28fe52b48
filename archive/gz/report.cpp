#include "archive/gz/report.h"

#include "lib_base/log.h"
#include "lib_base/scope.h"
#include "lib_base/text/format.h"

#include <cerrno>
#include <cstdarg>
#include <unistd.h>
#include <utility>

namespace {

enum class Channel { Console, StandardError };

bool stdoutCarriesData()
{
    return gzState.toStdout && !gzState.list && !gzState.test;
}

[[gnu::format(printf, 2, 0)]] void print(Channel channel, const char* format, va_list arguments)
{
    const ScopedValue keepErrno(errno, errno);
    if (channel == Channel::StandardError || stdoutCarriesData())
        std::vfprintf(stderr, format, arguments);
    else
        ConsolePrint("%s", formatTextV(format, arguments).c_str());
}

} // namespace

void gzPrint(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    print(Channel::Console, format, arguments);
    va_end(arguments);
}

void gzPrintAside(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    print(Channel::StandardError, format, arguments);
    va_end(arguments);
}

void gzComplain(const char* format, ...)
{
    gzState.exitStatus = GzStatus::Error;
    va_list arguments;
    va_start(arguments, format);
    print(Channel::StandardError, format, arguments);
    va_end(arguments);
}

void gzNotice(const char* format, ...)
{
    gzNoteWarning();
    if (gzState.quiet)
        return;
    va_list arguments;
    va_start(arguments, format);
    print(Channel::Console, format, arguments);
    va_end(arguments);
}

void gzNoteWarning()
{
    if (gzState.exitStatus == GzStatus::Ok)
        gzState.exitStatus = GzStatus::Warning;
}

void gzWarning(const char* first, const char* second)
{
    gzNotice("%s: %s: warning: %s%s\n", gzState.program(), gzState.input(), first, second);
}

void gzReportSystemError(const char* name, GzStatus severity)
{
    if (severity == GzStatus::Error)
        gzState.exitStatus = severity;
    else
        gzNoteWarning();

    if (severity == GzStatus::Error || !gzState.quiet) {
        gzPrint("%s: ", gzState.program());
        std::perror(name);
    }
}

void gzDisplayRatio(int64_t numerator, int64_t denominator, FILE* stream)
{
    constexpr int64_t kWhole = 1000; // in tenths of a percent
    constexpr int64_t kLargeDenominator = INT32_MAX / kWhole;

    long tenths = 0;
    if (denominator >= kLargeDenominator)
        tenths = numerator / (denominator / kWhole);
    else if (denominator != 0)
        tenths = numerator * kWhole / denominator;

    const auto [percent, decimal] = std::ldiv(std::abs(tenths), 10);
    std::fprintf(stream, "%c%2ld.%1ld%%", tenths < 0 ? '-' : ' ', percent, decimal);
}

void gzError(const char* message)
{
    gzPrint("\n%s: %s: %s\n", gzState.program(), gzState.input(), message);
    gzAbort();
}

void gzReadError()
{
    gzPrint("\n%s: ", gzState.program());
    if (errno != 0)
        std::perror(gzState.input());
    else
        gzPrint("%s: unexpected end of file\n", gzState.input());
    gzAbort();
}

void gzUnexpectedEnd()
{
    errno = 0;
    gzReadError();
}

void gzWriteError()
{
    gzPrint("\n%s: ", gzState.program());
    std::perror(gzState.output());
    gzAbort();
}

void gzAbort()
{
    gzDiscardOutput();
    gzExit(GzStatus::Error);
}

void gzExit(GzStatus status)
{
    gzState.arguments = std::vector<char*>();
    gzState.environmentText.reset();
    throw static_cast<int>(status);
}

void gzDiscardOutput()
{
    if (!gzState.removeOutput)
        return;
    if (gzState.outputDescriptor >= 0)
        ::close(std::exchange(gzState.outputDescriptor, -1));
    ::unlink(gzState.output());
    gzState.removeOutput = false;
}

void* gzAlloc(unsigned size)
{
    void* block = std::malloc(size);
    if (!block)
        gzError("out of memory");
    return block;
}
