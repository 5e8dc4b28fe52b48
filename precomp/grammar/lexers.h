// The lexers of the two grammars. All they add to the runtime's lexer is the names of their tokens.

#pragma once

#include "parser/lexer.h"

#include <cstdint>

namespace precomp {

class QueltPreLexClass : public SSLex {
public:
    // Both arguments must outlive the lexer.
    QueltPreLexClass(SSLexConsumer& consumer, const SSLexTable& table);

    // Lexes a file with the library's own table, or with the one in the file `tablePath`.
    explicit QueltPreLexClass(const char* inputPath);
    QueltPreLexClass(const char* inputPath, const char* tablePath);

    const char* tokenName(uint32_t token) const override;
};

class ALexClass : public SSLex {
public:
    static constexpr const char* kDefaultTablePath = ".\\quelt.dfa";

    // Both arguments must outlive the lexer.
    ALexClass(SSLexConsumer& consumer, const SSLexTable& table);

    // Lexes a file with the table in the file `tablePath`.
    explicit ALexClass(const char* inputPath, const char* tablePath = kDefaultTablePath);

    const char* tokenName(uint32_t token) const override;
};

} // namespace precomp
