// The lexer cuts a consumer's input into lexemes. It runs the DFA of the current expression list
// to the longest match, and the accept record found there says what becomes of the text.
//
// Expression lists are the lexer's modes. They form a stack with list 0 at the bottom.

#pragma once

#include "parser/consumer.h"
#include "parser/lex_table.h"
#include "parser/lexeme.h"
#include "parser/lifo.h"

#include <typeinfo>

class SSLex : public SSExceptionPresent {
public:
    // Both must outlive the lexer.
    SSLex(SSLexConsumer& consumer, const SSLexTable& table);

    // Reads files. Without a table's path, setTable() must follow.
    explicit SSLex(const char* inputPath, const char* tablePath = nullptr);

    virtual ~SSLex() = default;

    void setTable(const SSLexTable& table);
    SSLexConsumer* consumer() const { return consumer_; }

    // The next lexeme, at count 0 for an SSRef to take. Null at the end of the input, and after an
    // error when throwing is off.
    SSLexLexeme* nextLexeme();
    uint32_t lexemeCount() const { return lexemeCount_; }

    // A lexeme that its holders are done with, for the next one that acceptedToken() cuts to take
    // its place: each cell from the pool costs a lookup of the thread's pool when it is taken and
    // another when it is given back. One that someone else holds, or of a subclass, is released.
    // The library's classes keep their type records to themselves, so the record's address tells
    // the kind, in fewer steps than comparing the records.
    void takeBack(SSRef<SSLexLexeme> lexeme)
    {
        if (spare_ || lexeme->refCount() != 1)
            return;
        const SSLexLexeme& held = *lexeme;
        if (&typeid(held) == &typeid(SSLexLexeme))
            spare_ = std::move(lexeme);
    }

    // Returns to list 0 and forgets a pending error. The consumer stays where it is.
    void reset();

    // The lists are the table's; null, which a failed lookup gives, is a failure.
    bool pushExpressionList(const SSLexDfa* list);
    bool switchExpressionList(const SSLexDfa* list);
    bool popExpressionList();

    const SSLexDfa* expressionList(uint32_t index);
    bool isExpressionList(uint32_t index);
    uint32_t getExpressionList();

    virtual const char* tokenName(uint32_t token) const;

protected:
    // The three fates of a scanned text. Each moves the consumer on, and returns a lexeme for the
    // caller of nextLexeme(), or null to scan on.

    // Raises InvalidToken.
    virtual SSLexLexeme* invalidToken(SSLexConsumer& consumer);
    // Skips the text.
    virtual SSLexLexeme* ignoredToken(SSLexConsumer& consumer, uint32_t token,
                                      const SSLexMark& mark);
    // Makes the text a lexeme.
    virtual SSLexLexeme* acceptedToken(SSLexConsumer& consumer, uint32_t token,
                                       const SSLexMark& mark);

    virtual void lookupKeyword(SSLexLexeme& lexeme, uint32_t keywordTable, ConsumerType type);

    // Makes the consumer's text up to `end` a new `Lexeme`, and moves the consumer there.
    template <typename Lexeme = SSLexLexeme>
    static Lexeme* cutLexeme(SSLexConsumer& consumer, uint32_t token, const SSLexMark& end,
                             auto... more)
    {
        auto* lexeme = new Lexeme(consumer, token, end, more...);
        consumer.startLexemeAt(end);
        return lexeme;
    }

    // For a subclass with a consumer of its own kind. The table's path may be null.
    SSLex(std::unique_ptr<SSLexConsumer> consumer, const char* tablePath);

    // The steps of nextLexeme(), for a subclass that pauses between them.
    bool checkReady();
    void beginScan();
    bool continueScan(); // false when it was the input that stopped it, not the DFA
    bool scanConsumed() const { return scan_.consumed; }
    bool scanMatched() const;
    SSLexLexeme* finishScan();

private:
    static constexpr uint32_t kListStackStep = 32;
    static constexpr uint32_t kMostEmptyMatches = 1024; // in a row; the next is an invalid token

    struct Scan {
        uint32_t state = 0;
        bool consumed = false;                     // some character has moved the DFA
        const SSLexAcceptRecord* record = nullptr; // of the longest match so far
        SSLexMark mark;                            // where that match ends
    };

    // Whether the bytes can go through the list's matrix without the consumer's nextChar().
    bool scansInPlace() const { return listIsIndexed_ && consumer_->deliversBufferedBytes(); }

    // Where a run of the DFA over the bytes at hand ended.
    struct ByteRun {
        const char* at;    // the byte that stopped it, or the end of the bytes
        uint32_t state;    // the last state it reached
        SSLexMark reached; // at `at`
        bool stopped;
    };

    ByteRun runBufferedBytes(uint32_t first, const SSLexMark& start) const;
    SSLexLexeme* finishPlainRun(const ByteRun& run, const SSLexAcceptRecord& record);
    bool beginScanWith(const ByteRun& run, const SSLexMark& start);
    bool noteRun(const ByteRun& run, const SSLexMark& start);
    bool noteEnd(const ByteRun& run);
    bool scanBufferedBytes();
    bool beginScanInPlace();
    bool beginNextScan(bool& stopped);
    SSLexLexeme* nextLexemeInGeneral();
    SSLexLexeme* resumeGeneralScan(bool stopped);
    void noteMatch(uint32_t state, const SSLexMark& end);
    void findEarlierMatch(uint32_t state, SSLexMark mark, std::string_view moved);
    std::string_view movedOver(const ByteRun& run, const SSLexMark& start) const;
    bool scanCharacter(uint32_t character);
    SSLexLexeme* finishUnmatched();
    SSLexLexeme* finishMatched(const SSLexAcceptRecord& record);
    SSLexLexeme* finishFlagged(const SSLexAcceptRecord& record);
    bool isStalled(const SSLexMark& end);
    bool changeLists(const SSLexAcceptRecord& record);
    void enterList(const SSLexDfa* list);
    SSLexLexeme* lookUp(SSRef<SSLexLexeme> lexeme, uint32_t keywordTable);

    const SSLexTable* table_ = nullptr;
    SSLexConsumer* consumer_ = nullptr;
    const SSLexDfa* currentList_ = nullptr;
    bool listIsIndexed_ = false;
    // scansInPlace(), decided where that can change: deciding it once took about 19 instructions
    // off each lexeme.
    bool inPlace_ = false;
    Scan scan_;
    uint32_t lexemeCount_ = 0;
    uint32_t emptyMatches_ = 0;
    SSLifo<const SSLexDfa*> lists_{kListStackStep, kListStackStep};
    std::unique_ptr<SSLexTable> ownTable_;
    std::unique_ptr<SSLexConsumer> ownConsumer_;
    SSRef<SSLexLexeme> spare_; // taken back, for the next lexeme
};
