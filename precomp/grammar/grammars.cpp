/*
 * Gives access to the packed tables of the preprocessor and checker grammars, and looks up how
 * each grammar spells a token. The lexers and parsers share the tables by reference.
 */
#include "precomp/grammar/grammars.h"

#include "checker.l.h"
#include "checker.y.h"
#include "preprocessor.l.h"
#include "preprocessor.y.h"

#include <algorithm>
#include <span>

namespace precomp {
namespace {

using Spelling = std::pair<uint32_t, const char*>;

const char* spellingIn(std::span<const Spelling> spellings, uint32_t token)
{
    // A linear search; the pointer returned belongs to the spelling table, so callers must not
    // free it.
    const auto found = std::ranges::find(spellings, token, &Spelling::first);
    return found != spellings.end() ? found->second : nullptr;
}

} // namespace

const SSLexTable& preprocessorLexTable()
{
    // A local static is built once even when threads make the first call together, and the
    // reference stays valid until program exit.
    static const SSLexTable table(tables::kPreprocessorLexer, "queltpre.dfa");
    return table;
}

const SSYaccTable& preprocessorYaccTable()
{
    static const SSYaccTable table(tables::kPreprocessorParser, "queltpre.llr");
    return table;
}

const SSLexTable& checkerLexTable()
{
    static const SSLexTable table(tables::kCheckerLexer, "quelt.dfa");
    return table;
}

const SSYaccTable& checkerYaccTable()
{
    static const SSYaccTable table(tables::kCheckerParser, "quelt.llr");
    return table;
}

const char* preprocessorTokenSpelling(uint32_t token)
{
    return spellingIn(tables::kPreprocessorParserTokens, token);
}

const char* checkerTokenSpelling(uint32_t token)
{
    return spellingIn(tables::kCheckerParserTokens, token);
}

} // namespace precomp
