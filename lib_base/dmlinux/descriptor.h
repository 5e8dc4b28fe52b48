// Owners of what the kernel hands out: file descriptors and directory streams.

#pragma once

#include <dirent.h>
#include <memory>
#include <unistd.h>

class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(-1); }

    // Takes over the result of a call such as open, and says whether it was a descriptor.
    bool reset(int number)
    {
        if (number_ >= 0)
            ::close(number_);
        number_ = number;
        return number_ >= 0;
    }

    int get() const { return number_; }
    void release() { number_ = -1; }

private:
    int number_ = -1;
};

struct CloseDirectory {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

using DirectoryStream = std::unique_ptr<DIR, CloseDirectory>;
