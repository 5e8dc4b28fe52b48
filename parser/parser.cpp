#include "parser/parser.h"

namespace {

constexpr uint32_t kNowhere = 0xFFFFFFFF; // the line and column of the end of the input

} // namespace

SSYacc::SSYacc(const char* tablePath)
    : endLexeme_(new SSLexLexeme("eof", kEndToken, kNowhere, kNowhere))
{
    stack_.push(SSYacc::newStackElement());
    if (!tablePath)
        return;
    ownTable_ = std::make_unique<SSYaccTable>(tablePath);
    if (!adoptException(*ownTable_))
        setTable(*ownTable_);
}

SSYacc::SSYacc(SSLex& lexer, const char* tablePath) : SSYacc(tablePath)
{
    setLex(lexer);
}

SSYacc::SSYacc(SSLex& lexer, const SSYaccTable& table) : SSYacc(lexer, nullptr)
{
    setTable(table);
}

SSYacc::~SSYacc()
{
    while (SSYaccStackElement* element = reusedElement())
        element->destroy();
}

void SSYacc::reset()
{
    takeException();
    state_ = shiftCount_ = 0;
    errorFlag_ = abortFlag_ = atEnd_ = false;
    action_ = Action::Error;
    current_ = resumedAt_ = nullptr;
    stack_.clear();
    if (SSYaccStackElement* bottom = newStackElement())
        stack_.push(bottom);
}

// ---- The parse loop (the rest is in parser/parse_loop.h)

// Flattened, so that the loop's own steps, the read, the shift and the taking of a reduced
// element, are taken into it rather than called for every token; a grammar's overrides stay
// virtual calls.
[[gnu::flatten]] int SSYacc::parse()
{
    return parseWith(*this);
}

bool SSYacc::advance()
{
    return advanceWith(*this);
}

bool SSYacc::pushReduced(SSRef<SSYaccStackElement> element)
{
    // There is no current lexeme after a handler has reset the parser.
    if (!element || !current_ || !popElements(popCount_))
        return false;
    const uint32_t target = table_->gotoState(state_, leftSide_);
    if (target == SSYaccTable::kNoGoto)
        return fail(SSError::InvalidGoto, leftSide_);
    state_ = target;
    element->setState(target);
    stack_.push(std::move(element));
    lookUpAction();
    return true;
}

// Out of line: inlined, the destruction of an element of unknown kind made the loop of pops look up
// the cell pool before every pop.
void SSYacc::release(SSYaccStackElement* element)
{
    if (element->refCount() == 0)
        element->destroy();
}

void SSYacc::accept()
{
    result_ = stack_.count() > 0 ? *stack_.top() : nullptr;
}

bool SSYacc::handleError()
{
    flagError();
    errorActionStarted();
    const SSRef<SSLexLexeme> culprit = current_; // stays alive while the handler reads on
    if (culprit && syntaxError(state_, *culprit) == kSuccess) {
        restartShiftCount();
        return true;
    }
    for (; stack_.count() > 0; stack_.pop())
        (*stack_.top())->popped();
    return false;
}

// ---- Look-ahead: a DFA reads on, into the queue, until it can choose between shift and reduce

bool SSYacc::resolveLookahead()
{
    LookaheadStep step = beginLookahead() ? LookaheadStep::Undecided : LookaheadStep::Failed;
    while (step == LookaheadStep::Undecided) {
        SSLexLexeme* lexeme = queuedLookahead();
        if (!lexeme && !atEnd_) {
            lexeme = nextLexeme();
            if (!lexeme && pendingException())
                return false;
            lexeme = queueLookahead(orEndLexeme(lexeme));
        }
        step = lexeme ? stepLookahead(*lexeme) : LookaheadStep::Failed;
    }
    if (step == LookaheadStep::Decided)
        return true;

    flagError();
    const SSRef<SSLexLexeme> culprit = current_;
    if (errorHook(state_, *culprit, lookaheadLexeme()) != kSuccess)
        return false;
    restartShiftCount();
    return true;
}

bool SSYacc::beginLookahead()
{
    cacheIndex_ = lookaheadState_ = 0;
    return lookaheadDfa_->next(lookaheadState_, current_->tokenForParser());
}

SSLexLexeme* SSYacc::queuedLookahead()
{
    return cacheIndex_ < cache_.queued() ? cache_.get(cacheIndex_++) : nullptr;
}

SSLexLexeme* SSYacc::queueLookahead(SSRef<SSLexLexeme> lexeme)
{
    cache_.add(std::move(lexeme));
    return queuedLookahead();
}

SSYacc::LookaheadStep SSYacc::stepLookahead(SSLexLexeme& lexeme)
{
    lookaheadLexeme_ = &lexeme;
    if (!lookaheadDfa_->next(lookaheadState_, lexeme.tokenForParser()))
        return LookaheadStep::Failed;
    const SSLexAcceptRecord& record = lookaheadDfa_->acceptRecord(lookaheadState_);
    if (!record.has(AcceptFlag::Accepting))
        return LookaheadStep::Undecided;
    if (record.has(AcceptFlag::Reduce)) {
        planReduction(record.token);
    } else {
        action_ = Action::Shift;
        state_ = record.token;
    }
    return LookaheadStep::Decided;
}

// ---- The stack

bool SSYacc::pushElement(SSRef<SSYaccStackElement> element)
{
    if (!element || !checkTable())
        return false;
    if (element->state() >= table_->stateCount())
        return fail(SSError::InvalidState, element->state());
    return stack_.push(std::move(element));
}

bool SSYacc::popElements(uint32_t count)
{
    // Counted before the first pop, so that a pop of too many leaves the stack as it was.
    if (count > stack_.count())
        return fail(SSError::PopEmpty);
    for (; count > 0; --count)
        stack_.pop();
    return followStackTop();
}

bool SSYacc::popElementsForHandler(uint32_t count)
{
    if (count != stack_.count())
        return popElements(count);
    for (; count > 0; --count)
        stack_.pop();
    return true;
}

// Anyone can set an element's state, so it is checked before it indexes the table.
bool SSYacc::followStackTop()
{
    const auto* top = stack_.top();
    if (!top)
        return stackFailed();
    const uint32_t state = (*top)->state();
    if (table_ && state >= table_->stateCount())
        return fail(SSError::InvalidState, state);
    state_ = state;
    return true;
}

bool SSYacc::stackFailed()
{
    adoptException(stack_);
    return false;
}

SSYaccStackElement* SSYacc::stackElement(uint32_t depth)
{
    const auto* element = stack_.elementAt(depth);
    adoptException(stack_);
    return element ? element->get() : nullptr;
}

// ---- Help for reductions

SSYaccStackElement* SSYacc::newElementFromProduction(uint32_t index)
{
    const SSYaccStackElement* source = elementFromProduction(index);
    SSYaccStackElement* element = source ? newStackElement() : nullptr;
    if (element)
        element->setLexeme(source->lexeme());
    return element;
}

SSLexLexeme* SSYacc::concatenateLexemes(std::span<const uint64_t> indexes)
{
    if (indexes.size() < 2)
        return nullptr;
    SSRef<SSLexLexeme> joined = new SSLexLexeme("", 0);
    for (const uint64_t index : indexes) {
        const auto* element = elementFromProduction(std::min<uint64_t>(index, UINT32_MAX));
        if (!element)
            return nullptr;
        if (element->lexeme())
            joined->append(*element->lexeme());
    }
    return joined.disown();
}

SSYaccStackElement* SSYacc::subtreeElement()
{
    if (popCount_ > 0 && !elementFromProduction(0))
        return nullptr;
    SSRef<SSYaccStackElement> parent = newStackElement();
    if (parent)
        parent->setChildren(stack_.elements().last(popCount_));
    return parent.disown();
}

// ---- The defaults of what a grammar overrides

SSYaccStackElement* SSYacc::newStackElement()
{
    return new SSYaccStackElement;
}

SSYaccStackElement* SSYacc::shiftElement(SSLexLexeme&)
{
    return newStackElement();
}

SSYaccStackElement* SSYacc::reduce(uint32_t production, uint32_t popCount)
{
    const auto entry =
        std::ranges::lower_bound(reduceTable_, production, {}, &ReduceEntry::production);
    if (entry != reduceTable_.end() && entry->production == production)
        return entry->handler(*this, production, popCount);
    return newStackElement();
}

int SSYacc::lexemeRead(SSLexLexeme&)
{
    return kSuccess;
}

int SSYacc::syntaxError(uint32_t, SSLexLexeme&)
{
    return errorTokenRecovery();
}

int SSYacc::errorHook(uint32_t state, SSLexLexeme& lexeme, SSLexLexeme*)
{
    return syntaxError(state, lexeme);
}
