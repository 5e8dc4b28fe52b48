/*
 * Tests characters against a list of ranges, and loads or stores that list as a header followed by
 * the ranges. A lookup tries the overall bounds first, so they must enclose the ranges: addRange()
 * widens them, while both loaders take them from the header.
 */
#include "parser/class_table.h"

#include "lib_base/text/format.h"

SSLexClassTable::SSLexClassTable(SSByteSpan& rest)
{
    const auto header = takeRecord<Header>(rest);
    bounds_ = header.bounds;
    rangeCapacity_ = header.count;
    while (ranges_.size() < header.count)
        ranges_.push_back(takeRecord<Range>(rest));
}

bool SSLexClassTable::contains(uint32_t character) const
{
    return bounds_.holds(character) &&
           std::ranges::any_of(ranges_, [&](Range range) { return range.holds(character); });
}

bool SSLexClassTable::addRange(uint32_t low, uint32_t high)
{
    if (ranges_.size() >= rangeCapacity_)
        return fail(SSError::ClassTableFull);
    ranges_.push_back({low, high});
    // An empty class has the bounds UINT32_MAX and 0, so its first range sets both: 97 to 122
    // gives 97 and 122.
    bounds_ = {std::min({min(), low, high}), std::max({max(), low, high})};
    return true;
}

bool SSLexClassTable::read(std::FILE* file)
{
    Header header;
    if (std::fread(&header, sizeof header, 1, file) != 1)
        return false;
    SSVector<Range> ranges;
    while (ranges.size() < header.count) {
        if (std::fread(&ranges.emplace_back(), sizeof(Range), 1, file) != 1)
            return false;
    }
    bounds_ = header.bounds;
    ranges_ = std::move(ranges);
    // Reading never takes room away: a class with room for 10 that reads 3 ranges can still add 7.
    rangeCapacity_ = std::max(rangeCapacity_, header.count);
    return true;
}

bool SSLexClassTable::write(std::FILE* file) const
{
    const auto put = [&](const auto& record) {
        return std::fwrite(&record, sizeof record, 1, file) == 1;
    };
    return put(Header{bounds_, static_cast<uint32_t>(ranges_.size())}) &&
           std::ranges::all_of(ranges_, put);
}

std::string SSLexClassTable::name() const
{
    return formatText("(\\x%x)", min());
}
