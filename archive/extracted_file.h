// A file on its way out of an archive. An archive's paths are not to be trusted, and its data may
// turn out to be damaged: so the file is kept below its destination, and grows under a temporary
// name until it is known to be good.

#pragma once

#include "lib_base/files/descriptor.h"

#include <string>

class ExtractedFile {
public:
    ExtractedFile() = default;
    // Removes the file unless it was committed.
    ~ExtractedFile();

    // Makes `destination` and the directories of `path` below it, and opens the temporary file.
    // False for a path with a ".." in it, or one that leads through a symbolic link.
    [[nodiscard]] bool create(const std::string& destination, const std::string& path);

    int descriptor() const { return file_.get(); }

    // Puts the file in the place of whatever had its name; a symbolic link is not followed.
    [[nodiscard]] bool commit();

private:
    bool enterDestination(const std::string& destination);
    bool enterDirectory(const char* name);
    bool openTemporary();

    Descriptor directory_;
    Descriptor file_;
    std::string name_;
    std::string temporaryName_;
};
