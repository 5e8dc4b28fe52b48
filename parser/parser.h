// The table-driven LALR(1) parser. A grammar derives from it and overrides reduce(), which is
// called for every production and returns the element that stands for its left side.
//
// Elements and lexemes pass in and out as plain pointers. A new one has the count 0, and whoever
// receives it puts it in an SSRef; so a reduce() that may throw makes its element last.

#pragma once

#include "parser/lexeme_cache.h"
#include "parser/lexer.h"
#include "parser/lifo.h"
#include "parser/stack_element.h"
#include "parser/yacc_table.h"

#include <cassert>
#include <optional>

class SSYacc : public SSExceptionPresent {
public:
    // What parse() and the error handlers return.
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;

    struct ReduceEntry {
        uint32_t production;
        SSYaccStackElement* (*handler)(SSYacc& parser, uint32_t production, uint32_t popCount);
    };

    // A table from a file belongs to the parser. A lexer or table that is given must outlive its
    // use.
    explicit SSYacc(const char* tablePath = nullptr);
    SSYacc(SSLex& lexer, const char* tablePath);
    SSYacc(SSLex& lexer, const SSYaccTable& table);
    virtual ~SSYacc();

    void setLex(SSLex& lexer) { lexer_ = &lexer; }
    void setTable(const SSYaccTable& table) { table_ = &table; }

    // Handlers for the default reduce(), sorted by production. They are not copied.
    void setReduceTable(std::span<const ReduceEntry> entries) { reduceTable_ = entries; }

    // Gives parseResult() when the input is accepted, and kFailure when the parse stops before.
    int parse();

    // Makes ready for another parse. The lexer, result() and the look-ahead queue stay as they are.
    void reset();

    // Stops the parse after the current step.
    void abort() { abortFlag_ = true; }

    bool abortFlag() const { return abortFlag_; }
    bool errorFlag() const { return errorFlag_; }
    uint32_t shiftCount() const { return shiftCount_; } // since the last error
    uint32_t state() const { return state_; }
    SSLexLexeme* currentLexeme() const { return current_.get(); }

    // The element of the start symbol, once the input has been accepted.
    SSYaccStackElement* result() const { return result_.get(); }

    // ---- During a reduction. An index counts the right side's symbols from the left, from 0; a
    // wrong one raises InvalidProductionIndex and gives null.

    SSYaccStackElement* elementFromProduction(uint32_t index)
    {
        const auto elements = stack_.elements();
        const size_t depth = popCount_ - size_t{index};
        if (index < popCount_ && depth <= elements.size()) [[likely]]
            return (elements.end() - depth)->get();
        fail(SSError::InvalidProductionIndex, index);
        return nullptr;
    }

    // A new element with that symbol's lexeme.
    SSYaccStackElement* newElementFromProduction(uint32_t index);

    // A new lexeme with the texts of those symbols; null for fewer than two.
    SSLexLexeme* concatenateLexemes(std::span<const uint64_t> indexes);

    // A new element with the whole right side as its children.
    SSYaccStackElement* subtreeElement();

    // ---- For error handlers

    // The tokens that have an action in a state. Raises InvalidState.
    SSVector<uint32_t> validTokens(uint32_t state);

    // Raises InvalidState for an element in a state that the table does not have.
    bool pushElement(SSRef<SSYaccStackElement> element);
    // The state becomes that of the new top, and an emptied stack raises NoTop: a reduction must
    // go on from a state. More than the stack holds raises PopEmpty, and nothing is popped.
    bool popElements(uint32_t count);
    // The same for a handler, which may pop every element to build the stack anew. The state then
    // stays as it was.
    bool popElementsForHandler(uint32_t count);
    SSYaccStackElement* stackElement(uint32_t depth); // 0 is the top

    // The two recoveries are virtual for a parser that reads its input in pieces: one that runs
    // out of it must pause the parse, however it was called.

    // Skips lexemes up to one that some state on the stack can resume with, and pops down to that
    // state; where it takes the error token, an element with the lexeme "%error" is pushed.
    virtual int errorTokenRecovery();

    // Skips lexemes up to one of `tokens` that some state on the stack has an action for, and pops
    // down to that state. Raises PanicFailed at the end of the input.
    virtual int panicRecovery(std::span<const uint32_t> tokens);

protected:
    // ---- Reuse of elements, for a grammar whose elements are all of the kind that its
    // newStackElement() makes. Once it calls reuseElements(), an element that a reduction pops and
    // nobody else holds is kept rather than freed, with state 0 and no lexeme or children; what
    // the grammar's kind adds stays as it was, for the grammar to clear when it takes the element
    // back from reusedElement() (null when none is kept). A shift then costs no allocation, and a
    // pop no virtual destruction. The lexeme that the element had goes back to the lexer, which
    // cuts the next lexeme into it.
    void reuseElements() { reusesElements_ = true; }
    SSYaccStackElement* reusedElement()
    {
        if (!spare_)
            return nullptr;
        SSYaccStackElement* element = std::exchange(spare_, spare_->next_);
        if (element->lexeme_)
            spareLexeme_ = std::move(element->lexeme_);
        return element;
    }

    // ---- A grammar whose steps leave the stack and the current lexeme alone, and whose reduce()
    // gives the element of the leftmost symbol for every production that has symbols, says so
    // with `static constexpr bool kStepsInPlace = true;`. Its parse loop then takes that element
    // where it stands without looking for it there, and hands the current lexeme on to the
    // element that is shifted rather than sharing it. Builds with assertions end the process
    // where a reduction gives another element.
    template <typename Grammar>
    static constexpr bool kStepsInPlace = requires
    {
        requires Grammar::kStepsInPlace;
    };

    // ---- What a grammar overrides. A null element, or an int other than 0, stops the parse.

    virtual int parseResult() { return errorFlag_; }
    virtual SSLexLexeme* nextLexeme(); // null at the end of the input
    virtual SSYaccStackElement* newStackElement();
    virtual SSYaccStackElement* shiftElement(SSLexLexeme& lexeme);

    // May return one of the right side's own elements.
    virtual SSYaccStackElement* reduce(uint32_t production, uint32_t popCount);

    // Told of each lexeme that comes out of the look-ahead queue.
    virtual int lexemeRead(SSLexLexeme& lexeme);

    virtual void errorActionStarted() {}

    // Sees the stack as the error found it; the stack is emptied if the parse stops. To go on, it
    // must leave another action, as the two recoveries do. The default is errorTokenRecovery().
    virtual int syntaxError(uint32_t state, SSLexLexeme& lexeme);

    // A look-ahead DFA found no way; `lookahead` is the last lexeme that one has read, if any. The
    // default is syntaxError().
    virtual int errorHook(uint32_t state, SSLexLexeme& lexeme, SSLexLexeme* lookahead);

    // ---- The steps of parse(), for a subclass that pauses between them. False is a failure.

    enum class Action { Shift, Error, Reduce, Accept, Lookahead };
    enum class LookaheadStep { Failed, Undecided, Decided };

    // parse(), calling the steps that a grammar overrides on `grammar`, which is this parser:
    // where they are final, the calls need no virtual table and can be taken in.
    template <typename Grammar>
    int parseWith(Grammar& grammar);

    bool checkTable();
    Action action() const { return action_; }
    uint32_t production() const { return production_; }
    uint32_t popCount() const { return popCount_; }
    SSYaccLexemeCache& cache() { return cache_; }
    bool atEnd() const { return atEnd_; }

    // Stands in the end-of-input lexeme for null.
    SSRef<SSLexLexeme> orEndLexeme(SSLexLexeme* lexeme);
    void setCurrentLexeme(SSRef<SSLexLexeme> lexeme) { current_ = std::move(lexeme); }
    bool advance();
    Action lookUpAction(); // also kept, for action()

    bool pushShifted(SSRef<SSYaccStackElement> element);
    void countShift() { ++shiftCount_; }
    // Out of line, as is each rare step of the loop: parse() takes in all that it calls, and these
    // left its usual steps fewer registers.
    [[gnu::noinline]] bool pushReduced(SSRef<SSYaccStackElement> element);
    void accept();
    void flagError() { errorFlag_ = true; }
    void restartShiftCount() { shiftCount_ = 0; }

    bool beginLookahead();
    SSLexLexeme* queuedLookahead();                         // null when the lexer must be asked
    SSLexLexeme* queueLookahead(SSRef<SSLexLexeme> lexeme); // the lexer's answer
    LookaheadStep stepLookahead(SSLexLexeme& lexeme);       // Decided leaves the action
    SSLexLexeme* lookaheadLexeme() const { return lookaheadLexeme_.get(); }

private:
    static constexpr uint32_t kStackStep = 64;

    void planReduction(uint32_t production);
    template <typename Grammar>
    bool advanceWith(Grammar& grammar);
    template <typename Grammar>
    std::optional<Action> shiftWith(Grammar& grammar);
    template <typename Grammar>
    bool shiftHandingOnLexeme(Grammar& grammar);
    std::optional<Action> nextAction(bool going) const;
    [[gnu::noinline]] bool handleError();
    [[gnu::noinline]] bool resolveLookahead();
    template <typename Grammar>
    std::optional<Action> takeReduced(SSYaccStackElement* element);
    void popTop();
    [[gnu::noinline]] static void release(SSYaccStackElement* element);
    template <typename Grammar>
    bool standsInItsSlot(const SSYaccStackElement* element) const;
    std::optional<Action> reduceInPlace(SSYaccStackElement& element);
    bool followStackTop();
    bool stackFailed();

    bool discardTop();
    bool mustSkipLexeme() const;
    std::optional<size_t> depthWithAction();
    bool resumeInCurrentState();
    bool resumeWithErrorToken(uint32_t errorState);

    SSLex* lexer_ = nullptr;
    const SSYaccTable* table_ = nullptr;
    std::unique_ptr<SSYaccTable> ownTable_;
    std::span<const ReduceEntry> reduceTable_;

    SSLifo<SSRef<SSYaccStackElement>> stack_{kStackStep, kStackStep};
    SSYaccStackElement* spare_ = nullptr; // the elements kept for reuse, chained
    bool reusesElements_ = false;
    // The lexeme of the element last reused, for the lexer at the next read: the grammar may take
    // an element before it has set the lexer, or after that lexer has gone.
    SSRef<SSLexLexeme> spareLexeme_;
    SSRef<SSLexLexeme> current_;
    uint32_t state_ = 0; // once a shift is the action, already its target
    Action action_ = Action::Error;
    uint32_t production_ = 0;
    uint32_t popCount_ = 0;
    uint32_t leftSide_ = 0;
    uint32_t shiftCount_ = 0;
    bool errorFlag_ = false;
    bool abortFlag_ = false;
    bool atEnd_ = false; // the end-of-input lexeme has been supplied

    const SSLexDfa* lookaheadDfa_ = nullptr;
    uint32_t lookaheadState_ = 0;
    size_t cacheIndex_ = 0;
    SSYaccLexemeCache cache_;
    SSRef<SSLexLexeme> lookaheadLexeme_;

    SSRef<SSLexLexeme> endLexeme_;
    SSRef<SSLexLexeme> resumedAt_; // by the last recovery
    SSRef<SSYaccStackElement> result_;
};

#include "parser/parse_loop.h"
