/*
 * Checks how plain statements come out of the preprocessor: token spelling, spacing, line breaks,
 * semicolons, brackets and empty calls. Most tests compare a whole source with its whole output
 * through helpers from project.h; one sets isRespelled against respell without any source.
 */
#include "precomp/token_spelling.h"
#include "tests/precomp/project.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(Statements, TokensHaveOneSpelling)
{
    // The s suffix keeps the last source whole past its \0 characters, which a plain literal would
    // end at. The characters 1 and 0 vanish, even within the string, while the tab stays.
    expectOutputs({
        {"x := a != b # c <> d ** 2", "x := a <> b # c <> d ^ 2"},
        {"x := .NOT. memv ->y", "x := ! M->y"},
        {"x := '' + 'a' + 'say \"b\"'", "x := \"\" + \"a\" + 'say \"b\"'"},
        {"x := a .and. .t.", "x := a .and.  .t. "},
        {"x :=\t1 \x01+\0 2 + \"a\0b\"\ny"s, "x :=\t1 + 2 + \"ab\"\ny"},
    });
}

// Tokens of the types that the quick test passes over are stored as they were read, so it must
// name every type that has a spelling of its own.
TEST(Statements, TheQuickTestKnowsEveryRespelledType)
{
    constexpr int kBeyondEveryProduction = 1000;
    for (int number = 0; number < kBeyondEveryProduction; ++number) {
        const auto type = static_cast<precomp::TokenType>(number);
        EXPECT_EQ(precomp::isRespelled(type), precomp::respell(type, "x").has_value()) << number;
    }
}

// Words and spacing of every length up to a few dozen characters come out whole and in order.
TEST(Statements, TextOfAnyLengthIsWrittenWhole)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    std::string statement = "x :=";
    for (size_t length = 1; length <= letters.size(); ++length) {
        // Cutting to the length gives odd lengths too: 3 is blank, tab, blank.
        const std::string spacing = repeated(" \t", static_cast<int>(length)).substr(0, length);
        statement += spacing + letters.substr(0, length) + " +";
    }
    statement += " y";
    expectOutputs({{statement, statement}});
}

TEST(Statements, EachSourceLineGivesOneOutputLine)
{
    // A call continued over three lines comes out on its third, after two empty ones.
    expectOutputs({
        {"", ""},
        {"a\r\n\r\nb // note\r\n  * note\r\nc && note\n\n", "a\n\nb\n\nc"},
        {"f(a, ;\n  b, ; // note\n  c)\nd", "\n\nf(a, b,  c)\nd"},
        {"a ;\n\nb", "a\n\nb"},
        {"a /* one\ntwo */ b", "a\n b"},
        {"* note\na", "\na"},
    });
}

TEST(Statements, SemicolonsPartThem)
{
    // In source, a note after a semicolon ends at the next one, so b survives; in a rule's result
    // it takes the rest, so c is lost.
    expectExpansions({
        {"", "a;b ;  c", "a ;b ;  c"},
        {"", "a ; /* nothing */", "a ;"},
        {"", "if a; end; b", "if a ; end; b"},
        {"", "a ; * note ; b", "a ;; b"},
        {"#command TWO => a ; b", "TWO ; TWO", "a; b ; a; b"},
        {"#command CUT => a ; b ; * note ; c", "CUT", "a; b;"},
        {"#command GONE =>\n#command TWO => GONE ; a", "TWO", "; a"},
    });
}

TEST(Statements, BracketsAfterAnOperatorAreQuotesExceptInWubo)
{
    const Project project;
    const char* source = "x := [a b] + y[1] + f([c], [d])";
    EXPECT_EQ(project.preprocess(source), "x := \"a b\" + y[1] + f(\"c\", \"d\")");
    EXPECT_EQ(project.preprocess(source, "main.wubo"), source);
}

TEST(Statements, FirstEmptyCallBeforeArgumentsIsMerged)
{
    // Only the first is merged, and "()(" within a string does not count as one.
    expectOutputs({
        {"f()(a) + g()(b)", "f(a) + g()(b)"},
        {"x := \"()(\" + '\"()(' + f()(a)", "x := \"()(\" + '\"()(' + f(a)"},
    });
}
