/*
 * Checks what the right side of a rule writes: quoted and blockified markers, repeated clauses,
 * and the blanks around the replaced text. A row gives the rules, a statement and the exact
 * output, so a single blank too many fails it. As expectExpansions runs a row by three routes, a
 * failure names the route when it is not the plain one.
 */
#include "tests/precomp/project.h"

#include <gtest/gtest.h>

// The three forms part ways at macros and at ready expressions. For `&a`, #<x> quotes the text as
// it stands, while <"x"> turns `&a.` into plain a. <(x)> also leaves `(a)` and `"a"` as they are.
// Over a list, <"x"> quotes item by item and #<x> makes one string of the whole. A marker that
// matched nothing writes nothing, not an empty string.
TEST(ResultMarkers, Stringify)
{
    const char* dumb = "#command S [<x>] => f(#<x>)";
    const char* normal = "#command S [<x>] => f(<\"x\">)";
    const char* smart = "#command S [<x>] => f(<(x)>)";
    expectExpansions({
        {dumb, "S a + 1", "f(\"a+1\")"},
        {dumb, "S &a", "f(\"&a\")"},
        {dumb, "S", "f()"},
        {normal, "S (a)", "f(\"(a)\")"},
        {normal, "S a + 'b'", "f('a+\"b\"')"},
        {normal, "S &a.", "f(a)"},
        {normal, "S", "f()"},
        {smart, "S a", "f(\"a\")"},
        {smart, "S (a)", "f((a))"},
        {smart, "S \"a\"", "f(\"a\")"},
        {"#command S <x,...> => f(<\"x\">)", "S a, b,c", "f(\"a\", \"b\",\"c\")"},
        {"#command S <x,...> => f(#<x>)", "S a, b", "f(\"a, b\")"},
    });
}

// What is already a block passes through without a second wrapping. An array such as `{1}` opens
// with the same brace but has no bar after it, and so is wrapped.
TEST(ResultMarkers, Blockify)
{
    const char* block = "#command B [<x>] => f(<{x}>)";
    expectExpansions({
        {block, "B a + 1", "f({|| a+1})"},
        {block, "B {|n| n}", "f({|n|n})"},
        {block, "B {1}", "f({|| {1}})"},
        {block, "B &a", "f({|| &a})"},
        {block, "B", "f()"},
        {"#command B <x:&> => f(<{x}>)", "B &a", "f({|| &a})"},
    });
}

TEST(ResultMarkers, ClausesRepeatWithTheirMarkers)
{
    // The bracketed clause is written once per match, and its markers advance together: with q :=
    // 2 and r := 3 the second Def gets q and 2, the third r and 3. The first semicolon continues
    // the directive on the next line; the one inside the brackets belongs to the output.
    const char* defaults = "#xcommand DEFAULT <a> := <x> [, <b> := <y>] => ;\n"
                           "    Def(@<a>, <x>) [; Def(@<b>, <y>)]";
    const char* nested = "#command A [B <x> [C <y>]] => f(0[, <x>[, <y>]])";
    expectExpansions({
        {defaults, "DEFAULT p := 1", "Def(@p, 1)"},
        {defaults, "DEFAULT p := 1, q := 2, r := 3", "Def(@p, 1); Def(@q, 2); Def(@r, 3)"},
        {nested, "A B 1 C 2", "f(0, 1, 2)"},
        {nested, "A", "f(0)"},
        {"#command A [<x>] => [f(<x>)]", "A 1", "f(1)"},
        {"#command A <x> => <x>\\[1\\]", "A v", "v[1]"},
    });
}

// The blanks before MAX pass to the 10 that replaces it. INC's result begins with a marker instead
// of a literal, so the blank before INC is not carried over and `:=y` results.
TEST(ResultMarkers, FirstLiteralTakesTheLayoutOfTheReplacedText)
{
    expectExpansions({
        {"#define MAX 10", "x :=   MAX+MAX", "x :=   10+10"},
        {"#define SUM(a, b) (a + b)", "x := SUM(1, f(2, 3))", "x := (1 + f(2,3))"},
        {"#xtranslate INC(<a>) => <a>+1", "x := INC(y)", "x :=y +1"},
    });
}

// An #xtranslate without a result removes its word, and of the blanks on both sides one remains. A
// #define without a value leaves 1 instead.
TEST(ResultMarkers, AKeyAloneBecomesItsWordsWithTheSpacingAroundIt)
{
    expectExpansions({
        {"#xtranslate NOTHING =>", "return NOTHING x", "return x"},
        {"#xtranslate NOTHING =>", "f(NOTHING)", "f()"},
        {"#define FLAG", "x := FLAG", "x := 1"},
        {"#define PAIR 1, 2", "f(  PAIR)", "f(  1, 2)"},
        {"#define ONE 1", "x := ONE ONE", "x := 1 1"},
        {"#xtranslate Pi => 3.14", "x := pi*2", "x := 3.14*2"},
        // The word is read as what it is, not as the key was.
        {"#define OPEN [", "x := OPEN abc]", "x := \" abc\""},
        // A command must still account for its whole statement.
        {"#command CLS => Scroll()", "CLS; CLS x", "Scroll() ; CLS x"},
    });
}

// A blank comes in where the replacement would otherwise change how the text is read: `a - ID(-b)`
// must not end in `--b`, nor `return ID(ID(x))` in `returnx`.
TEST(ResultMarkers, WordsThatStoodApartAreNeverFused)
{
    expectExpansions({
        {"#xtranslate TW(<a>) => <a> * 2", "return TW(x)", "return x * 2"},
        {"#xtranslate ID(<a>) => <a>", "return ID(ID(x))", "return x"},
        {"#xtranslate ID(<a>) => <a>", "x := a - ID(-b) + ID(c++ + d)", "x := a - -b +c++ +d"},
        {"#xtranslate NONE() =>", "return NONE()x", "return x"},
        {"#xtranslate W(<a>) => <a> then", "f(W(x))", "f(x then)"},
        {"#command PRIV(<l,...>) => private <l>", "PRIV(a,b)", "private a,b"},
        {"#command GO<x:ON,OFF> => turn <x>", "GO on", "turn ON"},
        {"#command GIVE <alias> => return <alias>", "GIVE a", "return a"},
        {"#command GIVE <x> => return <(x)>", "GIVE &a", "return a"},
        {"#command GIVE <x> [OF <o>] => return [<o>:]<x>", "GIVE a", "return a"},
        {"#command GIVE <x> [OF <o>] => return [<o>:]<x>", "GIVE a OF b", "return b:a"},
        // What the rule writes together stays together.
        {"#command FETCH <x> => Get<x>()", "FETCH Name", "GetName()"},
        {"#command FETCH <x> => Get<x>()\n#define N Name", "FETCH N", "GetName()"},
    });
}
