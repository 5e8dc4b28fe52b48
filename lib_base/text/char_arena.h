// An arena of texts: they are copied into large pages, one after the other, and stay where they
// are until the arena dies.

#pragma once

#include "lib_base/lists.h"

#include <string_view>

class tCharPage {
public:
    static constexpr int64_t kStandardSize = 512 * 1024;

    explicit tCharPage(int64_t size);
    ~tCharPage();
    tCharPage(const tCharPage&) = delete;
    tCharPage& operator=(const tCharPage&) = delete;

    // The smallest page that holds a text of `length` characters.
    static int64_t SizeFor(size_t length);

    bool HasRoomFor(size_t length) const;
    // A NUL-terminated copy of `text`. A page without room for it is an assertion.
    char* Store(std::string_view text);

    const char* Data() const { return data_; }
    int64_t Size() const { return size_; }
    int TextCount() const { return texts_; }

private:
    char* data_;
    int64_t size_;
    int64_t used_;
    int texts_ = 0;
};

// The last page is the one being filled.
class tCharArena : public tBaseList<tCharPage> {
public:
    // A NUL-terminated copy of `text`. One too long for a standard page gets a page of its own; if
    // it is also longer than maxStringSize, that is an assertion.
    char* Store(std::string_view text);
};
