/*
 * Turns a diagnostic code into its numbered text and throws both as one SSException. A table pairs
 * codes with texts, and a generic entry covers a code without a row. The remaining functions only
 * build strings: errorRecord puts the prefix from errorLocation before a text, and assertionText
 * describes a failed assertion.
 */
#include "precomp/diagnostics.h"

#include "lib_base/log.h"
#include "lib_base/text/format.h"
#include "parser/exception.h"

#include <algorithm>

namespace precomp {
namespace {

struct Message {
    Diagnostic code;
    const char* text;
};

// Tools match these texts, so their spelling stays, and so do the two numbers that differ from
// their codes.
using enum Diagnostic;
// The number thrown comes from the first column, not from the text: EndDoWithoutWhile carries 2028
// although its text says C2029. Rows may stand in any order, as the search is linear.
constexpr Message kMessages[] = {
    {SyntaxError, "C2001  Syntax error:"},
    {UnbalancedBrackets,
     "C2002  Statement unterminated at end of line/unbalanced parentesis/brackets"},
    {StatementSyntax, "C2003  Syntax error in statement"},
    {OutsideFunction, "C2006  Statement not allowed outside procedure or function"},
    {InvalidReference, "C2009  Invalid use of @ (pass by reference) operator"},
    {ExitWithoutLoop, "C2011  EXIT statement with no loop in sight"},
    {LoopWithoutLoop, "C2012  LOOP statement with no loop in sight"},
    {ExitInSequence, "C2013  EXIT statement violates enclosing SEQUENCE"},
    {LoopInSequence, "C2014  LOOP statement violates enclosing SEQUENCE"},
    {UnclosedStructure, "C2024  Unclosed control structures"},
    {ElseWithoutIf, "C2025  ELSE does not match IF"},
    {ElseIfWithoutIf, "C2026  ELSEIF does not match IF"},
    {EndIfWithoutIf, "C2027  ENDIF does not match IF"},
    {EndDoWithoutWhile, "C2029  ENDDO does not match WHILE"},
    {NextWithoutFor, "C2029  NEXT does not match FOR"},
    {EndCaseWithoutCase, "C2030  ENDCASE does not match CASE"},
    {EndSequenceWithoutBegin, "C2032  END SEQUENCE does not match BEGIN SEQUENCE"},
    {EndTryWithoutTry, "C2033  END TRY does not match TRY"},
    {LateLocal, "C2051  LOCAL declaration follows executable statement"},
    {UnbalancedConditional, "C2068  #ifdef/#ifndef without #endif"},
    {ElseWithoutIfdef, "C2070  #else does not match #ifdef"},
    {CircularRules, "C2078  Circular #translate/#command/#define"},
    {ReturnInSequence, "C2086  RETURN violates enclosing SEQUENCE"},
    {FileNotFound, "C2090  File not found "},
    {InvalidFunctionName, "C2091  Invalid Function Name "},
};
// Kept out of the table: a search for Generic fails just as one for an unknown code does, and both
// end here with 9999.
constexpr Message kGenericMessage{Generic, "C9999  ERRO generico"};

} // namespace

void throwDiagnostic(Diagnostic code, std::string_view location, std::string_view name)
{
    const auto* known = std::ranges::find(kMessages, code, &Message::code);
    const Message& message = known == std::end(kMessages) ? kGenericMessage : *known;

    std::string text = message.text;
    if (code == SyntaxError)
        text.insert(0, location);
    // These texts end in a blank, so the name follows directly: "std.ch" gives "C2090  File not
    // found std.ch".
    if (code == FileNotFound || code == InvalidFunctionName)
        text += name;
    throw SSException(text, static_cast<int32_t>(message.code));
}

std::string errorLocation(std::string_view file, int line)
{
    // A string_view need not end in a null character, so the file name is joined as a string and
    // not passed to "%s".
    return std::string(file) + formatText("(%d) %s ", line, translated("Error").c_str());
}

std::string errorRecord(std::string_view file, int line, std::string_view text)
{
    return errorLocation(file, line).append(text) + '\n';
}

std::string assertionText(const tAssertException& failure)
{
    return formatText("%s %s %s %s %u", failure.message() ? failure.message() : "assert failed",
                      translated("in file").c_str(), failure.file() ? failure.file() : "",
                      translated("at line").c_str(), static_cast<unsigned>(failure.line()));
}

} // namespace precomp
