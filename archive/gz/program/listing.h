// The table that "--list" prints on standard output. Nothing is decoded for it: a gzip file's
// trailer tells its size, and the other formats show -1.

#pragma once

#include <cstdint>

class Listing {
public:
    // The line of the input whose header has just been read; before the first, the headings.
    void printEntry();

    // Nothing when any size was unknown.
    void printTotals() const;

private:
    struct Sizes {
        int64_t compressed = 0;
        int64_t plain = 0;
        int64_t headers = 0;

        void printRatio() const;
    };

    bool hasHeadings_ = false;
    bool totalsAreKnown_ = true;
    Sizes totals_;
};
