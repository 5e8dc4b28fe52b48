// The disk manager: the one way to files and directories.
//
// An operation reports failure by its result and leaves the reason in GetLastError. It throws
// only for a handle that the manager never gave out: a quiet assertion. Where there is a
// `lowerCase` flag the path is normalised first, with tString::NormalizePath. Parameters without
// a name mean nothing on a local disk. A manager belongs to one thread at a time.

#pragma once

#include "lib_base/files/file_error.h"
#include "lib_base/files/file_info.h"
#include "lib_base/files/split_path.h"
#include "lib_base/platform/clock.h"
#include "lib_base/stringz.h"

#include <cstdint>
#include <memory>
#include <utility>

// Handles count from 1, and each manager counts for itself.
inline constexpr int kNoHandle = -1;

// The bits of FileOpen's mode.
struct OpenMode {
    enum : int {
        Default = 0,
        Write = 0x1,
        ReadWrite = 0x4,  // the same as Write
        Create = 0x8,     // made when missing, locked exclusively and emptied
        Exclusive = 0x10, // the lock is a shared one otherwise
        // With Create: whatever stands at the name, a symbolic link included, is removed, and the
        // file is made anew there. A name that others can foresee is then no way to a file of
        // theirs. Fails when what stands there cannot be removed, such as a directory; with
        // FileError::Locked when it is a file that someone holds open, which stays as it is, or
        // when another run takes the name meanwhile. A regular file that could be removed but
        // not opened, such as one of mode 0000, fails it too, with the error of that open, and
        // stays: it may be another user's, held by a run of theirs, which no lock can tell.
        Fresh = 0x20,
    };
};

struct MakeDirResult {
    enum : int { Made = 0, ParentMissing = 3, Refused = 5 };
};

struct tDMFindHandle;
class tDiskManLocalAbs;

class tDiskManAbs {
public:
    // Closes the files that are still open.
    virtual ~tDiskManAbs() = default;

    // A byte that the manager keeps for its holder. Returns the former one, at first 1.
    virtual uint8_t SetOption(uint8_t value) = 0;

    virtual FileError GetLastError() = 0;
    virtual const char* GetErrorText(FileError code) = 0;
    // Every failed system call passes through here on its way to the last error.
    virtual FileError MapHostError(int err, const char* sourceFile, int line) = 0;

    // ---- Opening and closing

    // A handle, or kNoHandle. The file is locked for as long as it is open, and a lock that is
    // not to be had fails at once with FileError::Locked. Even the default mode opens for
    // writing, unless `readOnlyUnlessWrite` says otherwise. A missing file is looked for in its
    // directory under any letter case. No open waits, not even for the other end of a FIFO.
    // ZAPHE_READONLY=1 in the environment makes every open of the process read-only, and stops
    // files from being created or emptied. Nor does anything else change the disk: a fresh
    // creation, erasing, renaming, copying, a file's mode and time, making and removing
    // directories, and GetTempDir and TempFile, which make a file to find their answer, all fail
    // as the creation of a missing file does there, with FileError::NotFound.
    virtual int FileOpen(const char* path, int mode, int, int, bool lowerCase,
                         bool readOnlyUnlessWrite) = 0;
    virtual int FileOpen(tString& path, int mode, int, const char*, bool lowerCase,
                         bool readOnlyUnlessWrite) = 0;
    // FileOpen with OpenMode::Create.
    virtual int FileCreate(const char* path, int, int, bool lowerCase) = 0;
    // False when what was written could not be flushed to the disk or the close failed; the
    // handle is free either way. True for any number that names no open file.
    virtual bool FileClose(int handle) = 0;
    // -1 and an empty name for a closed handle.
    virtual int GetDescriptor(int handle) = 0;
    virtual tString GetHandleName(int handle) = 0;

    // ---- Reading and writing. One system call each, so a count may fall short; -1 is failure.

    virtual int FileRead(int handle, void* buffer, int size) = 0;
    virtual int64_t FileRead64(int handle, void* buffer, int64_t size) = 0;
    // Replaces `text` by what was read. At the end of the file it is left as it was, and the
    // last error is FileError::Undefined.
    virtual int FileReadString(int handle, tString& text, int size) = 0;
    virtual int64_t FileReadString64(int handle, tString& text, int64_t size) = 0;
    // The next line without its LF or CR LF, in a buffer of `size` bytes including the NUL.
    // Returns the bytes consumed: 0 at the end of the file and on failure.
    virtual int FileReadLine(int handle, char* buffer, int size) = 0;
    virtual int64_t FileReadLine64(int handle, char* buffer, int64_t size) = 0;
    virtual int FileWrite(int handle, const void* data, int length) = 0;
    virtual int64_t FileWrite64(int handle, const void* data, int64_t length) = 0;
    virtual int FileWriteStr(int handle, const char* text) = 0;

    // `whence` is SEEK_SET, SEEK_CUR or SEEK_END. A position or size that an int cannot hold
    // makes the int forms fail.
    virtual int FileSeek(int handle, int offset, int whence) = 0;
    virtual int64_t FileSeek64(int handle, int64_t offset, int whence) = 0;
    virtual int FileTell(int handle) = 0;
    virtual int64_t FileTell64(int handle) = 0;
    virtual int FileSize(int handle) = 0;
    // Fails with 0, and leaves the last error alone.
    virtual int64_t FileSize64(int handle) = 0;

    // ---- Whole files

    // A dangling symbolic link exists. Success leaves the last error alone.
    virtual bool FileExists(const char* path, int, bool lowerCase) = 0;
    virtual bool FileExists(tString& path, int, bool lowerCase) = 0;
    // 0 or -1. Only a file that can be opened for writing and that nobody has locked is erased.
    virtual int FileErase(const char* path, bool lowerCase) = 0;
    virtual int FileErase(tString& path, bool lowerCase) = 0;
    // 0 or -1.
    virtual int FileRename(const char* from, const char* to, bool lowerCaseFrom,
                           bool lowerCaseTo) = 0;
    virtual int FileRename(tString& from, tString& to, bool lowerCaseFrom, bool lowerCaseTo) = 0;
    // Copies contents, times and permissions. A copy onto the file itself is refused.
    virtual bool FileCopy(const char* from, const char* to) = 0;
    virtual bool ChangeMode(const char* path, int mode) = 0;
    // Sets the access time too.
    virtual bool SetFileTime(const char* path, const FileTime* time) = 0;
    // The modification time of `handle` or, when `path` is not null, of what FileOpen opens.
    virtual bool GetFileTime(int handle, FileTime* time, const char* path, bool lowerCase) = 0;

    // ---- The manager's own root and current directory. They are records that only ChangeDir,
    // ToLocalPath and AbsolutePath consult: every other operation takes its paths as they are.

    virtual const char* GetRootDir() = 0;
    // Empty until a directory has been entered.
    virtual const char* GetCurrentDir() = 0;
    // Also makes "/" the current directory. Refuses what is not a directory.
    virtual bool SetRoot(const char* path, bool lowerCase) = 0;
    // 0, or -1 and no change when `path` is no directory. Only a lone ".." is resolved.
    virtual int ChangeDir(const char* path, bool lowerCase) = 0;
    // Puts the root in front of a path, and the current directory too in front of a bare name,
    // unless the path begins that way already or names a device or a network share.
    virtual bool ToLocalPath(const char* path, tString& out, int, bool lowerCase) = 0;
    // Puts the current directory in front of a path that begins with a slash, and of no other.
    virtual bool AbsolutePath(tString& out, const char* path) = 0;
    // Removes every slash-backslash-slash.
    virtual bool CleanPath(tString& path) = 0;
    virtual bool IsDirectory(const char* path) = 0;
    virtual bool IsDeviceName(const char* path) = 0;

    // ---- Searching. A pattern is a directory, which is required, and a shell mask. A mask that
    // ends in "*.*" takes every entry, "." and ".." included.

    // The search, for FindClose, with its first entry in `info`; null when there is no entry
    // or the first cannot be examined.
    virtual tDMFindHandle* FindFirst(const char* pattern, tDMFileInfo* info, bool normalise,
                                     bool lowerCase, bool* reported) = 0;
    // An entry that cannot be examined is logged and delivered with `statFailed`, whatever the
    // mask.
    virtual bool FindNext(tDMFindHandle* search, tDMFileInfo* info) = 0;
    virtual bool FindClose(tDMFindHandle* search) = 0;

    // The listings append to `list` and return how many entries they added.
    // Entries that have no attribute beyond `letters`; all entries when there are no letters.
    virtual int Directory(const char* pattern, const char* letters, tDMFileInfoList& list,
                          bool lowerCase, bool sort) = 0;
    // Plain entries, and the directories, system and hidden ones that D, S and H let in.
    virtual int DirectoryEx(const char* pattern, const char* letters, tDMFileInfoList& list,
                            bool lowerCase, bool sort) = 0;
    // Entries that are neither files nor directories. To normalise is also to fold the case.
    virtual int DirectoryMatch(const char* pattern, tDMFileInfoList& list, bool normalise) = 0;

    // ---- Directories

    // A MakeDirResult. Blanks around the path are dropped.
    virtual int MakeDir(const char* path, bool lowerCase) = 0;
    virtual int MakeDir(tString& path, bool lowerCase) = 0;
    // 0 or -1.
    virtual int RemoveDir(const char* path) = 0;
    // True when the directory is gone. Symbolic links are removed, never followed. Stops at the
    // first file that FileErase would refuse, and spares names such as ".a" and "..a". A path
    // that FindFirst cannot search below, such as ".", is true with nothing removed.
    virtual bool RemoveTree(const char* path, int, bool lowerCase) = 0;
    // The working directory of the whole process.
    virtual bool GetCwd(tString& out) = 0;
    virtual bool ChDir(const tString& path) = 0;
    virtual bool ChDirSave(const tString& path, tString& saved) = 0;
    // TMPDIR, TMP, TEMP or "/tmp", and its length; 0 when the working directory takes no file.
    // The last error is left alone, except in read-only mode.
    virtual int GetTempDir(tString& out) = 0;
    // A name in `directory` that was free a moment ago. A prefix of over three characters is
    // dropped. As with GetTempDir, only read-only mode leaves a last error.
    virtual bool TempFile(const char* directory, const char* prefix, int, tString& out) = 0;
    // In bytes, or -1.
    virtual double GetFreeSpace(const char* path) = 0;

    // ---- What only a remote disk could do. The local one answers -100, or throws quietly.

    virtual double NumericQuery(int query) = 0;
    virtual void ZipServerFiles() = 0;
    virtual void UnzipServerFile() = 0;
};

// Whether ZAPHE_READONLY=1 was in the environment when the process first asked. In that mode the
// disk managers change nothing on the disk.
bool readOnlyMode();

// A new manager of the local disk, which the caller owns.
tDiskManLocalAbs* newDiskManLocal(const char* startDir, const char* root);

// What a tDiskManLocal gets its manager from: newDiskManLocal.
extern tDiskManLocalAbs* (*diskManFactory)(const char* startDir, const char* root);

// The manager to hold. It costs nothing until its first operation, which makes the real one.
// That one normalises a tString path in place; through the proxy the caller's string is safe.
class tDiskManLocal final : public tDiskManAbs {
public:
    tDiskManLocal() = default;
    tDiskManLocal(const char* startDir, const char* root) : startDir_(startDir), rootDir_(root) {}

    // The proxy keeps a byte of its own.
    uint8_t SetOption(uint8_t value) override { return std::exchange(option_, value); }
    FileError GetLastError() override { return impl().GetLastError(); }
    const char* GetErrorText(FileError code) override { return impl().GetErrorText(code); }
    FileError MapHostError(int err, const char* sourceFile, int line) override
    {
        return impl().MapHostError(err, sourceFile, line);
    }

    int FileOpen(const char* path, int mode, int, int, bool lowerCase,
                 bool readOnlyUnlessWrite) override
    {
        return impl().FileOpen(path, mode, 0, 0, lowerCase, readOnlyUnlessWrite);
    }
    int FileOpen(tString& path, int mode, int, const char*, bool lowerCase,
                 bool readOnlyUnlessWrite) override
    {
        return impl().FileOpen(scratch(tString(path)), mode, 0, "", lowerCase, readOnlyUnlessWrite);
    }
    int FileCreate(const char* path, int, int, bool lowerCase) override
    {
        return impl().FileCreate(path, 0, 0, lowerCase);
    }
    bool FileClose(int handle) override { return impl().FileClose(handle); }
    int GetDescriptor(int handle) override { return impl().GetDescriptor(handle); }
    tString GetHandleName(int handle) override { return impl().GetHandleName(handle); }

    int FileRead(int handle, void* buffer, int size) override
    {
        return impl().FileRead(handle, buffer, size);
    }
    int64_t FileRead64(int handle, void* buffer, int64_t size) override
    {
        return impl().FileRead64(handle, buffer, size);
    }
    int FileReadString(int handle, tString& text, int size) override
    {
        return impl().FileReadString(handle, text, size);
    }
    int64_t FileReadString64(int handle, tString& text, int64_t size) override
    {
        return impl().FileReadString64(handle, text, size);
    }
    int FileReadLine(int handle, char* buffer, int size) override
    {
        return impl().FileReadLine(handle, buffer, size);
    }
    int64_t FileReadLine64(int handle, char* buffer, int64_t size) override
    {
        return impl().FileReadLine64(handle, buffer, size);
    }
    int FileWrite(int handle, const void* data, int length) override
    {
        return impl().FileWrite(handle, data, length);
    }
    int64_t FileWrite64(int handle, const void* data, int64_t length) override
    {
        return impl().FileWrite64(handle, data, length);
    }
    int FileWriteStr(int handle, const char* text) override
    {
        return impl().FileWriteStr(handle, text);
    }
    int FileSeek(int handle, int offset, int whence) override
    {
        return impl().FileSeek(handle, offset, whence);
    }
    int64_t FileSeek64(int handle, int64_t offset, int whence) override
    {
        return impl().FileSeek64(handle, offset, whence);
    }
    int FileTell(int handle) override { return impl().FileTell(handle); }
    int64_t FileTell64(int handle) override { return impl().FileTell64(handle); }
    int FileSize(int handle) override { return impl().FileSize(handle); }
    int64_t FileSize64(int handle) override { return impl().FileSize64(handle); }

    bool FileExists(const char* path, int, bool lowerCase) override
    {
        return impl().FileExists(path, 0, lowerCase);
    }
    bool FileExists(tString& path, int, bool lowerCase) override
    {
        return impl().FileExists(scratch(tString(path)), 0, lowerCase);
    }
    int FileErase(const char* path, bool lowerCase) override
    {
        return impl().FileErase(path, lowerCase);
    }
    int FileErase(tString& path, bool lowerCase) override
    {
        return impl().FileErase(scratch(tString(path)), lowerCase);
    }
    int FileRename(const char* from, const char* to, bool lowerCaseFrom, bool lowerCaseTo) override
    {
        return impl().FileRename(from, to, lowerCaseFrom, lowerCaseTo);
    }
    int FileRename(tString& from, tString& to, bool lowerCaseFrom, bool lowerCaseTo) override
    {
        return impl().FileRename(scratch(tString(from)), scratch(tString(to)), lowerCaseFrom,
                                 lowerCaseTo);
    }
    bool FileCopy(const char* from, const char* to) override { return impl().FileCopy(from, to); }
    bool ChangeMode(const char* path, int mode) override { return impl().ChangeMode(path, mode); }
    bool SetFileTime(const char* path, const FileTime* time) override
    {
        return impl().SetFileTime(path, time);
    }
    bool GetFileTime(int handle, FileTime* time, const char* path, bool lowerCase) override
    {
        return impl().GetFileTime(handle, time, path, lowerCase);
    }

    const char* GetRootDir() override { return impl().GetRootDir(); }
    const char* GetCurrentDir() override { return impl().GetCurrentDir(); }
    bool SetRoot(const char* path, bool lowerCase) override
    {
        return impl().SetRoot(path, lowerCase);
    }
    int ChangeDir(const char* path, bool lowerCase) override
    {
        return impl().ChangeDir(path, lowerCase);
    }
    bool ToLocalPath(const char* path, tString& out, int, bool lowerCase) override
    {
        return impl().ToLocalPath(path, out, 0, lowerCase);
    }
    bool AbsolutePath(tString& out, const char* path) override
    {
        return impl().AbsolutePath(out, path);
    }
    bool CleanPath(tString& path) override { return impl().CleanPath(path); }
    bool IsDirectory(const char* path) override { return impl().IsDirectory(path); }
    bool IsDeviceName(const char* path) override { return impl().IsDeviceName(path); }

    tDMFindHandle* FindFirst(const char* pattern, tDMFileInfo* info, bool normalise, bool lowerCase,
                             bool* reported) override
    {
        return impl().FindFirst(pattern, info, normalise, lowerCase, reported);
    }
    bool FindNext(tDMFindHandle* search, tDMFileInfo* info) override
    {
        return impl().FindNext(search, info);
    }
    bool FindClose(tDMFindHandle* search) override { return impl().FindClose(search); }
    int Directory(const char* pattern, const char* letters, tDMFileInfoList& list, bool lowerCase,
                  bool sort) override
    {
        return impl().Directory(pattern, letters, list, lowerCase, sort);
    }
    int DirectoryEx(const char* pattern, const char* letters, tDMFileInfoList& list, bool lowerCase,
                    bool sort) override
    {
        return impl().DirectoryEx(pattern, letters, list, lowerCase, sort);
    }
    int DirectoryMatch(const char* pattern, tDMFileInfoList& list, bool normalise) override
    {
        return impl().DirectoryMatch(pattern, list, normalise);
    }

    int MakeDir(const char* path, bool lowerCase) override
    {
        return impl().MakeDir(path, lowerCase);
    }
    int MakeDir(tString& path, bool lowerCase) override
    {
        return impl().MakeDir(scratch(tString(path)), lowerCase);
    }
    int RemoveDir(const char* path) override { return impl().RemoveDir(path); }
    bool RemoveTree(const char* path, int, bool lowerCase) override
    {
        return impl().RemoveTree(path, 0, lowerCase);
    }
    bool GetCwd(tString& out) override { return impl().GetCwd(out); }
    bool ChDir(const tString& path) override { return impl().ChDir(path); }
    bool ChDirSave(const tString& path, tString& saved) override
    {
        return impl().ChDirSave(tString(path), saved);
    }
    int GetTempDir(tString& out) override { return impl().GetTempDir(out); }
    bool TempFile(const char* directory, const char* prefix, int, tString& out) override
    {
        return impl().TempFile(directory, prefix, 0, out);
    }
    double GetFreeSpace(const char* path) override { return impl().GetFreeSpace(path); }

    double NumericQuery(int query) override { return impl().NumericQuery(query); }
    void ZipServerFiles() override { impl().ZipServerFiles(); }
    void UnzipServerFile() override { impl().UnzipServerFile(); }

private:
    tDiskManAbs& impl();

    // Lends a temporary to an operation that changes its argument.
    static tString& scratch(tString&& copy) { return copy; }

    uint8_t option_ = 1;
    std::unique_ptr<tDiskManAbs> impl_;
    tString startDir_;
    tString rootDir_;
};
