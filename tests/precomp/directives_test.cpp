/*
 * Checks what directives do to the text around them. Directives and branches not taken leave empty
 * lines, so the text after them keeps its line number, and the expected outputs count those line
 * ends.
 */
#include "tests/precomp/project.h"

#include <gtest/gtest.h>

TEST(Define, AppliesFromItsLineOn)
{
    // Without a value, a plain name becomes 1, but one with parameters becomes nothing. F without
    // parentheses is left alone.
    expectOutputs({
        {"X\n#define X 1\nX\n#define X 2\nX", "X\n\n1\n\n2"},
        {"#define X\nX", "\n1"},
        {"#define F(a)\nx F(1)", "\nx"},
        {"#define X a + ;\n b\nX", "\n\na + b"},
        {"#define F(a, b) b - a\nx := F(1, 2) + F", "\nx := 2 - 1 + F"},
    });
}

TEST(Define, OfAHeaderAppliesFromTheFirstLineAndWins)
{
    const Project project;
    project.addHeader("a.ch", "#define X 1\n#define X 2");
    EXPECT_EQ(project.preprocess("X\n#define X 0\nX\n#include 'a.ch'"),
              "2\n\n2\n#line 1 \"inc/a.ch\"\n#line 4 \"main.prg\"");
}

TEST(Define, FromOutsideIsOneTokenOrNone)
{
    const Project project;
    precomp::QueltPre16 preprocessor;
    preprocessor.Predefine("A", "1 + B");
    preprocessor.Predefine("B", std::nullopt);
    // The B inside "1 + B" belongs to one token and is not replaced, while the argument B is
    // defined as nothing and leaves only its comma.
    EXPECT_EQ(project.preprocess(preprocessor, "#ifdef B\nf(A, B)\n#endif"), "\nf(1 + B,)");
}

TEST(Conditionals, ChooseABranch)
{
    // Directives in a branch not taken have no effect: none.ch is not looked for, and B stays
    // undefined.
    expectOutputs({
        {"#define A\n#ifdef A\ny\n#else\nn\n#endif\nz", "\n\ny\n\n\n\nz"},
        {"#ifndef A\ny\n#else\nn\n#endif", "\ny"},
        {"#ifdef A\n#ifndef B\nn\n#else\nn\n#endif\nn\n#else\ny\n#endif", "\n\n\n\n\n\n\n\ny"},
        {"#ifdef A\n#define B\n#include 'none.ch'\n#endif\nB", "\n\n\n\nB"},
        {"#ifdef ignore\nn\n#else\ny\n#endif", "\n\n\ny"},
        {"#ifdef main\nn\n#else\ny\n#endif", "\n\n\ny"},
    });
}

TEST(Directives, LeaveNoWordsInTheOutput)
{
    expectOutputs({
        {"#define A 1\n#undef A\n#error stop\n#stdout hello\nA", "\n\n\n\n1"},
        {"#undef A\n* note\n#error stop; now\n* note\nx", "\n\n\n\nx"},
        {"#define A 1 + ;\n 2\n* note\nx", "\n\n\nx"},
    });
}

// A name may stand after a blank, and between blanks, in a marker of either side of a rule and in
// a conditional; the blanks are not part of it.
TEST(Directives, TakeANameAfterABlank)
{
    expectOutputs({
        {"#command S < x> => f(<x>)\nS a", "\nf(a)"},
        {"#command S < x > => f(<x>)\nS a", "\nf(a)"},
        {"#command S <x> => f(< \"x\">)\nS a", "\nf(\"a\")"},
        {"#command S <x> => f(< \"x\" >)\nS a", "\nf(\"a\")"},
        {"#define try\n#ifdef  try\ny\n#else\nn\n#endif\nz", "\n\ny\n\n\n\nz"},
    });
}
