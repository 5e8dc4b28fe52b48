#include "tools/packer/images.h"

#include "tools/packer/text.h"

#include <utility>

namespace packer {
namespace {

// A state record never straddles a multiple of this.
constexpr uint32_t kSegmentSize = 65536;

uint32_t sizeOf(const auto& items)
{
    return items.size();
}

Image stored(const auto& record)
{
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

Image storedEach(const auto& records)
{
    Image image;
    for (const auto& record : records)
        image += stored(record);
    return image;
}

Image dfaImage(const Dfa& dfa)
{
    SSLexDfaHeader header{.stateCount = sizeOf(dfa), .acceptRecordsAt = sizeof header};
    header.stateOffsetsAt = header.acceptRecordsAt + dfa.size() * sizeof(SSLexAcceptRecord);
    const uint32_t transitionsAt = header.stateOffsetsAt + dfa.size() * sizeof(uint32_t);

    Image accepts;
    Image offsets;
    Image transitions;
    for (const DfaState& state : dfa) {
        accepts += stored(state.accept);
        offsets += stored(transitionsAt + sizeOf(transitions));
        transitions += stored(sizeOf(state.transitions)) + storedEach(state.transitions);
    }
    header.length = header.lengthAgain = transitionsAt + sizeOf(transitions);
    return stored(header) + accepts + offsets + transitions;
}

Image stateRecord(const ParserState& state)
{
    const SSYaccStateHeader header{.gotoCount = sizeOf(state.gotos),
                                   .actionCount = sizeOf(state.actions)};
    return stored(header) + storedEach(state.actions) + storedEach(state.gotos);
}

} // namespace

Image lexerImage(const std::vector<Dfa>& lists)
{
    Image image = stored(SSLexTableHeader{.dfaCount = sizeOf(lists)});
    for (const Dfa& dfa : lists)
        image += dfaImage(dfa);
    return image;
}

Image parserImage(const std::vector<SSYaccProduction>& productions,
                  const std::vector<ParserState>& states)
{
    if (!std::in_range<uint16_t>(productions.size()))
        fail("too many productions", std::to_string(productions.size()));
    SSYaccTableHeader header{.productionCount = static_cast<uint16_t>(productions.size()),
                             .stateCount = sizeOf(states)};
    header.productionsAt = sizeof header + states.size() * sizeof(uint32_t);
    header.firstStateAt = header.productionsAt + productions.size() * sizeof(SSYaccProduction);

    Image offsets;
    Image records;
    for (const ParserState& state : states) {
        const Image record = stateRecord(state);
        const uint32_t room = kSegmentSize - (header.firstStateAt + sizeOf(records)) % kSegmentSize;
        if (record.size() > room)
            records.append(room, '\0');
        offsets += stored(header.firstStateAt + sizeOf(records));
        records += record;
    }
    return stored(header) + offsets + storedEach(productions) + records;
}

} // namespace packer
