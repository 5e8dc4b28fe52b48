/*
 * Runs the parser as a state machine whose state is the next event to carry out. parse() calls
 * process() until a wanted or final event comes up; process() carries out event_ and returns its
 * successor. Reading leads to a table lookup, actionEvent() turns the action found into an event,
 * and a shift leads back to reading. Look-ahead runs the same reading events with inLookahead_
 * set. Recoveries go through recoverWith(), which keeps one that ran out of input so that a later
 * call can start it again.
 */
#include "parser/event/parser_event.h"

#include "lib_base/text/format.h"

#include <vector>

namespace {

// Unwinds a recovery that has run out of input. While it skips lexemes a recovery changes nothing
// else, so it can simply be started again.
struct InputPaused : SSException {
    InputPaused()
        : SSException(
              formatText(messageFormat(SSError::InvalidLexerStatus), long{SSLexEvent::MoreInput}),
              static_cast<int32_t>(SSError::InvalidLexerStatus))
    {
    }
};

} // namespace

SSYaccEvent::Event SSYaccEvent::parse()
{
    if (!checkTable())
        return PermanentError;
    if (event_ == Accepted || event_ == PermanentError) {
        fail(event_ == Accepted ? SSError::AlreadyAccepted : SSError::PermanentError);
        return event_;
    }
    while (!abortFlag()) {
        event_ = process();
        if (event_ & (wanted_ | Accepted | PermanentError))
            break;
    }
    if (abortFlag())
        return PermanentError;
    if (event_ == PermanentError) {
        // An element that the caller supplied but no push has taken is let go.
        element_ = nullptr;
        if (!(wanted_ & PermanentError) && !pendingException())
            fail(SSError::PermanentError);
    }
    return event_;
}

void SSYaccEvent::reset()
{
    event_ = Start;
    inLookahead_ = false;
    element_ = nullptr;
    pausedRecovery_ = nullptr;
    SSYacc::reset();
}

// Carries out the event and gives the next one.
SSYaccEvent::Event SSYaccEvent::process()
{
    switch (event_) {
    case Start:
    case MoreInput:
    case InvalidLexeme:
        // A paused recovery comes before normal reading, since the appended input is meant for it.
        // It runs again from its beginning.
        if (pausedRecovery_)
            return recoverWith(pausedRecovery_);
        return inLookahead_ ? readLookahead() : read();
    case Lexeme: return inLookahead_ ? continueLookahead() : lookUp();
    case QueuedLexeme:
        // A caller that wants QueuedLexeme has been handed the event already, so lexemeRead() is
        // called only when it is not wanted.
        if (wanted_ & QueuedLexeme || lexemeRead(*currentLexeme()) == kSuccess)
            return lookUp();
        return PermanentError;
    case Shift: return shift();
    case Reduce:
        if (pushReduced(wanted_ & Reduce ? suppliedElement() : reduce(production(), popCount())))
            return actionEvent();
        return PermanentError;
    case Lookahead: return startLookahead();
    case Error:
    case LookaheadFailure: return handleError();
    default: fail(SSError::InvalidEvent); return PermanentError;
    }
}

// ---- Reading

SSYaccEvent::Event SSYaccEvent::read()
{
    // When shift() calls this, event_ is still Shift, and after a throw the next parse() would
    // push the same lexeme again.
    event_ = Start; // where to go on if the lexer throws
    // Queued lexemes come first, and even before the end check, so those that a look-ahead has
    // read are parsed before the lexer is asked for more.
    if (!cache().empty()) {
        setCurrentLexeme(cache().take());
        return QueuedLexeme;
    }
    if (atEnd()) {
        fail(SSError::ReadPastEnd);
        return PermanentError;
    }
    if (const auto instead = askLexer())
        return *instead;
    setCurrentLexeme(orEndLexeme(lexer_->lexeme()));
    // The end lexeme gives no Lexeme event; its action is looked up at once.
    return atEnd() ? lookUp() : Lexeme;
}

SSYaccEvent::Event SSYaccEvent::readLookahead()
{
    // inLookahead_ stays set, so a Start after a throw comes back here and not to read().
    event_ = Start;
    nextLookahead_ = queuedLookahead();
    if (nextLookahead_)
        return Lexeme;
    if (atEnd())
        return errorEvent(LookaheadFailure);
    if (const auto instead = askLexer())
        return *instead;
    nextLookahead_ = queueLookahead(orEndLexeme(lexer_->lexeme()));
    return Lexeme;
}

// Nothing when the lexer has a lexeme or is at its end; otherwise the event that comes instead.
std::optional<SSYaccEvent::Event> SSYaccEvent::askLexer()
{
    const SSLexEvent::Status status = lexer_->nextLexeme();
    if (adoptException(*lexer_))
        return PermanentError;
    switch (status) {
    case SSLexEvent::Lexeme:
    case SSLexEvent::End: return std::nullopt;
    case SSLexEvent::MoreInput: return MoreInput;
    case SSLexEvent::InvalidLexeme: return InvalidLexeme;
    default: fail(SSError::InvalidLexerStatus, status); return PermanentError;
    }
}

SSLexLexeme* SSYaccEvent::nextLexeme()
{
    SSLexEvent::Status status;
    do {
        status = lexer_->nextLexeme();
    } while (status == SSLexEvent::InvalidLexeme || status == SSLexEvent::Skipped);
    // A recovery expects a lexeme and has no way to pass on MoreInput, so the exception carries it
    // out to recoverWith().
    if (status == SSLexEvent::MoreInput)
        throw InputPaused();
    adoptException(*lexer_);
    return lexer_->lexeme();
}

// ---- Actions

SSYaccEvent::Event SSYaccEvent::lookUp()
{
    lookUpAction();
    return actionEvent();
}

SSYaccEvent::Event SSYaccEvent::actionEvent()
{
    // Any look-ahead is over once there is an action, so the next reading event goes to read().
    inLookahead_ = false;
    switch (action()) {
    case Action::Shift: return Shift;
    case Action::Reduce: return Reduce;
    case Action::Lookahead: return Lookahead;
    // Unlike a shift or reduction, acceptance is carried out before its event is returned.
    case Action::Accept: accept(); return Accepted;
    default: return errorEvent(Error);
    }
}

SSYaccEvent::Event SSYaccEvent::shift()
{
    // suppliedElement() moves the element out, so one setElement() serves one push.
    if (!pushShifted(wanted_ & Shift ? suppliedElement() : shiftElement(*currentLexeme())))
        return PermanentError;
    countShift();
    return read();
}

SSYaccStackElement* SSYaccEvent::reduce(uint32_t, uint32_t)
{
    fail(SSError::ReduceMissing);
    return nullptr;
}

SSYaccEvent::Event SSYaccEvent::startLookahead()
{
    inLookahead_ = true;
    return beginLookahead() ? readLookahead() : errorEvent(LookaheadFailure);
}

SSYaccEvent::Event SSYaccEvent::continueLookahead()
{
    switch (stepLookahead(*nextLookahead_)) {
    case LookaheadStep::Undecided: return readLookahead();
    case LookaheadStep::Decided: return actionEvent();
    default: return errorEvent(LookaheadFailure);
    }
}

// ---- Errors

// The flag is set at once, since a caller that wants the event may recover before the next call.
SSYaccEvent::Event SSYaccEvent::errorEvent(Event event)
{
    flagError();
    inLookahead_ = false;
    return event;
}

SSYaccEvent::Event SSYaccEvent::handleError()
{
    // event_ stays as it is, so a caller that calls parse() again without recovering gets the same
    // event again. A recovery run by the caller replaces it through recoverAndGoOn().
    if (wanted_ & event_) {
        restartShiftCount();
        return event_;
    }
    // The event is captured by value because event_ has become MoreInput by the time a paused
    // handler runs again. The reference held in `culprit` keeps the lexeme alive while the
    // recovery replaces the current one.
    return recoverWith([this, event = event_] {
        const SSRef<SSLexLexeme> culprit = currentLexeme();
        return event == Error ? syntaxError(state(), *culprit)
                              : errorHook(state(), *culprit, lookaheadLexeme());
    });
}

SSYaccEvent::Event SSYaccEvent::recoverWith(std::function<int()> handler)
{
    // Cleared first, so that a handler found here afterwards was stored by this run. The parameter
    // is a copy and survives the clearing, even when it came from this member.
    pausedRecovery_ = nullptr;
    try {
        if (handler() != kSuccess)
            return PermanentError;
    } catch (const InputPaused&) {
        pausedRecovery_ = std::move(handler);
    }
    restartShiftCount();
    // The handler may itself have called recoverAndGoOn(), whose inner recoverWith() catches the
    // pause and reports success. The stored recovery then still makes this outer call return
    // MoreInput.
    return pausedRecovery_ ? MoreInput : actionEvent();
}

int SSYaccEvent::syntaxError(uint32_t, SSLexLexeme&)
{
    return errorTokenRecovery();
}

int SSYaccEvent::errorTokenRecovery()
{
    // The base version is named explicitly, as an unqualified call would come back to this
    // override.
    return recoverAndGoOn([this] { return SSYacc::errorTokenRecovery(); });
}

// A paused recovery starts again after the caller's tokens may be gone, so it keeps a copy.
int SSYaccEvent::panicRecovery(std::span<const uint32_t> tokens)
{
    return recoverAndGoOn([this, kept = std::vector(tokens.begin(), tokens.end())] {
        return SSYacc::panicRecovery(kept);
    });
}

int SSYaccEvent::recoverAndGoOn(std::function<int()> recovery)
{
    event_ = PermanentError; // stays if the recovery throws
    event_ = recoverWith(std::move(recovery));
    return event_ == PermanentError ? kFailure : kSuccess;
}

bool SSYaccEvent::syntaxError() noexcept
{
    try {
        // The qualified name picks this class's recovery even if a derived class overrides the
        // hook.
        return currentLexeme() && SSYaccEvent::syntaxError(state(), *currentLexeme()) == kSuccess;
    } catch (SSException* thrown) {
        // In pointer mode the catcher owns the exception.
        delete thrown;
    } catch (...) {
    }
    return false;
}
