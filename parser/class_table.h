// A character class: ranges of characters that the lexer treats as one, the lowest of them.

#pragma once

#include "parser/image.h"

#include <string>

class SSLexClassTable : public SSExceptionPresent {
public:
    // Empty, with room for that many ranges.
    explicit SSLexClassTable(uint32_t rangeCapacity) : rangeCapacity_(rangeCapacity) {}

    // Takes its stored form off the front of `rest`. Throws SSDamagedImage.
    explicit SSLexClassTable(SSByteSpan& rest);

    uint32_t min() const { return bounds_.low; }
    uint32_t max() const { return bounds_.high; }
    bool contains(uint32_t character) const;

    // Both ends belong to the range. Raises ClassTableFull.
    bool addRange(uint32_t low, uint32_t high);

    // The stored form, at the file's position. A failed read leaves the class as it was.
    bool read(std::FILE* file);
    bool write(std::FILE* file) const;

    // "(\x61)" for a class that starts at 'a'.
    std::string name() const;

private:
    struct Range {
        uint32_t low;
        uint32_t high;

        bool holds(uint32_t character) const { return low <= character && character <= high; }
    };

    struct Header {
        Range bounds;
        uint32_t count;
    };

    Range bounds_{UINT32_MAX, 0};
    SSVector<Range> ranges_;
    uint32_t rangeCapacity_ = 0;
};
