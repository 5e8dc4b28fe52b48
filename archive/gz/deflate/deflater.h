// The compressor's search for repeats. The input slides through the codec's window, and hash chains
// lead from the next three bytes to the earlier places that may start alike.

#pragma once

#include "archive/gz/deflate/block_encoder.h"

class Deflater {
public:
    // Starts a stream and reads its first input through the state's read routine. A level outside
    // 1 to 9 aborts the run. The two extreme levels add their GzExtraFlag to `extraFlags`.
    void gzInitMatcher(int level, uint8_t& extraFlags);

    // Compresses all of the input into the output buffer; returns the number of bytes that made.
    uint64_t gzDeflate();

private:
    static constexpr unsigned kHashBits = 15;

    // How hard a level looks.
    struct Effort {
        bool lazy;      // a match waits to see whether the next byte starts a longer one
        int goodLength; // with such a match in hand, a quarter of the chain will do
        int lazyLength; // lazy: such a match does not wait; else: a longer one is not indexed
        int niceLength; // such a match ends the search
        int maxChain;   // candidates tried for one position
    };

    struct Match {
        int length;
        int distance;
    };

    void deflateGreedily();
    void deflateLazily();

    int index(int position);
    void indexRange(int first, int end);
    Match findMatch(int lengthToBeat, bool search = true);
    Match gzLongestMatch(int candidate, int lengthToBeat) const;

    bool tallyLiteral(int position);
    bool tallyMatch(Match match);
    uint64_t flushBlock(bool last);

    int lookahead() const { return end_ - position_; }
    void ensureLookahead();
    void gzFillWindow();
    void slideWindow();

    Effort effort_{};
    BlockEncoder blocks_;

    // Places in the window.
    int position_ = 0;       // the next byte to code
    int end_ = 0;            // of the input read so far
    int64_t blockStart_ = 0; // negative once that byte has slid out
    bool inputEnded_ = false;

    // Position 0 doubles as the end of a chain, so it is never matched.
    std::array<uint16_t, 1 << kHashBits> newest_{};  // by hash
    std::array<uint16_t, kGzHalfWindow> previous_{}; // by position, modulo the size
};
