/*
 * Names tokens for the two lexers: first the parser's own tokens, then the grammar's spelling, and
 * last whatever the runtime's lexer calls them. The constructors just pass their arguments to that
 * lexer, except where the library's own table is set.
 */
#include "precomp/grammar/lexers.h"

#include "precomp/grammar/grammars.h"

namespace precomp {
namespace {

// The parser's own two tokens belong to every grammar.
const char* nameOf(uint32_t token, const char* spelling, const char* unknown)
{
    switch (token) {
    case kEndToken: return "eof";
    case kErrorToken: return "%error";
    default: return spelling != nullptr ? spelling : unknown;
    }
}

} // namespace

QueltPreLexClass::QueltPreLexClass(SSLexConsumer& consumer, const SSLexTable& table)
    : SSLex(consumer, table)
{
}

QueltPreLexClass::QueltPreLexClass(const char* inputPath) : SSLex(inputPath)
{
    // The base constructor used here receives no table, so it must be set before lexing starts.
    setTable(preprocessorLexTable());
}

QueltPreLexClass::QueltPreLexClass(const char* inputPath, const char* tablePath)
    : SSLex(inputPath, tablePath)
{
}

const char* QueltPreLexClass::tokenName(uint32_t token) const
{
    // The qualified call avoids virtual dispatch, which would call this same method without end.
    return nameOf(token, preprocessorTokenSpelling(token), SSLex::tokenName(token));
}

ALexClass::ALexClass(SSLexConsumer& consumer, const SSLexTable& table) : SSLex(consumer, table) {}

ALexClass::ALexClass(const char* inputPath, const char* tablePath) : SSLex(inputPath, tablePath) {}

const char* ALexClass::tokenName(uint32_t token) const
{
    return nameOf(token, checkerTokenSpelling(token), SSLex::tokenName(token));
}

} // namespace precomp
