/*
 * Finds the file behind an argument and records its name and status in the shared state, then
 * judges by that status whether it may be processed. gzGetInputStatus must succeed before
 * gzAcceptInputKind is asked, since the second looks only at what was recorded. A symbolic link
 * read with lstat fails the regular-file test there.
 */
#include "archive/gz/program/input_file.h"

#include "archive/gz/names.h"
#include "archive/gz/report.h"

#include <cerrno>

namespace {

bool tryName(const std::string& name)
{
    if (name.size() > kGzMaxNameLength) {
        errno = ENAMETOOLONG;
        return false;
    }
    const auto readStatus = gzState.toStdout || gzState.force ? ::stat : ::lstat;
    if (readStatus(name.c_str(), &gzState.inputStatus) != 0)
        return false;
    gzState.inputName = name;
    return true;
}

bool tryWithSuffixes(const std::string& name)
{
    // With the suffix ".x" set, "foo" is first tried as "foo.x", then with the default and the
    // rest; the first that exists wins.
    for (const char* suffix : {gzState.suffix.c_str(), kGzDefaultSuffix, ".z", "-z", ".Z"}) {
        if (tryName(name + suffix))
            return true;
    }
    return false;
}

} // namespace

GzStatus gzGetInputStatus(const char* name)
{
    if (tryName(name))
        return GzStatus::Ok;

    // Kept because the tries with suffixes change errno, and the message is to give the first
    // failure.
    const int error = errno;
    gzState.inputName = name;
    if (gzState.decompress && error == ENOENT && !gzGetSuffix(name)) {
        if (tryWithSuffixes(name))
            return GzStatus::Ok;
        gzState.inputName += gzState.suffix;
    }
    errno = error;
    std::perror(gzState.input());
    return gzState.exitStatus = GzStatus::Error;
}

bool gzAcceptInputKind()
{
    const struct stat& status = gzState.inputStatus;
    const int otherLinks = static_cast<int>(status.st_nlink) - 1;

    if (S_ISDIR(status.st_mode)) {
        gzNotice("%s: %s is a directory -- ignored\n", gzState.program(), gzState.input());
    } else if (!S_ISREG(status.st_mode)) {
        gzNotice("%s: %s is not a directory or a regular file - ignored\n", gzState.program(),
                 gzState.input());
    } else if (otherLinks > 0 && !gzState.toStdout && !gzState.force) {
        gzNotice("%s: %s has %d other link%c -- unchanged\n", gzState.program(), gzState.input(),
                 otherLinks, otherLinks > 1 ? 's' : ' ');
    } else {
        return true;
    }
    return false;
}
