#include "archive/gz/deflate/deflater.h"

#include "archive/gz/member_format.h"
#include "archive/gz/report.h"

#include <bit>
#include <utility>

namespace {

constexpr int kMinMatch = rfc1951::kMinMatch;
constexpr int kMaxMatch = rfc1951::kMaxMatch;
constexpr int kTooShort = kMinMatch - 1;
constexpr int kHalfWindow = kGzHalfWindow;

// Enough for the longest match and for the hash of the position after it.
constexpr int kMinLookahead = kMaxMatch + kMinMatch + 1;
constexpr int kMaxDistance = kHalfWindow - kMinLookahead;

// From further back than this, the shortest match costs more than its literals.
constexpr int kTooFar = 4096;

static_assert(GzBuffers::kSpare >= kMinLookahead + sizeof(uint64_t));

uint16_t pairAt(const uint8_t* bytes)
{
    return loadLittleEndian<uint16_t>(bytes);
}

// The length of the match between two places whose first two bytes are equal.
int matchLength(const uint8_t* a, const uint8_t* b)
{
    static_assert((kMaxMatch - 2) % sizeof(uint64_t) == 0);
    for (int length = 2; length < kMaxMatch; length += sizeof(uint64_t)) {
        const uint64_t difference =
            loadLittleEndian<uint64_t>(a + length) ^ loadLittleEndian<uint64_t>(b + length);
        if (difference != 0)
            return length + std::countr_zero(difference) / CHAR_BIT;
    }
    return kMaxMatch;
}

} // namespace

void Deflater::gzInitMatcher(int level, uint8_t& extraFlags)
{
    static constexpr Effort kEfforts[] = {
        {false, 4, 4, 8, 4},        // 1
        {false, 4, 5, 16, 8},       // 2
        {false, 4, 6, 32, 32},      // 3
        {true, 4, 4, 16, 16},       // 4
        {true, 8, 16, 32, 32},      // 5
        {true, 8, 16, 128, 128},    // 6
        {true, 8, 32, 128, 256},    // 7
        {true, 32, 128, 258, 1024}, // 8
        {true, 32, 258, 258, 4096}, // 9
    };
    if (level < kGzFastestLevel || level > kGzBestLevel)
        gzError("bad pack level");
    effort_ = kEfforts[level - kGzFastestLevel];
    if (level == kGzFastestLevel)
        extraFlags |= GzExtraFlag::FastestCompression;
    else if (level == kGzBestLevel)
        extraFlags |= GzExtraFlag::BestCompression;

    blocks_.gzInitTrees();
    newest_.fill(0);
    blockStart_ = position_ = end_ = 0;
    inputEnded_ = false;
    ensureLookahead();
}

uint64_t Deflater::gzDeflate()
{
    if (effort_.lazy)
        deflateLazily();
    else
        deflateGreedily();
    return flushBlock(true);
}

// Takes each match as it is found.
void Deflater::deflateGreedily()
{
    for (; lookahead() > 0; ensureLookahead()) {
        const Match match = findMatch(kTooShort);
        bool blockIsFull;
        if (match.length >= kMinMatch) {
            blockIsFull = tallyMatch(match);
            if (match.length <= effort_.lazyLength)
                indexRange(position_ + 1, position_ + match.length);
            position_ += match.length;
        } else {
            blockIsFull = tallyLiteral(position_);
            ++position_;
        }
        if (blockIsFull)
            flushBlock(false);
    }
}

// Holds each byte back for one step, with the match that starts at it. If the next byte starts a
// longer match, the held one goes out as a literal.
void Deflater::deflateLazily()
{
    constexpr Match kNoMatch = {kTooShort, 0};
    bool holding = false;
    Match held = kNoMatch;

    for (; lookahead() > 0; ensureLookahead()) {
        Match match = findMatch(held.length, held.length < effort_.lazyLength);
        if (match.length < kMinMatch || (match.length == kMinMatch && match.distance > kTooFar))
            match = kNoMatch;

        if (held.length >= kMinMatch && match.length <= held.length) {
            const bool blockIsFull = tallyMatch(held);
            const int matchEnd = position_ - 1 + held.length;
            indexRange(position_ + 1, matchEnd);
            position_ = matchEnd;
            holding = false;
            held = kNoMatch;
            if (blockIsFull)
                flushBlock(false);
        } else {
            if (holding && tallyLiteral(position_ - 1))
                flushBlock(false);
            ++position_;
            holding = true;
            held = match;
        }
    }
    if (holding)
        tallyLiteral(position_ - 1);
}

// Puts `position` at the head of its chain, and returns the position that was there.
inline int Deflater::index(int position)
{
    constexpr unsigned kShift = kHashBits / kMinMatch;
    const uint8_t* bytes = gzBuffers.window + position;
    const unsigned hash = (bytes[0] << 2 * kShift ^ bytes[1] << kShift ^ bytes[2]) % newest_.size();
    return previous_[position % previous_.size()] = std::exchange(newest_[hash], position);
}

inline void Deflater::indexRange(int first, int end)
{
    for (int position = first; position < end; ++position)
        index(position);
}

// Indexes the current position and, if `search` is set, looks for a match that starts there.
// Without one that beats `lengthToBeat`, the result is no longer than that.
inline Deflater::Match Deflater::findMatch(int lengthToBeat, bool search)
{
    const int candidate = index(position_);
    if (!search || candidate == 0 || position_ - candidate > kMaxDistance)
        return {kTooShort, 0};
    Match match = gzLongestMatch(candidate, lengthToBeat);
    match.length = std::min(match.length, lookahead());
    return match;
}

inline Deflater::Match Deflater::gzLongestMatch(int candidate, int lengthToBeat) const
{
    const uint8_t* here = gzBuffers.window + position_;
    const int oldest = std::max(position_ - kMaxDistance, 0);
    int tries = lengthToBeat >= effort_.goodLength ? effort_.maxChain / 4 : effort_.maxChain;

    Match best = {lengthToBeat, 0};
    do {
        // Most candidates fail at the byte that would make them the best, so that is tried first.
        const uint8_t* there = gzBuffers.window + candidate;
        if (pairAt(there + best.length - 1) == pairAt(here + best.length - 1) &&
            pairAt(there) == pairAt(here)) [[unlikely]] {
            if (const int length = matchLength(there, here); length > best.length) {
                best = {length, position_ - candidate};
                if (length >= effort_.niceLength)
                    break;
            }
        }
        candidate = previous_[candidate % previous_.size()];
    } while (candidate > oldest && --tries > 0);
    return best;
}

bool Deflater::tallyLiteral(int position)
{
    return blocks_.gzTally(0, gzBuffers.window[position], position_ - blockStart_);
}

bool Deflater::tallyMatch(Match match)
{
    return blocks_.gzTally(match.distance, match.length - kMinMatch, position_ - blockStart_);
}

uint64_t Deflater::flushBlock(bool last)
{
    const int64_t start = std::exchange(blockStart_, position_);
    return blocks_.gzFlushBlock(start >= 0 ? gzBuffers.window + start : nullptr, position_ - start,
                                last);
}

inline void Deflater::ensureLookahead()
{
    while (lookahead() < kMinLookahead && !inputEnded_)
        gzFillWindow();
}

void Deflater::gzFillWindow()
{
    if (position_ >= kHalfWindow + kMaxDistance)
        slideWindow();

    const int count = gzState.read(gzBuffers.window + end_, kGzWindowSize - end_);
    if (count < 0)
        gzReadError();
    end_ += count;
    inputEnded_ = count == 0;

    // The search reads past the end, and what an earlier run left there must not sway it.
    if (inputEnded_)
        std::fill_n(gzBuffers.window + end_, kMinLookahead, 0);
}

void Deflater::slideWindow()
{
    std::copy_n(gzBuffers.window + kHalfWindow, kHalfWindow, gzBuffers.window);
    position_ -= kHalfWindow;
    end_ -= kHalfWindow;
    blockStart_ -= kHalfWindow;

    const auto slid = [](uint16_t position) -> uint16_t {
        return position >= kHalfWindow ? position - kHalfWindow : 0;
    };
    std::ranges::transform(newest_, newest_.begin(), slid);
    std::ranges::transform(previous_, previous_.begin(), slid);
}
