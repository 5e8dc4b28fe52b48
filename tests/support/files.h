// Real files for tests, in directories that clean up after themselves.

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <sys/types.h>

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Replaces a file's bytes, making its directories first.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The bytes of files, by their paths below some directory.
using Files = std::map<std::string, std::string>;

// The inode of what stands at `path`, a symbolic link itself included; 0 when nothing does.
ino_t inodeOf(const char* path);

// Empty when there is no such directory.
Files filesBelow(const std::filesystem::path& root);
void writeFiles(const std::filesystem::path& root, const Files& files);

// A fresh directory that is removed, with all it holds, when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The absolute path of the directory, without a final slash, or of `name` inside it.
    std::string path() const { return root_.string(); }
    std::string path(std::string_view name) const { return (root_ / name).string(); }

    // Writes the file `name` and returns its absolute path.
    std::string write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const { return readFile(root_ / name); }
    bool has(std::string_view name) const { return std::filesystem::exists(root_ / name); }

private:
    std::filesystem::path root_;
};

// Makes a directory the process's working directory for as long as the object lives.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& path);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_ = std::filesystem::current_path();
};
