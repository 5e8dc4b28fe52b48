// tQVZip reads and writes the library's own archives: any number of files, each compressed by
// itself, and a directory with an optional password. The password only makes this class refuse the
// archive; nothing is encrypted.
//
//     tQVZip archive("sources.qvz", nullptr, false); // new, or one to append to
//     const bool saved = archive.AddFile("src/", "main.prg", false, false) && archive.Save();
//
// Files that are added wait for Save, unless WriteHeader was called: then each is stored at once.
// Either way an archive that is not saved, or whose Save fails, keeps the members it had.
//
// Ordinary failures are a false result. Different objects may be used by different threads.

#pragma once

#include "archive/zip_directory.h"
#include "archive/zip_update.h"

class tQVZip {
public:
    // Runs Open. `password` may be null. `lowerCase` folds every path that this archive meets.
    tQVZip(const tString& path, const char* password, bool lowerCase);
    virtual ~tQVZip() = default;

    // Reads the directory. False with Failed() clear means that there is no archive yet, or none
    // that can be read, such as anything but a regular file; only a missing or empty file is then
    // written to. Never waits, not even at a FIFO.
    bool Open();
    bool Opened() const { return opened_; }

    // Whether Open rejected the signature, the directory or the password, and why. A rejected
    // archive is neither read nor written.
    bool Failed() const { return failed_; }
    const tString& ErrorText() const { return errorText_; }

    // ---- Writing

    // Adds the file `directory` + `name`, to be extracted as `name` or, with `baseNameOnly`, as its
    // last component. `removeSource` erases it once Save has succeeded. False for a name that is a
    // member's path already, anything but a regular file, the archive itself, 4 GiB or more, and
    // after Save.
    bool AddFile(const tString& directory, const tString& name, bool removeSource,
                 bool baseNameOnly);

    // Opens the archive for writing, creating it if it is new.
    bool WriteHeader();

    // Compresses the member's source onto the end of the data, sets its offsets and closes it.
    // False when the source has grown to 4 GiB or more by then; its reading stops there.
    bool StoreMember(sZipFile& member);

    // Stores the members that wait and writes the directory. False when there are no members.
    // Otherwise, whether it succeeds or not, this object writes no more.
    bool Save();

    // ---- Reading

    // Writes a member below `destination`, which is normalised in place. Nothing is ever written
    // outside it, and a failure leaves a file of the same name as it was. A member's data ends at
    // its end offset, whatever follows. One whose data gives more than its original size is
    // damaged, and fails once it passes that size. An empty destination and an index that is no
    // member's are assertions.
    bool ExtractFile(tString& destination, int index);

    // Stops at the first failure.
    bool ExtractAll(tString& destination);

    // False for an index beyond the last; a negative one is an assertion.
    bool GetFileName(int index, tString& name) const;
    const tArray<sZipFile>& Members() const { return members_; }

    // Prints the directory. False unless the archive was opened.
    bool List() const;

private:
    enum class Writing { Possible, Saved, Abandoned };

    bool readDirectory(uint32_t signature);
    bool rejectSignature(int check);
    bool reject(const std::string& errorText);

    tString normalised(tString path) const;
    bool openSource(sZipFile& member, const tString& path) const;
    int64_t appendPosition() const;
    bool storeAndCommit();
    void eraseSources() const;
    bool openReader();

    bool lowerCase_;
    tString path_;
    tString password_;
    tAutoArray<sZipFile> members_;

    Descriptor reader_;
    int64_t openedSize_ = 0;
    bool opened_ = false;
    bool failed_ = false;
    tString errorText_;

    Writing writing_ = Writing::Possible;
    std::unique_ptr<ZipUpdate> update_; // from WriteHeader to Save
};
