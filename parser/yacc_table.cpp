#include "parser/yacc_table.h"

namespace {

constexpr uint32_t kOlderForm = 1; // the same layout under another first word
constexpr uint32_t kWidestIndex = 1024;
// What an index may take beside the image. The two grammars need less than three bytes a byte.
constexpr size_t kIndexBytesPerImageByte = 4;
// An index is filled from the list of every state, once for each state that holds it. The packer
// gives each state a list of its own, so that the lists hold an eighth of an entry a byte of the
// image at most; only a damaged image lets states share enough to pass this, and its entries are
// then searched.
constexpr size_t kListedEntriesPerImageByte = 1;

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
    uint32_t actionColumns = 0;
    uint32_t gotoColumns = 0;
    try {
        const auto header = recordAt<SSYaccTableHeader>(image_.bytes());
        requireSound(header.magic == kYaccTableMagic || header.magic == kOlderForm);
        requireSound(header.stateCount > 0);
        productions_ = image_.array<SSYaccProduction>(header.productionsAt, header.productionCount);
        stateOffsets_ = image_.array<uint32_t>(sizeof header, header.stateCount);
        // Error states are judged after the look-aheads, whose damage is reported first.
        size_t end = 0;
        bool errorStatesSound = true;
        for (size_t offset : stateOffsets_)
            errorStatesSound &= readState(end = offset).errorState < stateCount();

        error = SSError::InvalidLexTable;
        SSByteSpan rest = image_.bytes().subspan(end);
        while (lookaheads_.size() < header.lookaheadCount)
            checkLookahead(lookaheads_.emplace_back(rest));

        error = SSError::ReadYaccTable;
        requireSound(errorStatesSound);
        actionColumns = checkEntries(&SSYaccState::actions, kErrorToken,
                                     [this](uint32_t word) { return soundAction(word); });
        gotoColumns = checkEntries(&SSYaccState::gotos, kFirstNonterminal,
                                   [this](uint32_t word) { return soundGoto(word); });
    } catch (const SSDamagedImage&) {
        stateOffsets_ = {};
        fail(error, name);
        return;
    }
    // Columns wrap around, so the two special tokens come just before token 0.
    actions_ = makeIndex(&SSYaccState::actions, kErrorToken, actionColumns, UINT32_MAX, kNoAction);
    gotos_ = makeIndex(&SSYaccState::gotos, kFirstNonterminal, gotoColumns, SSYaccAction::kOperand,
                       kNoGoto);
}

SSYaccState SSYaccTable::state(uint32_t index) const
{
    size_t offset = stateOffsets_[index];
    return readState(offset);
}

// Moves `offset` to where the record ends.
SSYaccState SSYaccTable::readState(size_t& offset) const
{
    const auto takeEntries = [&](uint32_t count) {
        const auto entries = image_.array<SSYaccEntry>(offset, count);
        offset += entries.size_bytes();
        return entries;
    };
    const auto header = recordAt<SSYaccStateHeader>(image_.bytes(), offset);
    offset += sizeof header;
    SSYaccState state;
    state.flags = header.flags;
    if (state.has(StateFlag::NoEntries)) {
        state.flags &= ~static_cast<uint32_t>(StateFlag::HasErrorState);
        return state;
    }
    state.actions = takeEntries(header.actionCount);
    state.gotos = takeEntries(header.gotoCount);
    if (state.has(StateFlag::HasErrorState))
        state.errorState = takeEntries(1).front().word & SSYaccAction::kOperand;
    return state;
}

// An entry is sound or not by itself, so one that many states share is checked once. The columns
// that an index of the entries needs are counted on the way.
template <typename Soundness>
uint32_t SSYaccTable::checkEntries(Entries entries, uint32_t firstSymbol, Soundness sound) const
{
    uint32_t width = 0;
    const auto listOf = [&](size_t index) { return state(static_cast<uint32_t>(index)).*entries; };
    SSListedRecords<SSYaccEntry>::visit(
        image_.bytes(), stateCount(), listOf, [&](const SSYaccEntry& entry, const SSYaccEntry*) {
            requireSound(sound(entry.word));
            if (const uint32_t column = entry.symbol - firstSymbol; column < kWidestIndex)
                width = std::max(width, column + 1);
        });
    return width;
}

bool SSYaccTable::soundAction(uint32_t word) const
{
    const uint32_t operand = word & SSYaccAction::kOperand;
    if (word & SSYaccAction::kShift)
        return operand < stateCount();
    if (word & SSYaccAction::kReduce)
        return operand < productions_.size();
    if (!(word & SSYaccAction::kAccept) && word & SSYaccAction::kLookahead)
        return operand < lookaheads_.size();
    return true;
}

bool SSYaccTable::soundGoto(uint32_t word) const
{
    return (word & SSYaccAction::kOperand) < stateCount();
}

void SSYaccTable::checkLookahead(const SSLexDfa& dfa) const
{
    for (const SSLexAcceptRecord& record : dfa.acceptRecords()) {
        const size_t limit = record.has(AcceptFlag::Reduce) ? productions_.size() : stateCount();
        requireSound(!record.has(AcceptFlag::Accepting) || record.token < limit);
    }
}

SSYaccTable::Index SSYaccTable::makeIndex(Entries entries, uint32_t firstSymbol, uint32_t width,
                                          uint32_t mask, uint32_t missing) const
{
    const size_t cellCount = size_t{stateCount()} * width;
    if (cellCount * sizeof(uint32_t) > kIndexBytesPerImageByte * image_.bytes().size())
        return {};

    Index index{firstSymbol, width, SSVector<uint32_t>(cellCount, missing)};
    uint32_t* row = index.cells.data();
    size_t entriesLeft = kListedEntriesPerImageByte * image_.bytes().size();
    for (uint32_t state = 0; state < stateCount(); ++state) {
        const SSYaccState record = this->state(state);
        const auto stateEntries = record.*entries;
        if (stateEntries.size() > entriesLeft)
            return {};
        entriesLeft -= stateEntries.size();
        // Backwards, since the first entry for a symbol is the one that counts.
        for (auto entry = stateEntries.rbegin(); entry != stateEntries.rend(); ++entry) {
            if (const uint32_t column = entry->symbol - firstSymbol; column < width)
                row[column] = entry->word & mask;
        }
        row += width;
    }
    return index;
}

uint32_t SSYaccTable::searchActions(uint32_t state, uint32_t token) const
{
    const SSYaccEntry* entry = findEntry(this->state(state).actions, token);
    return entry ? entry->word : kNoAction;
}

uint32_t SSYaccTable::searchGotos(uint32_t state, uint32_t nonterminal) const
{
    const SSYaccEntry* entry = findEntry(this->state(state).gotos, nonterminal);
    return entry ? entry->word & SSYaccAction::kOperand : kNoGoto;
}
