#include "parser/lexer.h"

#include "parser/file_consumer.h"

#include <cassert>

SSLex::SSLex(SSLexConsumer& consumer, const SSLexTable& table) : consumer_(&consumer)
{
    setTable(table);
}

SSLex::SSLex(const char* inputPath, const char* tablePath)
    : SSLex(std::make_unique<SSLexFileConsumer>(inputPath), tablePath)
{
}

SSLex::SSLex(std::unique_ptr<SSLexConsumer> consumer, const char* tablePath)
    : ownConsumer_(std::move(consumer))
{
    if (adoptException(*ownConsumer_))
        return;
    consumer_ = ownConsumer_.get();
    if (!tablePath)
        return;
    ownTable_ = std::make_unique<SSLexTable>(tablePath);
    if (!adoptException(*ownTable_))
        setTable(*ownTable_);
}

void SSLex::setTable(const SSLexTable& table)
{
    table_ = &table;
    reset();
}

void SSLex::reset()
{
    takeException();
    lists_.clear();
    currentList_ = nullptr;
    inPlace_ = false;
    emptyMatches_ = 0;
    pushExpressionList(expressionList(0));
}

// ---- Scanning

// Nearly every lexeme starts and ends within the bytes at hand, and the state where the DFA stops
// has a record that only accepts. Such a lexeme needs none of the scan's bookkeeping, the walk back
// to an earlier match or the tests of the other records; any other goes on in the general steps
// from where the run ended.
//
// Flattened, so that the byte run, and the cut of a plain lexeme where the hook is the lexer's own,
// are taken in: otherwise the run is a call whose result goes through memory, and the cut another
// call, about 35 instructions more a lexeme.
[[gnu::flatten]] SSLexLexeme* SSLex::nextLexeme()
{
    assert(inPlace_ == (consumer_ && currentList_ && scansInPlace()) &&
           "the lexer knows whether it scans in place");
    if (!inPlace_)
        return nextLexemeInGeneral();
    consumer_->takeShift();
    const SSLexMark start = consumer_->mark();
    const ByteRun run = runBufferedBytes(0, start);
    const SSLexAcceptRecord& record = currentList_->acceptRecord(run.state);
    // Written out here: asked of a function, the same test took about 3 instructions more a
    // lexeme.
    if (!run.stopped || run.reached.position == start.position ||
        record.flags != static_cast<uint32_t>(AcceptFlag::Accepting)) [[unlikely]]
        return resumeGeneralScan(beginScanWith(run, start));
    return finishPlainRun(run, record);
}

// The run's text is the lexeme. Should the hook give none, the next scan begins.
SSLexLexeme* SSLex::finishPlainRun(const ByteRun& run, const SSLexAcceptRecord& record)
{
    SSLexMark past = run.reached;
    past.stepOver(static_cast<uint8_t>(*run.at), 1); // a hook sees the stopping byte as read
    consumer_->deliveredUpTo(past);
    emptyMatches_ = 0;        // the text is not empty
    scan_.mark = run.reached; // a member, so that the run need not be built in memory
    SSLexLexeme* lexeme = acceptedToken(*consumer_, record.token, scan_.mark);
    if (!lexeme) [[unlikely]]
        return pendingException() ? nullptr : nextLexemeInGeneral();
    ++lexemeCount_;
    return lexeme;
}

// For a lexer that does not scan in place, and after a plain lexeme that the hook turned down.
[[gnu::noinline]] SSLexLexeme* SSLex::nextLexemeInGeneral()
{
    bool stopped = false;
    return beginNextScan(stopped) ? resumeGeneralScan(stopped) : nullptr;
}

// The general steps, for a scan that has begun: it goes on from where its byte run ended unless a
// byte has `stopped` it, and a text that gives no lexeme, as a skipped one does, begins the next.
//
// Out of line, as the fast path comes here for few lexemes. Flattened, so that the steps of each
// scan, its byte runs and the hooks' usual targets are taken in rather than called, which cost
// about 50 instructions each time the fast path came here.
[[gnu::flatten, gnu::noinline]] SSLexLexeme* SSLex::resumeGeneralScan(bool stopped)
{
    do {
        if (!stopped && !continueScan() && (adoptException(*consumer_) || !scanConsumed()))
            return nullptr;
        SSLexLexeme* lexeme = finishScan();
        if (lexeme || pendingException())
            return lexeme;
    } while (beginNextScan(stopped));
    return nullptr;
}

// Begins a scan where the consumer stands. In place that is its first byte run, and `stopped`
// then says whether a byte stopped it. False when the lexer lacks its list or its consumer.
bool SSLex::beginNextScan(bool& stopped)
{
    if (inPlace_) {
        stopped = beginScanInPlace();
        return true;
    }
    if (!checkReady())
        return false;
    beginScan();
    stopped = false;
    return true;
}

bool SSLex::checkReady()
{
    return (currentList_ && consumer_) || fail(SSError::TableOrConsumerMissing);
}

void SSLex::beginScan()
{
    consumer_->takeShift();
    scan_ = {.record = &currentList_->acceptRecord(0), .mark = consumer_->mark()};
}

// beginScan() and the first scanBufferedBytes() in one: a scan that starts within the bytes at hand
// never needs to store its start.
bool SSLex::beginScanInPlace()
{
    consumer_->takeShift();
    const SSLexMark start = consumer_->mark();
    return beginScanWith(runBufferedBytes(0, start), start);
}

bool SSLex::continueScan()
{
    const bool indexed = listIsIndexed_; // read once: the calls below could change it
    scan_.mark.position -= consumer_->takeShift();
    for (;;) {
        if (indexed && consumer_->deliversBufferedBytes() && scanBufferedBytes())
            return true;
        const bool delivered = consumer_->nextChar();
        inPlace_ = scansInPlace(); // the first character may have been one held back
        scan_.mark.position -= consumer_->takeShift();
        if (!delivered)
            return false;
        if (!scanCharacter(consumer_->current()))
            return true;
    }
}

// False when the DFA has no transition.
bool SSLex::scanCharacter(uint32_t character)
{
    if (!currentList_->next(scan_.state, table_->mapChar(character)))
        return false;
    scan_.consumed = true;
    const SSLexAcceptRecord& record = currentList_->acceptRecord(scan_.state);
    if (record.has(AcceptFlag::Accepting)) {
        scan_.record = &record;
        scan_.mark = consumer_->mark();
    }
    return true;
}

// scanCharacter() over all the bytes at hand, in the current scan: true when a byte stopped the
// DFA (that byte counts as read), false when they ran out.
bool SSLex::scanBufferedBytes()
{
    const SSLexMark start = consumer_->mark();
    return noteRun(runBufferedBytes(scan_.state, start), start);
}

// Every byte of a source passes here, so the loop only follows the DFA from `first` and counts
// line ends, and the longest match is found once it stops: nearly always the state it reached
// accepts, and otherwise the bytes are walked again.
SSLex::ByteRun SSLex::runBufferedBytes(uint32_t first, const SSLexMark& start) const
{
    const uint16_t* const cells = currentList_->byteCells().data();
    const std::string_view bytes = consumer_->buffered();
    const char* const from = bytes.data() + start.position;
    const char* const end = bytes.data() + bytes.size();
    // Where column 1 would be, so that one formula gives the column with and without a line end;
    // unsigned, so that it may lie before the buffer.
    uint32_t lineStart = start.position + 1 - start.column;
    uint32_t lines = start.lines;
    // The loop follows the row of the state, not its number, which saves a step a byte, and counts
    // the bytes up to the end from below zero, so that the step also tells when they run out.
    const uint16_t* row = cells + SSLexDfa::byteCell(first, 0);
    bool stopped = false;
    ptrdiff_t ahead = from - end;
    for (; ahead != 0; ++ahead) {
        size_t next = row[static_cast<uint8_t>(end[ahead])]; // wide, as it goes into an address
        if (next & SSLexDfa::kLineEnd) [[unlikely]] {
            if ((stopped = next == SSLexDfa::kNoRow))
                break;
            next &= SSLexDfa::kRowState; // only here, so that the other bytes need no masking
            ++lines;
            lineStart = static_cast<uint32_t>(bytes.size() + ahead + 1);
        }
        row = cells + (next << SSLexDfa::kRowShift);
    }
    const auto position = static_cast<uint32_t>(bytes.size() + ahead);
    return {.at = end + ahead,
            .state = static_cast<uint32_t>(row - cells) >> SSLexDfa::kRowShift,
            .reached = {position, lines, position - lineStart + 1},
            .stopped = stopped};
}

// A run from state 0 begins the scan: what it matched, if anything, is the scan's first match.
// The scan and the consumer are written once, at the run's end, and only with what changed: that
// took about 23 instructions off each lexeme. True when a byte stopped the DFA.
bool SSLex::beginScanWith(const ByteRun& run, const SSLexMark& start)
{
    if (run.reached.position == start.position) {
        noteMatch(0, start);
        scan_.consumed = false;
    } else if (currentList_->accepts(run.state)) [[likely]] {
        noteMatch(run.state, run.reached);
        scan_.consumed = true;
    } else {
        noteMatch(0, start);
        findEarlierMatch(0, start, movedOver(run, start));
        scan_.consumed = true;
    }
    return noteEnd(run);
}

// A run that went on in the current scan, from its state and from `start`.
bool SSLex::noteRun(const ByteRun& run, const SSLexMark& start)
{
    if (run.reached.position == start.position)
        return noteEnd(run);
    if (currentList_->accepts(run.state)) [[likely]]
        noteMatch(run.state, run.reached);
    else
        findEarlierMatch(scan_.state, start, movedOver(run, start));
    scan_.consumed = true;
    return noteEnd(run);
}

// The bytes that a run from `start` went over.
std::string_view SSLex::movedOver(const ByteRun& run, const SSLexMark& start) const
{
    return consumer_->buffered().substr(start.position, run.reached.position - start.position);
}

// Where the run ended becomes the consumer's place and the scan's state; the byte that stopped it
// was read too. True when there was one.
bool SSLex::noteEnd(const ByteRun& run)
{
    SSLexMark reached = run.reached;
    if (run.stopped)
        reached.stepOver(static_cast<uint8_t>(*run.at), 1);
    consumer_->deliveredUpTo(reached);
    scan_.state = run.stopped ? SSLexDfa::kNoState : run.state;
    return run.stopped;
}

void SSLex::noteMatch(uint32_t state, const SSLexMark& end)
{
    scan_.record = &currentList_->acceptRecord(state);
    scan_.mark = end;
}

// The DFA went over `moved` from `state` to a state that does not accept, so the match, if any,
// ends earlier.
void SSLex::findEarlierMatch(uint32_t state, SSLexMark mark, std::string_view moved)
{
    const auto cells = currentList_->byteCells();
    for (const char byte : moved) {
        state = cells[SSLexDfa::byteCell(state, static_cast<uint8_t>(byte))] & SSLexDfa::kRowState;
        mark.stepOver(static_cast<uint8_t>(byte), 1);
        if (currentList_->accepts(state))
            noteMatch(state, mark);
    }
}

bool SSLex::scanMatched() const
{
    return scan_.record->has(AcceptFlag::Accepting) || scan_.record->has(AcceptFlag::Ignore);
}

// ---- What becomes of the scanned text

SSLexLexeme* SSLex::finishScan()
{
    return scanMatched() ? finishMatched(*scan_.record) : finishUnmatched();
}

SSLexLexeme* SSLex::finishUnmatched()
{
    SSLexLexeme* lexeme = invalidToken(*consumer_);
    if (!lexeme)
        consumer_->startLexemeAt(consumer_->mark());
    return lexeme;
}

SSLexLexeme* SSLex::finishMatched(const SSLexAcceptRecord& record)
{
    // Most records only accept, and their lexemes need none of the tests of the others.
    if (record.flags != static_cast<uint32_t>(AcceptFlag::Accepting)) [[unlikely]]
        return finishFlagged(record);
    if (isStalled(scan_.mark)) [[unlikely]]
        return finishUnmatched();
    SSLexLexeme* lexeme = acceptedToken(*consumer_, record.token, scan_.mark);
    lexemeCount_ += lexeme != nullptr;
    return lexeme;
}

SSLexLexeme* SSLex::finishFlagged(const SSLexAcceptRecord& record)
{
    SSLexMark& mark = scan_.mark;
    if (record.has(AcceptFlag::GiveBack) && !consumer_->lexemeText(mark).empty()) {
        mark.position -= consumer_->charSize();
        --mark.lines;
    }
    if (isStalled(mark)) [[unlikely]]
        return finishUnmatched();
    if (!changeLists(record))
        return nullptr;

    const bool ignored = record.has(AcceptFlag::Ignore);
    if (record.has(AcceptFlag::LeadingLineEnd) && !ignored)
        consumer_->dropLeadingLineEnd(mark);
    SSLexLexeme* lexeme = ignored ? ignoredToken(*consumer_, record.token, mark)
                                  : acceptedToken(*consumer_, record.token, mark);
    if (!lexeme)
        return nullptr;

    ++lexemeCount_;
    if (record.has(AcceptFlag::ParserToken))
        lexeme->setParserToken(record.parserToken);
    return record.has(AcceptFlag::Keyword) ? lookUp(lexeme, record.keywordTable) : lexeme;
}

// An empty match may change lists and so lead on, but a table can also repeat it for ever.
bool SSLex::isStalled(const SSLexMark& end)
{
    emptyMatches_ = consumer_->lexemeText(end).empty() ? emptyMatches_ + 1 : 0;
    return emptyMatches_ > kMostEmptyMatches;
}

// Holds the lexeme meanwhile, since the lookup may throw.
SSLexLexeme* SSLex::lookUp(SSRef<SSLexLexeme> lexeme, uint32_t keywordTable)
{
    lookupKeyword(*lexeme, keywordTable, consumer_->type());
    return lexeme.disown();
}

SSLexLexeme* SSLex::invalidToken(SSLexConsumer& consumer)
{
    const SSRef<SSLexLexeme> lexeme = cutLexeme(consumer, 0, consumer.mark());
    fail(SSError::InvalidToken, lexeme->line(), lexeme->column(), lexeme->data());
    return nullptr;
}

SSLexLexeme* SSLex::ignoredToken(SSLexConsumer& consumer, uint32_t, const SSLexMark& mark)
{
    consumer.startLexemeAt(mark);
    return nullptr;
}

SSLexLexeme* SSLex::acceptedToken(SSLexConsumer& consumer, uint32_t token, const SSLexMark& mark)
{
    if (!spare_)
        return cutLexeme(consumer, token, mark);
    SSRef<SSLexLexeme> lexeme = std::move(spare_);
    lexeme->recut(consumer, token, mark);
    consumer.startLexemeAt(mark);
    return lexeme.disown();
}

void SSLex::lookupKeyword(SSLexLexeme& lexeme, uint32_t keywordTable, ConsumerType type)
{
    table_->lookupKeyword(keywordTable, lexeme, type, *this);
}

const char* SSLex::tokenName(uint32_t) const
{
    return "SSLexTokenNotFound";
}

// ---- Expression lists

bool SSLex::changeLists(const SSLexAcceptRecord& record)
{
    if (!record.has(AcceptFlag::Push))
        return !record.has(AcceptFlag::Pop) || popExpressionList();
    const SSLexDfa* list = expressionList(record.list);
    return record.has(AcceptFlag::Pop) ? switchExpressionList(list) : pushExpressionList(list);
}

// Whether the bytes can go through the list's matrix is asked once, not for every lexeme.
void SSLex::enterList(const SSLexDfa* list)
{
    currentList_ = list;
    listIsIndexed_ = !table_->hasClasses() && !list->byteCells().empty();
    inPlace_ = consumer_ && scansInPlace();
}

bool SSLex::pushExpressionList(const SSLexDfa* list)
{
    if (!list)
        return false;
    lists_.push(list);
    enterList(list);
    return true;
}

bool SSLex::switchExpressionList(const SSLexDfa* list)
{
    if (list && lists_.pop())
        return pushExpressionList(list);
    adoptException(lists_);
    return false;
}

bool SSLex::popExpressionList()
{
    if (const auto* below = lists_.pop() ? lists_.top() : nullptr) {
        enterList(*below);
        return true;
    }
    adoptException(lists_);
    return false;
}

const SSLexDfa* SSLex::expressionList(uint32_t index)
{
    if (table_)
        return table_->expressionList(index, *this);
    fail(SSError::TableOrConsumerMissing);
    return nullptr;
}

bool SSLex::isExpressionList(uint32_t index)
{
    const SSLexDfa* list = expressionList(index);
    return list && list == currentList_;
}

uint32_t SSLex::getExpressionList()
{
    for (uint32_t index = 0; table_ && index < table_->expressionLists().size(); ++index) {
        if (isExpressionList(index))
            return index;
    }
    fail(SSError::UnknownExpressionList);
    return 0;
}
