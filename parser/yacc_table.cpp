#include "parser/yacc_table.h"

namespace {

constexpr uint32_t kOlderForm = 1; // the same layout under another first word
constexpr uint32_t kWidestIndex = 1024;

const SSYaccEntry* findEntry(std::span<const SSYaccEntry> entries, uint32_t symbol)
{
    const auto found = std::ranges::find(entries, symbol, &SSYaccEntry::symbol);
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

SSYaccTable::SSYaccTable(std::span<const uint8_t> image, const char* name) : image_(image)
{
    load(name);
}

SSYaccTable::SSYaccTable(const char* path)
{
    if (const SSFile file = openForReading(path)) {
        image_ = SSImage::read(file.get()).value_or(SSImage());
        load(path);
    } else {
        fail(SSError::OpenYaccTable, path);
    }
}

void SSYaccTable::load(const char* name)
{
    SSError error = SSError::ReadYaccTable;
    try {
        const auto header = recordAt<SSYaccTableHeader>(image_.bytes());
        requireSound(header.magic == kYaccTableMagic || header.magic == kOlderForm);
        requireSound(header.stateCount > 0);
        productions_ = image_.array<SSYaccProduction>(header.productionsAt, header.productionCount);
        size_t end = 0;
        for (const uint32_t offset : image_.array<uint32_t>(sizeof header, header.stateCount))
            end = readState(offset);

        error = SSError::InvalidLexTable;
        SSByteSpan rest = image_.bytes().subspan(end);
        while (lookaheads_.size() < header.lookaheadCount)
            checkLookahead(lookaheads_.emplace_back(rest));

        error = SSError::ReadYaccTable;
        for (const SSYaccState& state : states_)
            checkState(state);
    } catch (const SSDamagedImage&) {
        states_.clear();
        fail(error, name);
        return;
    }
    // Columns wrap around, so the two special tokens come just before token 0.
    actions_ = makeIndex(&SSYaccState::actions, kErrorToken, UINT32_MAX, kNoAction);
    gotos_ = makeIndex(&SSYaccState::gotos, kFirstNonterminal, SSYaccAction::kOperand, kNoGoto);
}

// Returns where the record ends.
size_t SSYaccTable::readState(size_t offset)
{
    const auto takeEntries = [&](uint32_t count) {
        const auto entries = image_.array<SSYaccEntry>(offset, count);
        offset += entries.size_bytes();
        return entries;
    };
    const auto header = recordAt<SSYaccStateHeader>(image_.bytes(), offset);
    offset += sizeof header;
    SSYaccState& state = states_.emplace_back();
    state.flags = header.flags;
    if (state.has(StateFlag::NoEntries)) {
        state.flags &= ~static_cast<uint32_t>(StateFlag::HasErrorState);
        return offset;
    }
    state.actions = takeEntries(header.actionCount);
    state.gotos = takeEntries(header.gotoCount);
    if (state.has(StateFlag::HasErrorState))
        state.errorState = takeEntries(1).front().word & SSYaccAction::kOperand;
    return offset;
}

void SSYaccTable::checkState(const SSYaccState& state) const
{
    requireSound(state.errorState < states_.size());
    for (const SSYaccEntry& entry : state.gotos)
        requireSound((entry.word & SSYaccAction::kOperand) < states_.size());
    for (const SSYaccEntry& entry : state.actions) {
        const uint32_t operand = entry.word & SSYaccAction::kOperand;
        if (entry.word & SSYaccAction::kShift)
            requireSound(operand < states_.size());
        else if (entry.word & SSYaccAction::kReduce)
            requireSound(operand < productions_.size());
        else if (!(entry.word & SSYaccAction::kAccept) && entry.word & SSYaccAction::kLookahead)
            requireSound(operand < lookaheads_.size());
    }
}

void SSYaccTable::checkLookahead(const SSLexDfa& dfa) const
{
    for (const SSLexAcceptRecord& record : dfa.acceptRecords()) {
        const size_t limit = record.has(AcceptFlag::Reduce) ? productions_.size() : states_.size();
        requireSound(!record.has(AcceptFlag::Accepting) || record.token < limit);
    }
}

SSYaccTable::Index SSYaccTable::makeIndex(Entries entries, uint32_t firstSymbol, uint32_t mask,
                                          uint32_t missing) const
{
    uint32_t width = 0;
    for (const SSYaccState& state : states_) {
        for (const SSYaccEntry& entry : state.*entries) {
            if (const uint32_t column = entry.symbol - firstSymbol; column < kWidestIndex)
                width = std::max(width, column + 1);
        }
    }

    Index index{firstSymbol, width, SSVector<uint32_t>(states_.size() * width, missing)};
    uint32_t* row = index.cells.data();
    for (const SSYaccState& state : states_) {
        // Backwards, since the first entry for a symbol is the one that counts.
        for (auto entry = (state.*entries).rbegin(); entry != (state.*entries).rend(); ++entry) {
            if (const uint32_t column = entry->symbol - firstSymbol; column < width)
                row[column] = entry->word & mask;
        }
        row += width;
    }
    return index;
}

uint32_t SSYaccTable::searchActions(uint32_t state, uint32_t token) const
{
    const SSYaccEntry* entry = findEntry(states_[state].actions, token);
    return entry ? entry->word : kNoAction;
}

uint32_t SSYaccTable::searchGotos(uint32_t state, uint32_t nonterminal) const
{
    const SSYaccEntry* entry = findEntry(states_[state].gotos, nonterminal);
    return entry ? entry->word & SSYaccAction::kOperand : kNoGoto;
}
