// A lexer table in the "XLSS" format: a DFA for each expression list, then keyword tables and
// character classes. Once loaded it never changes, so any number of lexers can share it; that is
// why its lookups raise their errors through the caller.

#pragma once

#include "parser/class_table.h"
#include "parser/dfa.h"
#include "parser/keyword_table.h"

class SSLexTable : public SSExceptionPresent {
public:
    // Copies the image. A damaged one raises InvalidLexTable or ReadKeywordTable with `name`.
    SSLexTable(std::span<const uint8_t> image, const char* name);

    // Raises OpenFile, and ReadFile or ReadKeywordTable for a damaged file.
    explicit SSLexTable(const char* path);

    std::span<const SSLexDfa> expressionLists() const { return dfas_; }

    // Raises InvalidExpressionList and gives null when there is no such list.
    const SSLexDfa* expressionList(uint32_t index, SSExceptionPresent& caller) const;

    // The lowest character of the first class that holds `character`, or else itself.
    uint32_t mapChar(uint32_t character) const;
    bool hasClasses() const { return !classTables_.empty(); }

    // Raises InvalidKeywordIndex when there is no such keyword table.
    bool lookupKeyword(uint32_t index, SSLexLexeme& lexeme, ConsumerType type,
                       SSExceptionPresent& caller) const;

private:
    void load(SSByteSpan image, const char* name, SSError whenDamaged);

    SSVector<SSLexDfa> dfas_;
    SSVector<SSLexKeywordTable> keywordTables_;
    SSVector<SSLexClassTable> classTables_;
};
