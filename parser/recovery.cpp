// The two ways for a parser to go on after a syntax error. Both skip lexemes until one fits, then
// pop the stack down to a state that can use it. They differ in who names the lexemes that fit:
// the table, or the caller.

#include "parser/parser.h"

#include "parser/set_array.h"

namespace {

// AllTokensResume admits each action, MarkedTokensResume only those with kResumes. The error
// state's tokens join them because resumeWithErrorToken() looks the lexeme up there.
void addResumeTokens(SSSetArray<uint32_t>& tokens, const SSYaccTable& table, uint32_t index)
{
    const SSYaccState& state = table.state(index);
    for (const SSYaccEntry& action : state.actions) {
        const bool marked = action.word & SSYaccAction::kResumes;
        if (state.has(StateFlag::AllTokensResume) ||
            (marked && state.has(StateFlag::MarkedTokensResume)))
            tokens.add(action.symbol);
    }
    if (state.has(StateFlag::HasErrorState)) {
        for (const SSYaccEntry& action : table.state(state.errorState).actions)
            tokens.add(action.symbol);
    }
}

int outcome(bool recovered)
{
    return recovered ? SSYacc::kSuccess : SSYacc::kFailure;
}

} // namespace

SSVector<uint32_t> SSYacc::validTokens(uint32_t state)
{
    SSVector<uint32_t> tokens;
    if (checkTable() && (state < table_->stateCount() || fail(SSError::InvalidState, state))) {
        for (const SSYaccEntry& action : table_->state(state).actions)
            tokens.push_back(action.symbol);
    }
    return tokens;
}

int SSYacc::errorTokenRecovery()
{
    if (!checkTable())
        return kFailure;
    SSSetArray<uint32_t> resumeTokens;
    for (const auto& element : stack_.elements()) {
        // setState() takes any number, and the table's state() indexes its offsets unchecked.
        if (element->state() < table_->stateCount())
            addResumeTokens(resumeTokens, *table_, element->state());
    }
    // With an empty set the loop below would read the whole input in vain.
    if (resumeTokens.count() == 0)
        return outcome(fail(SSError::NoResumeToken));

    while (mustSkipLexeme() || !resumeTokens.contains(current_->tokenForParser())) {
        // An error that advance() has left pending is kept; RecoveryHitEnd is raised only without
        // one.
        if (!advance())
            return outcome(!pendingException() && fail(SSError::RecoveryHitEnd));
    }
    resumedAt_ = current_;
    if (!followStackTop())
        return kFailure;
    // The set was gathered from the whole stack, so the state that can resume may lie below the
    // top. Each failed try costs one element.
    while (!resumeInCurrentState()) {
        if (!discardTop())
            return kFailure;
    }
    return kSuccess;
}

int SSYacc::panicRecovery(std::span<const uint32_t> tokens)
{
    if (!checkTable())
        return kFailure;
    for (;;) {
        const bool synchronises =
            !mustSkipLexeme() && std::ranges::count(tokens, current_->tokenForParser()) > 0;
        if (const auto depth = synchronises ? depthWithAction() : std::nullopt) {
            resumedAt_ = current_;
            // With a depth of 2 the elements at depths 0 and 1 go, and the one with the action
            // becomes the top.
            for (size_t popped = 0; popped < *depth; ++popped)
                discardTop();
            followStackTop();
            lookUpAction();
            return kSuccess;
        }
        // Tested after the match, so that the end of the input can itself be one of `tokens`.
        if (current_.get() == endLexeme_.get())
            return outcome(fail(SSError::PanicFailed));
        if (!advance())
            return kFailure;
    }
}

// Resuming twice with the same lexeme would fail the same way for ever.
bool SSYacc::mustSkipLexeme() const
{
    return !current_ || current_.get() == resumedAt_.get();
}

// The depth of the topmost element whose state has an action for the current lexeme.
std::optional<size_t> SSYacc::depthWithAction()
{
    // This leaves 0x78000000, the four kinds. A word such as 0x80000005, marked but of no kind, is
    // a syntax error and must not count.
    constexpr uint32_t kAnyKind = ~(SSYaccAction::kResumes | SSYaccAction::kOperand);
    for (size_t depth = 0; depth < stack_.count(); ++depth) {
        const uint32_t state = (*stack_.elementAt(depth))->state();
        if (state < table_->stateCount() &&
            table_->action(state, current_->tokenForParser()) & kAnyKind)
            return depth;
    }
    return std::nullopt;
}

bool SSYacc::resumeInCurrentState()
{
    const SSYaccState& state = table_->state(state_);
    if (state.has(StateFlag::HasErrorState) && resumeWithErrorToken(state.errorState))
        return true;
    // A state with neither flag is given up even if it has an action for the lexeme.
    if (!state.has(StateFlag::AllTokensResume) && !state.has(StateFlag::MarkedTokensResume))
        return false;
    lookUpAction();
    return action_ != Action::Error;
}

bool SSYacc::resumeWithErrorToken(uint32_t errorState)
{
    // lookUpAction() works on state_, so the error state is entered on trial and left again if it
    // has no action for the current lexeme.
    const uint32_t previous = std::exchange(state_, errorState);
    lookUpAction();
    SSRef<SSYaccStackElement> element = action_ == Action::Error ? nullptr : newStackElement();
    if (!element) {
        state_ = previous;
        return false;
    }
    element->setLexeme(new SSLexLexeme("%error", kErrorToken));
    // Not state_: when the action is a shift, the lookup has already moved that on to the shift's
    // target.
    element->setState(errorState);
    return stack_.push(std::move(element));
}

// popped() comes first, as popElements() may drop the last reference.
bool SSYacc::discardTop()
{
    (*stack_.top())->popped();
    return popElements(1);
}
