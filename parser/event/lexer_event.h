// A lexer that returns a status in place of waiting for input. After MoreInput the next call goes
// on with the same scan: over what has been appended since, or else to the end of the input.

#pragma once

#include "parser/event/consumer_event.h"
#include "parser/lexer.h"

class SSLexEvent : public SSLex {
public:
    // Each is also its bit in the mask of wanted statuses.
    enum Status : uint32_t {
        Lexeme = 1,
        MoreInput = 2,
        End = 4,
        InvalidLexeme = 16, // unmatched text, which otherwise goes to invalidToken()
        Resume = 32,        // while a scan runs
        Skipped = 64,
    };

    SSLexEvent(SSLexConsumerEvent& consumer, const SSLexTable& table) : SSLex(consumer, table) {}
    explicit SSLexEvent(const char* inputPath, const char* tablePath = nullptr);

    void setWanted(uint32_t statuses) { wanted_ = statuses; }

    // Scans until the status is a wanted one, or End. An error with throwing off gives End too.
    Status nextLexeme();
    Status status() const { return status_; }

    // That of the last Lexeme or InvalidLexeme. The lexer holds it until the next call.
    SSLexLexeme* lexeme() const { return lexeme_.get(); }

    // Also abandons a scan that is waiting for input.
    void reset();

private:
    Status step();

    uint32_t wanted_ = Lexeme | MoreInput;
    Status status_ = Skipped;
    SSRef<SSLexLexeme> lexeme_;
};
