/*
 * Turns the program's name, the environment variable and the options into settings in the shared
 * state, and hands back the arguments that are left as file names. The sources are applied in that
 * order, so a later one overrides an earlier one. Choices whose default depends on the direction
 * stay unset while options are read and are settled at the end, when it is known whether the run
 * decodes. Options that ask for a text, and those refused, leave through gzExit from inside the
 * loop.
 */
#include "archive/gz/program/options.h"

#include "archive/gz/legacy/decoders.h"
#include "archive/gz/names.h"
#include "archive/gz/program/environment.h"
#include "archive/gz/report.h"
#include "lib_base/scope.h"
#include "lib_base/text/ascii.h"

#include <getopt.h>
#include <string_view>

namespace {

constexpr const char* kReleaseDate = "26 Dec 2026";

// "-?" is missing here because getopt answers a bad option with the same character. Left out, it
// comes back as a bad option that can be told from the others.
constexpr const char* kShortOptions = "ab:cdfhHlLmMnNqrS:tvVZ123456789";

// A null flag pointer makes getopt_long return the letter, so long options share applyOption with
// the short ones. The empty last entry marks the table's end.
constexpr option kLongOptions[] = {
    {"ascii", no_argument, nullptr, 'a'},        {"bits", required_argument, nullptr, 'b'},
    {"stdout", no_argument, nullptr, 'c'},       {"to-stdout", no_argument, nullptr, 'c'},
    {"decompress", no_argument, nullptr, 'd'},   {"uncompress", no_argument, nullptr, 'd'},
    {"force", no_argument, nullptr, 'f'},        {"help", no_argument, nullptr, 'h'},
    {"list", no_argument, nullptr, 'l'},         {"license", no_argument, nullptr, 'L'},
    {"no-time", no_argument, nullptr, 'm'},      {"no-name", no_argument, nullptr, 'n'},
    {"name", no_argument, nullptr, 'N'},         {"quiet", no_argument, nullptr, 'q'},
    {"silent", no_argument, nullptr, 'q'},       {"recursive", no_argument, nullptr, 'r'},
    {"suffix", required_argument, nullptr, 'S'}, {"test", no_argument, nullptr, 't'},
    {"verbose", no_argument, nullptr, 'v'},      {"version", no_argument, nullptr, 'V'},
    {"lzw", no_argument, nullptr, 'Z'},          {"fast", no_argument, nullptr, '1'},
    {"best", no_argument, nullptr, '9'},         {},
};

constexpr const char* kHelp =
    R"(Each file is replaced by its compressed form, or the other way round.
Without a file, or for "-", standard input goes to standard output.
  -d, --decompress    restore the files
  -c, --stdout        send the result to standard output; the files stay
  -t, --test          decode the files and only report damage
  -l, --list          show the sizes and names of compressed files
  -1 ... -9           from quickest (--fast) to smallest (--best); 6 by default
  -S, --suffix TEXT   mark compressed files with TEXT in place of ".gz"
  -N, --name          carry each file's name and time along (default when compressing)
  -n, --no-name       carry neither (default when restoring)
  -M, -m              carry the time, or not, whatever is done with the name
  -f, --force         replace existing files, and accept links and terminals
  -v, --verbose       say more
  -q, --quiet         keep warnings back
  -h, --help          this text
  -V, --version       the version and how it was built
  -L, --license       the terms of use
)";

constexpr const char* kNotice = "This program belongs to kormix and comes under the same terms.\n";

void printVersion()
{
    gzPrintAside("%s %s (%s)\n", gzState.program(), KORMIX_VERSION, kReleaseDate);
}

void printUsage()
{
    gzPrintAside("usage: %s [-cdfhlLnNtvV19] [-S suffix] [file ...]\n", gzState.program());
}

[[noreturn]] void exitWithHelp(GzStatus status)
{
    printVersion();
    printUsage();
    gzPrintAside("%s", kHelp);
    gzExit(status);
}

[[noreturn]] void exitWithVersion(const char* details)
{
    printVersion();
    gzPrintAside("%s", details);
    gzExit(GzStatus::Ok);
}

[[noreturn]] void refuseOption(const char* reason)
{
    gzPrintAside("%s: %s\n", gzState.program(), reason);
    printUsage();
    gzExit(GzStatus::Error);
}

void adoptProgramName(const char* path)
{
    constexpr std::string_view kExecutable = ".exe";
    std::string_view name = gzBaseName(path);
    // The length test keeps a program called just ".exe" from ending up without a name.
    if (name.size() > kExecutable.size() && name.ends_with(kExecutable))
        name.remove_suffix(kExecutable.size());
    gzState.programName = name;

    // A prefix is enough to decode, as in "gunzip". One character before "cat", as in "zcat", or
    // the name "gzcat" decodes to standard output; a bare "cat" does neither. The empty test
    // guards substr(1), which throws on an empty name.
    if (name.starts_with("un") || name.starts_with("gun"))
        gzState.decompress = true;
    else if ((!name.empty() && name.substr(1) == "cat") || name == "gzcat")
        gzState.decompress = gzState.toStdout = true;
}

void applyOption(int letter, const char* argument)
{
    sGzState& state = gzState;
    // Of several levels the last holds: "-19" sets 1 and then 9.
    if (isAsciiDigit(letter)) {
        state.level = letter - '0';
        return;
    }
    switch (letter) {
    case 'a': state.ascii = true; break;
    case 'b': state.maxLzwBits = std::atoi(argument); break;
    case 'c': state.toStdout = true; break;
    case 'd': state.decompress = true; break;
    case 'f': ++state.force; break;
    case 'l': state.list = state.decompress = state.toStdout = true; break;
    case 'm': state.noTime = true; break;
    case 'M': state.noTime = false; break;
    // "-n" followed by "-M" drops the name but keeps the time, since each letter just overwrites
    // what it governs.
    case 'n': state.noName = state.noTime = true; break;
    case 'N': state.noName = state.noTime = false; break;
    case 'S': state.suffix = argument; break;
    case 't': state.test = state.decompress = state.toStdout = true; break;
    // The last of -q and -v wins. Each -v adds one, and above 1 a restored time stamp is reported
    // too.
    case 'q':
        state.quiet = true;
        state.verbose = 0;
        break;
    case 'v':
        state.quiet = false;
        ++state.verbose;
        break;
    // The calls from here on do not return, so no case falls into the next.
    case 'h':
    case 'H': exitWithHelp(GzStatus::Ok);
    case 'L': exitWithVersion(kNotice);
    case 'V': exitWithVersion("Compilation options:\nNO_DIR UTIME HAVE_UNISTD_H \n");
    case 'r': refuseOption("-r not supported on this system");
    case 'Z': refuseOption("-Z not supported in this version");
    // optopt holds the offending character, so a typed "-?" counts as a request for help and ends
    // with success.
    default: exitWithHelp(optopt == '?' ? GzStatus::Ok : GzStatus::Error);
    }
}

void settleSettings()
{
    sGzState& state = gzState;
    // Left unset, both become true when decoding and false when compressing. This waits for the
    // last option because -d may follow any other.
    state.noTime = state.noTime.value_or(state.decompress);
    state.noName = state.noName.value_or(state.decompress);

    if (state.ascii && !state.quiet)
        gzPrintAside("%s: option --ascii ignored on this system\n", state.program());
    // An empty suffix would give a compressed file the name of its input; decoding still has the
    // well-known suffixes.
    if ((state.suffix.empty() && !state.decompress) || state.suffix.size() > kGzMaxSuffixLength) {
        gzPrintAside("%s: incorrect suffix '%s'\n", state.program(), state.suffix.c_str());
        gzExit(GzStatus::Error);
    }
    if (state.compressToLzw && !state.decompress)
        state.work = gzLzwOutput;
}

} // namespace

std::span<char*> gzReadCommandLine(int argc, char** argv)
{
    if (argc <= 0)
        gzError("argc<=0");
    adoptProgramName(argv[0]);
    gzAddEnvOptions(argc, argv, "GZIP");

    const ScopedValue silenceGetopt(opterr, 0);
    // Zero makes glibc's getopt start afresh, which a second run in the same process needs. The
    // old value returns only after the span below has been built from optind.
    const ScopedValue restartGetopt(optind, 0);
    for (int letter; (letter = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) > 0;)
        applyOption(letter, optarg);
    settleSettings();
    return {argv + optind, argv + argc};
}
