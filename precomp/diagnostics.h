// The errors that a source can have. The first one ends the run.

#pragma once

#include <string>
#include <string_view>

class tAssertException;

namespace precomp {

enum class Diagnostic {
    SyntaxError = 2001,
    UnbalancedBrackets = 2002,
    StatementSyntax = 2003, // reserved
    OutsideFunction = 2006,
    InvalidReference = 2009,
    ExitWithoutLoop = 2011,
    LoopWithoutLoop = 2012,
    ExitInSequence = 2013,
    LoopInSequence = 2014,
    UnclosedStructure = 2024,
    ElseWithoutIf = 2025,
    ElseIfWithoutIf = 2026,
    EndIfWithoutIf = 2027,
    EndDoWithoutWhile = 2028,
    NextWithoutFor = 2029,
    EndCaseWithoutCase = 2030,
    EndSequenceWithoutBegin = 2032,
    EndTryWithoutTry = 2033,
    LateLocal = 2051,
    UnbalancedConditional = 2069,
    ElseWithoutIfdef = 2070,
    CircularRules = 2078,
    ReturnInSequence = 2086, // reserved
    FileNotFound = 2090,
    InvalidFunctionName = 2091, // reserved
    Generic = 9999,
};

// Throws the SSException that carries the diagnostic's code and text. `location` goes before the
// text of a syntax error, and `name` after the texts that end in one. An unknown code is Generic.
[[noreturn]] void throwDiagnostic(Diagnostic code, std::string_view location = {},
                                  std::string_view name = {});

// "file(line) Error "
std::string errorLocation(std::string_view file, int line);

// "file(line) Error text\n"
std::string errorRecord(std::string_view file, int line, std::string_view text);

// "message in file name at line n"
std::string assertionText(const tAssertException& failure);

} // namespace precomp
