// The parse loop of SSYacc, which only parser.h includes. A grammar whose overrides are final can
// run it with itself: the loop then calls them directly and takes in those that it sees, which
// spares each step a virtual call and the registers saved around it. SSYacc::parse() runs the
// same loop with its virtual calls.

#pragma once

template <typename Grammar>
int SSYacc::parseWith(Grammar& grammar)
{
    if (!checkTable() || !advanceWith(grammar))
        return kFailure;
    // Each step gives the action that follows it, or nothing when the parse stops. Held here rather
    // than read back from the parser, the step that finds a reduction or a shift goes straight to
    // it.
    std::optional<Action> action = lookUpAction();
    while (action && !abortFlag_) {
        // Reductions and shifts are nearly every step: two tests find them sooner than the jump
        // table of a switch over all five.
        if (*action == Action::Reduce) {
            action = takeReduced<Grammar>(grammar.reduce(production_, popCount_));
            continue;
        }
        if (*action == Action::Shift) {
            action = shiftWith(grammar);
            continue;
        }
        switch (*action) {
        case Action::Error: action = nextAction(handleError()); break;
        case Action::Lookahead: action = nextAction(resolveLookahead()); break;
        case Action::Accept: accept(); return grammar.parseResult();
        default: action = nextAction(fail(SSError::InvalidAction));
        }
    }
    return kFailure;
}

inline std::optional<SSYacc::Action> SSYacc::nextAction(bool going) const
{
    return going ? std::optional(action_) : std::nullopt;
}

inline bool SSYacc::checkTable()
{
    return (table_ && table_->stateCount() > 0) || fail(SSError::TableMissing);
}

template <typename Grammar>
bool SSYacc::advanceWith(Grammar& grammar)
{
    if (!cache_.empty()) [[unlikely]] {
        current_ = cache_.take();
        return grammar.lexemeRead(*current_) == kSuccess;
    }
    if (atEnd_)
        return fail(SSError::ReadPastEnd);
    SSLexLexeme* lexeme = grammar.nextLexeme();
    if (!lexeme && pendingException())
        return false;
    current_ = orEndLexeme(lexeme);
    return true;
}

inline SSRef<SSLexLexeme> SSYacc::orEndLexeme(SSLexLexeme* lexeme)
{
    if (lexeme)
        return lexeme;
    atEnd_ = true;
    return endLexeme_;
}

inline SSYacc::Action SSYacc::lookUpAction()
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
    return action_;
}

inline void SSYacc::planReduction(uint32_t production)
{
    action_ = Action::Reduce;
    production_ = production;
    popCount_ = table_->production(production).popCount;
    leftSide_ = table_->production(production).leftSide;
}

template <typename Grammar>
std::optional<SSYacc::Action> SSYacc::shiftWith(Grammar& grammar)
{
    if constexpr (kStepsInPlace<Grammar>) {
        if (!shiftHandingOnLexeme(grammar))
            return std::nullopt;
    } else if (!pushShifted(grammar.shiftElement(*current_)) || !advanceWith(grammar)) {
        return std::nullopt;
    }
    const Action next = lookUpAction();
    countShift();
    return next;
}

// The lexeme read next takes the current one's place, so the shifted element takes the current
// one over rather than a reference of its own, which the read would give back. A read that fails
// leaves the shifted lexeme current, as sharing it would; the grammar's read does not touch the
// stack, so the element is still there to give it.
template <typename Grammar>
bool SSYacc::shiftHandingOnLexeme(Grammar& grammar)
{
    SSYaccStackElement* element = grammar.shiftElement(*current_);
    if (!element || !stack_.push(element))
        return false;
    element->setState(state_);
    element->setLexeme(std::move(current_));
    if (advanceWith(grammar))
        return true;
    if (!current_)
        current_ = element->lexeme();
    return false;
}

// Inline, as every shift takes it: out of line, the element went over in memory and the push was
// a call of its own.
inline bool SSYacc::pushShifted(SSRef<SSYaccStackElement> element)
{
    if (!element)
        return false;
    element->setLexeme(current_);
    element->setState(state_);
    return stack_.push(std::move(element));
}

// Most reductions let the leftmost symbol stand for the left side, and it already lies where the
// left side goes. Leaving it there spares a retain, a pop and a push for each of them; the stack
// holds it, so it needs no reference while it is looked at.
template <typename Grammar>
std::optional<SSYacc::Action> SSYacc::takeReduced(SSYaccStackElement* element)
{
    if (standsInItsSlot<Grammar>(element))
        return reduceInPlace(*element);
    return nextAction(pushReduced(element));
}

// The element must have a slot, and one under it for the goto. A grammar that always reduces in
// place is taken at its word: its element is not looked for in the slot, except in builds with
// assertions, where a reduce() that gives another is caught before the loop pops it.
template <typename Grammar>
bool SSYacc::standsInItsSlot(const SSYaccStackElement* element) const
{
    const auto elements = stack_.elements();
    if (popCount_ == 0 || popCount_ >= elements.size())
        return false;
    // No slot is empty, so a null element stands in none. There is no current lexeme after a
    // handler has reset the parser.
    const auto inSlot = [&] { return (elements.end() - popCount_)->get() == element && current_; };
    if constexpr (kStepsInPlace<Grammar>) {
        assert(inSlot() && "a grammar that steps in place reduces to its leftmost symbol");
        return true;
    }
    return inSlot();
}

inline std::optional<SSYacc::Action> SSYacc::reduceInPlace(SSYaccStackElement& element)
{
    for (uint32_t count = popCount_ - 1; count > 0; --count)
        popTop();
    // The leftmost symbol is now on top, and the goto starts from the element under it. The parse
    // has a table, so that element's state is checked against the table alone.
    const uint32_t below = (stack_.elements().end() - 2)->get()->state();
    if (below >= table_->stateCount()) {
        fail(SSError::InvalidState, below);
        return std::nullopt;
    }
    const uint32_t target = table_->gotoState(below, leftSide_);
    if (target == SSYaccTable::kNoGoto) {
        state_ = below;
        stack_.pop();
        fail(SSError::InvalidGoto, leftSide_);
        return std::nullopt;
    }
    state_ = target;
    element.setState(target);
    return lookUpAction();
}

// The stack holds more than the right side of the reduction, so its top is there to take.
inline void SSYacc::popTop()
{
    SSYaccStackElement* top = stack_.takeTop().disown();
    if (reusesElements_ && top->refCount() == 0 && top->childCount() == 0 &&
        !top->pendingException()) {
        top->setState(0);
        top->next_ = std::exchange(spare_, top);
    } else {
        release(top);
    }
}

// Inline, for a grammar that reads from the lexer as the default does and runs the loop itself.
inline SSLexLexeme* SSYacc::nextLexeme()
{
    if (!lexer_) {
        fail(SSError::LexerMissing);
        return nullptr;
    }
    if (spareLexeme_)
        lexer_->takeBack(std::move(spareLexeme_));
    SSLexLexeme* lexeme = lexer_->nextLexeme();
    if (!lexeme)
        adoptException(*lexer_);
    return lexeme;
}
