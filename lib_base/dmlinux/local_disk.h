// The disk manager of the local file system, on POSIX calls. tDiskManAbs documents the operations;
// each group of them has a source file in this folder.

#pragma once

#include "lib_base/diskman.h"
#include "lib_base/dmlinux/handle_list.h"
#include "lib_base/files/descriptor.h"

#include <cerrno>
#include <cstdio>
#include <source_location>
#include <string>

class tDiskManLocalAbs : public tDiskManAbs {
public:
    // Either text may be null or empty. Both are folded to lower case.
    tDiskManLocalAbs(const char* startDir, const char* root);
    ~tDiskManLocalAbs() override;

    uint8_t SetOption(uint8_t value) override;
    FileError GetLastError() override;
    const char* GetErrorText(FileError code) override;
    FileError MapHostError(int err, const char* sourceFile, int line) override;

    int FileOpen(const char* path, int mode, int, int, bool lowerCase,
                 bool readOnlyUnlessWrite) override;
    int FileOpen(tString& path, int mode, int, const char*, bool lowerCase,
                 bool readOnlyUnlessWrite) override;
    int FileCreate(const char* path, int, int, bool lowerCase) override;
    bool FileClose(int handle) override;
    int GetDescriptor(int handle) override;
    tString GetHandleName(int handle) override;

    int FileRead(int handle, void* buffer, int size) override;
    int64_t FileRead64(int handle, void* buffer, int64_t size) override;
    int FileReadString(int handle, tString& text, int size) override;
    int64_t FileReadString64(int handle, tString& text, int64_t size) override;
    int FileReadLine(int handle, char* buffer, int size) override;
    int64_t FileReadLine64(int handle, char* buffer, int64_t size) override;
    int FileWrite(int handle, const void* data, int length) override;
    int64_t FileWrite64(int handle, const void* data, int64_t length) override;
    int FileWriteStr(int handle, const char* text) override;
    int FileSeek(int handle, int offset, int whence) override;
    int64_t FileSeek64(int handle, int64_t offset, int whence) override;
    int FileTell(int handle) override;
    int64_t FileTell64(int handle) override;
    int FileSize(int handle) override;
    int64_t FileSize64(int handle) override;

    bool FileExists(const char* path, int, bool lowerCase) override;
    bool FileExists(tString& path, int, bool lowerCase) override;
    int FileErase(const char* path, bool lowerCase) override;
    int FileErase(tString& path, bool lowerCase) override;
    int FileRename(const char* from, const char* to, bool lowerCaseFrom, bool lowerCaseTo) override;
    int FileRename(tString& from, tString& to, bool lowerCaseFrom, bool lowerCaseTo) override;
    bool FileCopy(const char* from, const char* to) override;
    bool ChangeMode(const char* path, int mode) override;
    bool SetFileTime(const char* path, const FileTime* time) override;
    bool GetFileTime(int handle, FileTime* time, const char* path, bool lowerCase) override;

    const char* GetRootDir() override;
    const char* GetCurrentDir() override;
    bool SetRoot(const char* path, bool lowerCase) override;
    int ChangeDir(const char* path, bool lowerCase) override;
    bool ToLocalPath(const char* path, tString& out, int, bool lowerCase) override;
    bool AbsolutePath(tString& out, const char* path) override;
    bool CleanPath(tString& path) override;
    bool IsDirectory(const char* path) override;
    bool IsDeviceName(const char* path) override;

    tDMFindHandle* FindFirst(const char* pattern, tDMFileInfo* info, bool normalise, bool lowerCase,
                             bool* reported) override;
    bool FindNext(tDMFindHandle* search, tDMFileInfo* info) override;
    bool FindClose(tDMFindHandle* search) override;
    int Directory(const char* pattern, const char* letters, tDMFileInfoList& list, bool lowerCase,
                  bool sort) override;
    int DirectoryEx(const char* pattern, const char* letters, tDMFileInfoList& list, bool lowerCase,
                    bool sort) override;
    int DirectoryMatch(const char* pattern, tDMFileInfoList& list, bool normalise) override;

    int MakeDir(const char* path, bool lowerCase) override;
    int MakeDir(tString& path, bool lowerCase) override;
    int RemoveDir(const char* path) override;
    bool RemoveTree(const char* path, int, bool lowerCase) override;
    bool GetCwd(tString& out) override;
    bool ChDir(const tString& path) override;
    bool ChDirSave(const tString& path, tString& saved) override;
    int GetTempDir(tString& out) override;
    bool TempFile(const char* directory, const char* prefix, int, tString& out) override;
    double GetFreeSpace(const char* path) override;

    double NumericQuery(int query) override;
    void ZipServerFiles() override;
    void UnzipServerFile() override;

    virtual void NoOperation() {}
    virtual int ReturnZero() { return 0; }

private:
    using Place = std::source_location;

    // Makes `err` the last error. Always false, for the caller to return.
    bool fail(int err = errno, Place place = Place::current());
    // Sets the last error from the result of a system call, and passes the result on.
    int64_t checked(int64_t result, Place place = Place::current());
    int narrowed(int64_t position);

    // In read-only mode, leaves the last error that a creation gives there and returns true: the
    // caller is to change nothing.
    bool refuseInReadOnlyMode();
    bool openLocked(Descriptor& file, const char* path, int flags, int lock);
    bool createLocked(Descriptor& file, const char* path, int flags);
    bool createAnew(Descriptor& file, const char* path);
    bool clearName(const char* path);
    bool createExclusively(Descriptor& file, const char* path);
    bool eraseFile(const char* path);
    void copyContents(FILE* source, FILE* target);
    bool removeEntry(const std::string& path);
    bool removeDirectory(const std::string& path);

    uint8_t option_ = 1;
    FileError lastError_ = FileError::None;
    tString currentDir_;
    tString rootDir_;
    tHandleList handles_;
};

// When there is no file at `path` but one in its directory whose name differs only in letter case,
// gives `path` that spelling. Returns 0, or errno when the directory cannot be read. Lack of
// memory is an exception.
int matchFileCase(tString& path);
