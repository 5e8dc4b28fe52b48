/*
 * Checks the errors that a source can bring about: code, text and line. The tables go through
 * expectErrors, which sets one prelude before each source and compares the whole output with a
 * single error line, so no other output may stand beside it. The remaining tests show that similar
 * but valid source passes unchanged, and that a diagnostic with an unknown number is still thrown
 * with a usable text.
 */
#include "tests/precomp/project.h"

#include "parser/exception.h"

#include <gtest/gtest.h>

using namespace precomp;

namespace {

struct Mistake {
    const char* source;
    int line;
    const char* text;
};

void expectErrors(std::string_view prelude, std::initializer_list<Mistake> mistakes)
{
    const Project project;
    for (const auto& [source, line, text] : mistakes)
        EXPECT_EQ(project.preprocess(std::string(prelude) + source),
                  "main.prg(" + std::to_string(line) + ") Error " + text + "\n")
            << source;
}

// The comparison is exact, so nothing but the line end may follow the colon.
constexpr const char* kSyntaxError = "C2001  Syntax error:";
constexpr const char* kOutside = "C2006  Statement not allowed outside procedure or function";
constexpr const char* kUnclosed = "C2024  Unclosed control structures";
constexpr const char* kUnbalancedIfdef = "C2068  #ifdef/#ifndef without #endif";

} // namespace

TEST(Diagnostics, OfTheParserHaveTheirRealLine)
{
    expectErrors("", {
                         {"a\nb => c", 2, kSyntaxError},
                         {"=> c", 1, kSyntaxError},
                         {"a\nb ;", 2, kSyntaxError},
                         {"a\nBeginSql Alias x\nselect\n", 3, kSyntaxError},
                         {"\n#command A <x> => <x> < 2", 2, kSyntaxError},
                         {"\n#command [] => a", 2, kSyntaxError},
                         {"a\n\nb ~", 3, "SSLex0105e: Invalid token, Line 3, Offset 3, ~"},
                         {"\n#ifdef A\n", 2, kUnbalancedIfdef},
                         {"\n#ifndef A\n", 2, kUnbalancedIfdef},
                         {"#ifdef A\n\n#ifndef B\n", 3, kUnbalancedIfdef},
                         {"\n#endif", 2, kUnbalancedIfdef},
                         {"\n#else", 2, "C2070  #else does not match #ifdef"},
                     });
}

TEST(Diagnostics, OfStatementsOutsideFunctions)
{
    expectErrors("\n", {
                           {"local a", 2, kOutside},
                           {"if a", 2, kOutside},
                           {"endif", 2, kOutside},
                       });
    // With three arguments, if(a, b, c) is a call and not the statement, so it may stand here, as
    // may static and public.
    expectOutputs(
        {{"static s := 1\npublic p\nif(a, b, c)", "static s := 1\npublic p\nif(a, b, c)"}});
}

TEST(Diagnostics, OfStatementsInAFunction)
{
    const char* invalidAt = "C2009  Invalid use of @ (pass by reference) operator";
    const char* notACase = "C2030  ENDCASE does not match CASE";
    expectErrors(
        "static function f\n",
        {
            {"g(a, ;\n{b)", 3,
             "C2002  Statement unterminated at end of line/unbalanced parentesis/brackets"},
            {"if a\nif b\n_ObjEndClass()", 4, kOutside},
            {"g(@t->a)", 2, invalidAt},
            {"g(@FIELD->a)", 2, invalidAt},
            {"if a\nexit", 3, "C2011  EXIT statement with no loop in sight"},
            {"loop", 2, "C2012  LOOP statement with no loop in sight"},
            {"while a\nbegin sequence\nexit", 4,
             "C2013  EXIT statement violates enclosing SEQUENCE"},
            {"for i := 1 to 2\nbegin sequence\nloop", 4,
             "C2014  LOOP statement violates enclosing SEQUENCE"},
            {"if a\nb\nprocedure g", 2, kUnclosed},
            {"b\nif (a)\nb", 3, kUnclosed},
            {"if(a, b, c)\nif (o:&x)", 3, kUnclosed},
            {"else", 2, "C2025  ELSE does not match IF"},
            {"while a\nelseif b", 3, "C2026  ELSEIF does not match IF"},
            {"try\nendif", 3, "C2027  ENDIF does not match IF"},
            {"for i := 1 to 2\nenddo", 3, "C2029  ENDDO does not match WHILE"},
            {"while a\nnext", 3, "C2029  NEXT does not match FOR"},
            {"if a\nendcase", 3, notACase},
            {"if a\nend case", 3, notACase},
            {"try\nendtry case", 3, notACase},
            {"do case\nend sequence", 3, "C2032  END SEQUENCE does not match BEGIN SEQUENCE"},
            {"begin sequence\nendtry", 3, "C2033  END TRY does not match TRY"},
            {"local a\nb := 1\nlocal c", 4,
             "C2051  LOCAL declaration follows executable statement"},
            {"__SYNCHRONIZEDEBUG__(70)\nelse", 70, "C2025  ELSE does not match IF"},
        });
}

TEST(Diagnostics, WellNestedBlocksPass)
{
    // The first "end sequence" closes the try and the second the sequence around it. Both "end"
    // and the "endif" after it are accepted for one if. An exit inside a case still reaches the
    // for loop. The new function at the end starts afresh, so its local may follow the statements
    // above.
    const char* blocks = "while a\nif b\nexit\nelseif c\nloop\nelse\nendif\nenddo\n"
                         "for i := 1 to 2\ndo case\ncase a\nexit\nend case\nnext\n"
                         "begin sequence\ntry\nend sequence\nend sequence\ntry\nendtry\n"
                         "do case\nendcase\nif a\nend\nendif\nmain function g\nlocal a";
    expectExpansions({{"", blocks, blocks}});
}

TEST(Diagnostics, AnUnknownCodeIsTheGenericOne)
{
    try {
        throwDiagnostic(static_cast<Diagnostic>(2031));
    } catch (const SSException& diagnostic) {
        // The number 2031 is not passed on: code and text are both the generic ones.
        EXPECT_EQ(diagnostic.code(), 9999);
        EXPECT_STREQ(diagnostic.message(), "C9999  ERRO generico");
    }
}
