/*
 * Loads a keyword table and looks lexemes up in it by binary search. The constructor cuts the
 * image off the input and checks the text offsets once, so that search() can use them as they are;
 * lookup() picks the unit size and the text of each entry that goes with it. The entries must be
 * sorted by unit value, as compareUnits() compares them.
 */
#include "parser/keyword_table.h"

#include "lib_base/text/ascii.h"

#include <climits>

namespace {

struct KeywordHeader {
    uint32_t length;
    uint32_t entryCount;
    uint32_t reserved[8];
};

// A text ends at its zero unit, or else where its bytes do.
template <typename Unit>
Unit unitAt(SSByteSpan text, size_t offset)
{
    return offset + sizeof(Unit) <= text.size() ? recordAt<Unit>(text, offset) : 0;
}

// "if" against "ifdef" gives 0 - 'd', which is -100, so a prefix sorts before the longer word.
template <typename Unit>
int compareUnits(SSByteSpan left, SSByteSpan right)
{
    for (size_t offset = 0;; offset += sizeof(Unit)) {
        const Unit unit = unitAt<Unit>(left, offset);
        const int difference = unit - unitAt<Unit>(right, offset);
        if (difference != 0 || unit == 0)
            return difference;
    }
}

template <typename Unit>
void lowerCase(std::span<uint8_t> text)
{
    for (size_t offset = 0; offset < text.size(); offset += sizeof(Unit)) {
        // Without this test the UTF-16 unit 0x0141, whose low byte is 0x41, would be changed as if
        // it were an 'A'.
        if (int{unitAt<Unit>(text, offset)} <= SCHAR_MAX)
            text[offset] = asciiLower(static_cast<char>(text[offset]));
    }
}

} // namespace

SSLexKeywordTable::SSLexKeywordTable(SSByteSpan& rest)
{
    // Read but not yet taken off, since the header's length counts from the header's own start.
    const auto header = recordAt<KeywordHeader>(rest);
    image_ = SSImage(takeBytes(rest, header.length));
    entries_ = image_.array<Entry>(sizeof header, header.entryCount);
    for (const Entry& entry : entries_)
        requireSound(entry.narrowTextAt < header.length && entry.wideTextAt < header.length);
}

void SSLexKeywordTable::lookup(SSLexLexeme& lexeme, ConsumerType type) const
{
    if (type == ConsumerType::Utf16)
        search<char16_t>(lexeme, &Entry::wideTextAt);
    else
        search<uint8_t>(lexeme, &Entry::narrowTextAt);
}

template <typename Unit>
void SSLexKeywordTable::search(SSLexLexeme& lexeme, uint32_t Entry::*textAt) const
{
    const std::span text(reinterpret_cast<uint8_t*>(lexeme.data()), lexeme.length());
    for (size_t low = 0, high = entries_.size(); low < high;) {
        const size_t middle = low + (high - low) / 2;
        const Entry& entry = entries_[middle];
        if (entry.ignoresCase)
            lowerCase<Unit>(text);
        const int order = compareUnits<Unit>(text, image_.bytes().subspan(entry.*textAt));
        if (order == 0) {
            lexeme.setToken(entry.token);
            lexeme.setParserToken(entry.parserToken);
            return;
        }
        // low moves to middle, not past it, so with one entry left it would stay where it is and
        // the loop would never end.
        if (order > 0 && middle + 1 == high)
            return;
        (order < 0 ? high : low) = middle;
    }
}
