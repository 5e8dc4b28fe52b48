/*
 * Runs the codec from command line to exit status: reads the settings, then treats each named
 * file, or standard input, in turn. An input's name, size and time are put in the shared state
 * first; then its header is read if it is to be decoded, and it is either listed or converted
 * member by member through the state's work routine. An input file is removed only after its
 * output has been written and closed.
 */
#include "archive/gz/program/main.h"

#include "archive/gz/header.h"
#include "archive/gz/io.h"
#include "archive/gz/program/input_file.h"
#include "archive/gz/program/interrupts.h"
#include "archive/gz/program/listing.h"
#include "archive/gz/program/options.h"
#include "archive/gz/program/output_file.h"
#include "archive/gz/report.h"
#include "lib_base/files/descriptor.h"
#include "lib_base/scope.h"

#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

void refuseTerminal()
{
    // Compressed data is what must not meet a terminal, so decoding checks standard input and
    // compressing checks standard output.
    const bool reading = gzState.decompress;
    if (gzState.force || gzState.list || !::isatty(reading ? STDIN_FILENO : STDOUT_FILENO))
        return;
    gzPrintAside("%s: compressed data not %s a terminal. Use -f to force %scompression.\n",
                 gzState.program(), reading ? "read from" : "written to", reading ? "de" : "");
    gzPrintAside("For help, type: %s -h\n", gzState.program());
    gzExit(GzStatus::Error);
}

// Readies the codec for a new input. False when that is to be decoded and cannot be.
bool beginInput(int input)
{
    gzClearBuffers();
    gzState.partNumber = 0;
    gzState.inputDescriptor = input;
    return !gzState.decompress || isDecodable(gzReadHeader(input));
}

// Runs the work routine on one member after the other. Returns Unknown when one fails, and else
// what the last header held.
GzMethod convertMembers(int input, int output)
{
    while (gzState.work(input, output) == GzStatus::Ok) {
        // Compressing takes one pass. Decoding stops after a member marked as the last, or when
        // not one more byte can be read.
        if (!gzState.decompress || gzState.lastMember || gzPeekInput(1).empty())
            return gzState.method;
        if (const GzMethod next = gzReadHeader(input); !isDecodable(next))
            return next;
        gzState.bytesOut = 0;
    }
    return gzState.method = GzMethod::Unknown;
}

void printVerdict()
{
    if (gzState.test)
        return gzPrintAside(" OK");
    const int64_t plain = gzState.decompress ? gzState.bytesOut : gzState.bytesIn;
    // Compressing 1000 bytes to 420, with 20 of header, gives 1000 - 400 = 600 saved of 1000.
    const int64_t packed = gzState.decompress ? gzState.bytesIn : gzState.bytesOut;
    gzDisplayRatio(plain - (packed - gzState.headerBytes), plain, stderr);
}

// Pads the name with tabs, so that the verdicts of short names line up.
void printInputName()
{
    constexpr size_t kTabWidth = 8;
    constexpr const char* kPadding[] = {"\t\t", "\t", ""};
    // The 1 is for the colon. A name of 5 characters gives 0 and gets two more tabs, one of 10
    // gives 1 and gets one, one of 20 gives 2 and gets none; all three verdicts start at column
    // 24.
    const size_t tabStops = (gzState.inputName.size() + 1) / kTabWidth;
    gzPrintAside("%s:\t%s", gzState.input(), kPadding[std::min(tabStops, std::size(kPadding) - 1)]);
}

class Program {
public:
    void run(std::span<char*> files);

private:
    void treatStandardInput();
    void treatFile(const char* name);
    void convertFile(int input);

    InterruptGuard interrupts_;
    Listing listing_;
};

void Program::run(std::span<char*> files)
{
    if (files.empty())
        treatStandardInput();
    for (const char* name : files) {
        if (std::string_view(name) == "-")
            treatStandardInput();
        else
            treatFile(name);
    }
    if (gzState.list && !gzState.quiet && files.size() > 1)
        listing_.printTotals();
}

void Program::treatStandardInput()
{
    refuseTerminal();
    // Undone on return, so files named after "-" still get outputs of their own.
    const ScopedValue filtering(gzState.toStdout, true);
    gzState.inputName = "stdin";
    gzState.outputName = "stdout";
    gzState.saveName = false;
    gzState.inputSize = kGzUnknownSize;
    gzState.timeStamp = 0;
    if (gzState.list || !*gzState.noTime) {
        if (::fstat(STDIN_FILENO, &gzState.inputStatus) != 0)
            gzError("fstat(stdin)");
        gzState.timeStamp = gzState.inputStatus.st_mtime;
    }

    // A file that fails here is skipped, but standard input ends the whole run.
    if (!beginInput(STDIN_FILENO))
        gzExit(gzState.exitStatus);
    if (gzState.list)
        return listing_.printEntry();
    if (!isDecodable(convertMembers(STDIN_FILENO, STDOUT_FILENO)))
        return;
    if (gzState.verbose && (gzState.test || !gzState.decompress)) {
        printVerdict();
        gzPrintAside("\n");
    }
}

void Program::treatFile(const char* name)
{
    if (gzGetInputStatus(name) != GzStatus::Ok || !gzAcceptInputKind())
        return;
    gzState.inputSize = gzState.inputStatus.st_size;
    gzState.timeStamp = *gzState.noTime && !gzState.list ? 0 : gzState.inputStatus.st_mtime;

    // Listing and testing write no file but still derive the name, which the table shows.
    if (gzState.toStdout && !gzState.list && !gzState.test)
        gzState.outputName = "stdout";
    else if (!gzMakeOutputName())
        return;

    Descriptor input;
    if (!input.reset(::open(gzState.input(), O_RDONLY | O_CLOEXEC))) {
        gzComplain("%s: ", gzState.program());
        return std::perror(gzState.input());
    }
    if (!beginInput(input.get()))
        return;
    if (gzState.list)
        listing_.printEntry();
    else
        convertFile(input.get());
}

void Program::convertFile(int input)
{
    const bool toFile = !gzState.toStdout;
    if (toFile && !gzCreateOutput(interrupts_.inForeground()))
        return;
    // addSuffix has cleared saveName, so finding it set here means that the output name was
    // shortened. The test must stay ahead of the line that widens saveName to the user's setting.
    if (toFile && !gzState.decompress && gzState.saveName && !gzState.verbose && !gzState.quiet) {
        gzPrintAside("%s: %s compressed to %s\n", gzState.program(), gzState.input(),
                     gzState.output());
    }
    gzState.saveName = gzState.saveName || !*gzState.noName;
    if (gzState.verbose)
        printInputName();

    const int output = toFile ? gzState.outputDescriptor : STDOUT_FILENO;
    // Only Unknown discards the output: any other undecodable header after good members leaves
    // what they gave.
    if (convertMembers(input, output) == GzMethod::Unknown)
        return gzDiscardOutput();
    if (toFile)
        gzCloseOutput();

    if (gzState.verbose) {
        printVerdict();
        if (toFile)
            gzPrintAside(" -- replaced with %s", gzState.output());
        gzPrintAside("\n");
    }
    if (toFile)
        gzReplaceInputByOutput();
}

} // namespace

void gzMain(int argc, char** argv)
{
    gzState = {};
    // The Program, and with it the guard, is made before the command line is read and is gone
    // before gzExit throws below.
    Program().run(gzReadCommandLine(argc, argv));
    gzExit(gzState.exitStatus);
}
