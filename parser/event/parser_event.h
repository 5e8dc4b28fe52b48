// A parser that returns to its caller at every event that the caller wants, and goes on from there
// at the next call. An event is returned before it is carried out.

#pragma once

#include "parser/event/lexer_event.h"
#include "parser/parser.h"

#include <functional>

class SSYaccEvent : public SSYacc {
public:
    // Each is also its bit in the mask of wanted events.
    enum Event : uint32_t {
        Start = 0,
        Lexeme = 1,
        MoreInput = 2,
        InvalidLexeme = 16, // the lexer holds it; the parser reads past it
        Error = 0x80,       // if wanted, it stays until the caller has recovered
        Shift = 0x100,      // if wanted, the caller supplies the element
        Reduce = 0x200,     // likewise
        Accepted = 0x400,
        PermanentError = 0x800,    // if not wanted, it is raised
        LookaheadFailure = 0x1000, // like Error
        QueuedLexeme = 0x2000,
        Lookahead = 0x4000,
    };

    // Both must outlive the parser.
    SSYaccEvent(SSLexEvent& lexer, const SSYaccTable& table) : SSYacc(lexer, table), lexer_(&lexer)
    {
    }
    SSYaccEvent(SSLexEvent& lexer, const char* tablePath) : SSYacc(lexer, tablePath), lexer_(&lexer)
    {
    }

    void setLex(SSLexEvent& lexer) { lexer_ = &lexer; }
    void setWanted(uint32_t events) { wanted_ = events; }

    // Runs to the next wanted event, or to Accepted or PermanentError, after which another call
    // raises an error. Gives PermanentError once the parser is aborted.
    Event parse();
    Event event() const { return event_; }
    void reset();

    // For a wanted Shift or Reduce.
    void setElement(SSRef<SSYaccStackElement> element) { element_ = std::move(element); }
    using SSYacc::popCount;
    using SSYacc::production;

    // The error-token recovery, which also sets the next event. It may pause for more input.
    int syntaxError(uint32_t state, SSLexLexeme& lexeme) override;

    // Each sets the next event in the same way, also when a caller that wanted Error runs it. A
    // recovery that pauses has not failed: the next call goes on with it.
    int errorTokenRecovery() override;
    int panicRecovery(std::span<const uint32_t> tokens) override;

    // The same for the current lexeme, but true means success, and an exception is a failure.
    bool syntaxError() noexcept;

protected:
    // Raises ReduceMissing.
    SSYaccStackElement* reduce(uint32_t production, uint32_t popCount) override;

private:
    // Only a recovery pulls lexemes.
    SSLexLexeme* nextLexeme() override;

    Event process();
    Event read();
    Event readLookahead();
    std::optional<Event> askLexer();
    Event lookUp();
    Event actionEvent();
    Event errorEvent(Event event);
    Event shift();
    Event startLookahead();
    Event continueLookahead();
    Event handleError();
    Event recoverWith(std::function<int()> handler);
    int recoverAndGoOn(std::function<int()> recovery);
    SSRef<SSYaccStackElement> suppliedElement() { return std::move(element_); }

    SSLexEvent* lexer_;
    uint32_t wanted_ = MoreInput;
    Event event_ = Start;
    bool inLookahead_ = false;
    SSLexLexeme* nextLookahead_ = nullptr; // held by the queue
    SSRef<SSYaccStackElement> element_;
    std::function<int()> pausedRecovery_;
};
