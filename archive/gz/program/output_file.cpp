/*
 * Names, creates and completes the file that takes an input's place. gzMakeOutputName derives the
 * name from the input's, gzCreateOutput clears away an existing file and opens a new one, and
 * after the conversion gzCloseOutput and then gzReplaceInputByOutput finish the exchange. That
 * order matters: the times are set on a closed file, and the input goes last. Until then
 * removeOutput marks the output as one to delete if the run fails.
 */
#include "archive/gz/program/output_file.h"

#include "archive/gz/names.h"
#include "archive/gz/report.h"
#include "lib_base/files/descriptor.h"
#include "lib_base/text/ascii.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <utime.h>

namespace {

bool removeSuffix(const char* suffix)
{
    if (!suffix) {
        if (gzState.list || gzState.test)
            return true;
        gzNotice("%s: %s: unknown suffix -- ignored\n", gzState.program(), gzState.input());
        return false;
    }
    const bool isTar = equalsIgnoringCase(suffix, ".tgz") || equalsIgnoringCase(suffix, ".taz");
    // The suffix points into the input name, of which the output name is still an exact copy, so
    // the offset fits both. "a.tgz" becomes "a.tar" and "a.gz" becomes "a".
    gzState.outputName.replace(suffix - gzState.input(), std::string::npos, isTar ? ".tar" : "");
    return true;
}

bool addSuffix(const char* present)
{
    if (present) {
        if (!gzState.quiet) {
            gzPrintAside("%s: %s already has %s suffix -- unchanged\n", gzState.program(),
                         gzState.input(), present);
        }
        gzNoteWarning();
        return false;
    }
    if (gzState.inputName.size() + gzState.suffix.size() > kGzMaxNameLength) {
        gzComplain("%s: %s: name too long to take a suffix\n", gzState.program(), gzState.input());
        return false;
    }
    gzState.saveName = false;
    gzState.outputName += gzState.suffix;
    return true;
}

// Some file systems cut a long name without a word. The sign is that a shorter one does as well.
bool nameWasCut(const struct stat& file)
{
    // If names are cut at 14 characters, one of 15 and its first 14 lead to the same file.
    const std::string shorter = gzState.outputName.substr(0, gzState.outputName.size() - 1);
    struct stat other;
    return ::lstat(shorter.c_str(), &other) == 0 && isSameFile(file, other);
}

// Shortens the output name until the file system takes it whole; returns the file that has it.
std::optional<struct stat> settleName()
{
    for (;; shorten_name(gzState.outputName)) {
        struct stat existing;
        if (::lstat(gzState.output(), &existing) != 0) {
            // Any other error counts as a free name; a real obstacle shows up when the file is
            // opened.
            if (errno != ENAMETOOLONG)
                return std::nullopt;
        } else if (gzState.decompress || !nameWasCut(existing)) {
            // A cut name is accepted only when decoding; when compressing, the loop shortens it
            // further.
            return existing;
        }
    }
}

void refuseToOverwriteInput()
{
    if (gzState.inputName == gzState.outputName) {
        gzComplain("%s: %s: cannot %scompress onto itself\n", gzState.program(), gzState.input(),
                   gzState.decompress ? "de" : "");
    } else {
        gzComplain("%s: %s and %s are the same file\n", gzState.program(), gzState.input(),
                   gzState.output());
    }
}

bool userAgreesToOverwrite(bool mayAsk)
{
    gzPrintAside("%s: %s already exists;", gzState.program(), gzState.output());
    if (mayAsk && ::isatty(STDIN_FILENO)) {
        gzPrintAside(" do you wish to overwrite (y or n)? ");
        char answer[80];
        // End of input and an empty line count as no.
        if (std::fgets(answer, sizeof answer, stdin) && asciiLower(answer[0]) == 'y')
            return true;
    }
    gzPrintAside("\tnot overwritten\n");
    gzNoteWarning();
    return false;
}

bool clearTheWay(bool mayAsk)
{
    const std::optional<struct stat> existing = settleName();
    if (!existing)
        return true;
    // Tested before force, so that even force cannot remove the input to make room for its own
    // output.
    if (isSameFile(*existing, gzState.inputStatus)) {
        refuseToOverwriteInput();
        return false;
    }
    if (!gzState.force && !userAgreesToOverwrite(mayAsk))
        return false;
    if (::unlink(gzState.output()) != 0) {
        gzReportSystemError(gzState.output(), GzStatus::Error);
        return false;
    }
    return true;
}

bool createExclusively(struct stat& created)
{
    // O_EXCL fails on a file that has appeared since the check instead of writing into it. Only
    // the owner has access until the input's mode is copied.
    gzState.outputDescriptor =
        ::open(gzState.output(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (gzState.outputDescriptor < 0) {
        std::perror(gzState.output());
        gzState.exitStatus = GzStatus::Error;
        return false;
    }
    // Set only now, so that a file that this run did not create is not marked for removal.
    gzState.removeOutput = true;
    if (::fstat(gzState.outputDescriptor, &created) != 0) {
        gzReportSystemError(gzState.output(), GzStatus::Error);
        gzDiscardOutput();
        return false;
    }
    return true;
}

time_t modificationTime()
{
    const time_t ofInput = gzState.inputStatus.st_mtime;
    // The state's stamp counts only when decoding, and zero means that there is none; otherwise
    // the input's own time is passed on.
    if (!gzState.decompress || gzState.timeStamp == 0 || gzState.timeStamp == ofInput)
        return ofInput;
    if (gzState.verbose > 1)
        gzPrintAside("%s: time stamp restored\n", gzState.output());
    return gzState.timeStamp;
}

} // namespace

bool gzMakeOutputName()
{
    gzState.outputName = gzState.inputName;
    const char* suffix = gzGetSuffix(gzState.input());
    return gzState.decompress ? removeSuffix(suffix) : addSuffix(suffix);
}

bool gzCreateOutput(bool mayAsk)
{
    for (struct stat created; clearTheWay(mayAsk) && createExclusively(created);) {
        // settleName could not see a cut while no file had the name; only the new file shows it.
        if (!nameWasCut(created))
            return true;
        if (gzState.decompress) {
            gzNotice("%s: %s: warning, name truncated\n", gzState.program(), gzState.output());
            return true;
        }
        gzDiscardOutput();
        shorten_name(gzState.outputName);
    }
    return false;
}

void gzCloseOutput()
{
    // The descriptor is forgotten before the result is known, so that it is not closed twice. A
    // delayed write error may show up only in close.
    if (::close(std::exchange(gzState.outputDescriptor, -1)) != 0)
        gzWriteError();
}

void gzReplaceInputByOutput()
{
    const struct stat& input = gzState.inputStatus;
    const utimbuf times = {input.st_atime, modificationTime()};
    if (::utime(gzState.output(), &times) != 0)
        gzReportSystemError(gzState.output(), GzStatus::Warning);
    if (::chmod(gzState.output(), input.st_mode & ALLPERMS) != 0)
        gzReportSystemError(gzState.output(), GzStatus::Warning);
    // Only the superuser may give a file away; for anyone else it stays their own.
    [[maybe_unused]] const int refused = ::chown(gzState.output(), input.st_uid, input.st_gid);

    // From here the output must survive an interrupt: once the input is unlinked, it is the only
    // copy.
    gzState.removeOutput = false;
    if (::unlink(gzState.input()) != 0)
        gzReportSystemError(gzState.input(), GzStatus::Warning);
}
