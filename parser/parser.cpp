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

// ---- The parse loop

[[gnu::flatten]] int SSYacc::parse()
{
    if (!checkTable() || !advance())
        return kFailure;
    lookUpAction();
    for (bool going = true; going && !abortFlag_;) {
        // Reductions and shifts are nearly every step: two tests find them sooner than the jump
        // table of a switch over all five.
        if (action_ == Action::Reduce) {
            going = takeReduced(reduce(production_, popCount_));
            continue;
        }
        if (action_ == Action::Shift) {
            going = shift();
            continue;
        }
        switch (action_) {
        case Action::Error: going = handleError(); break;
        case Action::Lookahead: going = resolveLookahead(); break;
        case Action::Accept: accept(); return parseResult();
        default: going = fail(SSError::InvalidAction);
        }
    }
    return kFailure;
}

bool SSYacc::checkTable()
{
    return (table_ && table_->stateCount() > 0) || fail(SSError::TableMissing);
}

bool SSYacc::advance()
{
    if (!cache_.empty()) [[unlikely]] {
        current_ = cache_.take();
        return lexemeRead(*current_) == kSuccess;
    }
    if (atEnd_)
        return fail(SSError::ReadPastEnd);
    SSLexLexeme* lexeme = nextLexeme();
    if (!lexeme && pendingException())
        return false;
    current_ = orEndLexeme(lexeme);
    return true;
}

SSRef<SSLexLexeme> SSYacc::orEndLexeme(SSLexLexeme* lexeme)
{
    if (lexeme)
        return lexeme;
    atEnd_ = true;
    return endLexeme_;
}

void SSYacc::lookUpAction()
{
    const uint32_t word = table_->action(state_, current_->tokenForParser());
    const uint32_t operand = word & SSYaccAction::kOperand;
    if (word & SSYaccAction::kShift) {
        action_ = Action::Shift;
        state_ = operand;
    } else if (word & SSYaccAction::kReduce) {
        planReduction(operand);
    } else if (word & SSYaccAction::kAccept) {
        action_ = Action::Accept;
    } else if (word & SSYaccAction::kLookahead) {
        action_ = Action::Lookahead;
        lookaheadDfa_ = &table_->lookahead(operand);
    } else {
        action_ = Action::Error;
    }
}

void SSYacc::planReduction(uint32_t production)
{
    action_ = Action::Reduce;
    production_ = production;
    popCount_ = table_->production(production).popCount;
    leftSide_ = table_->production(production).leftSide;
}

bool SSYacc::shift()
{
    if (!pushShifted(shiftElement(*current_)) || !advance())
        return false;
    lookUpAction();
    countShift();
    return true;
}

bool SSYacc::pushShifted(SSRef<SSYaccStackElement> element)
{
    if (!element)
        return false;
    element->setLexeme(current_);
    element->setState(state_);
    return stack_.push(std::move(element));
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

// Most reductions let the leftmost symbol stand for the left side, and it already lies where the
// left side goes. Leaving it there spares a retain, a pop and a push for each of them; the stack
// holds it, so it needs no reference while it is looked at.
bool SSYacc::takeReduced(SSYaccStackElement* element)
{
    if (element && current_ && standsInItsSlot(*element))
        return reduceInPlace(*element);
    return pushReduced(element);
}

bool SSYacc::standsInItsSlot(const SSYaccStackElement& element) const
{
    const auto elements = stack_.elements();
    return popCount_ > 0 && popCount_ < elements.size() &&
           (elements.end() - popCount_)->get() == &element;
}

bool SSYacc::reduceInPlace(SSYaccStackElement& element)
{
    for (uint32_t count = popCount_ - 1; count > 0; --count)
        popTop();
    // The leftmost symbol is now on top, and the goto starts from the element under it. The parse
    // has a table, so that element's state is checked against the table alone.
    const uint32_t below = (stack_.elements().end() - 2)->get()->state();
    if (below >= table_->stateCount())
        return fail(SSError::InvalidState, below);
    const uint32_t target = table_->gotoState(below, leftSide_);
    if (target == SSYaccTable::kNoGoto) {
        state_ = below;
        stack_.pop();
        return fail(SSError::InvalidGoto, leftSide_);
    }
    state_ = target;
    element.setState(target);
    lookUpAction();
    return true;
}

// The stack holds more than the right side of the reduction, so its top is there to take.
void SSYacc::popTop()
{
    SSYaccStackElement* top = stack_.takeTop().disown();
    if (reusesElements_ && top->refCount() == 0 && top->childCount() == 0 &&
        !top->pendingException()) {
        top->setLexeme(nullptr);
        top->setState(0);
        top->next_ = std::exchange(spare_, top);
    } else {
        release(top);
    }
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
    for (; count > 0; --count) {
        if (!stack_.pop())
            return stackFailed();
    }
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

SSLexLexeme* SSYacc::nextLexeme()
{
    if (!lexer_) {
        fail(SSError::LexerMissing);
        return nullptr;
    }
    SSLexLexeme* lexeme = lexer_->nextLexeme();
    if (!lexeme)
        adoptException(*lexer_);
    return lexeme;
}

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
