#include "tests/precomp/project.h"

#include <gtest/gtest.h>

TEST(MatchMarkers, RegularMarkerTakesOneExpression)
{
    const char* move = "#command MOVE <x> TO <y> => fn(<x>, <y>)";
    expectExpansions({
        {move, "MOVE a + b TO c", "fn(a+b, c)"},
        {move, "MOVE f(a, b) + {1, 2}[1, 2] TO c", "fn(f(a,b)+{1,2}[1,2], c)"},
        {move, "MOVE a, b TO c", "MOVE a, b TO c"},
        {move, "MOVE a bb TO c", "MOVE a bb TO c"},
        {move, "MOVE a . b TO c", "MOVE a . b TO c"},
        // The last marker of a pattern is not checked.
        {move, "MOVE a TO b + + c", "fn(a, b+ +c)"},
        {"#command PAIR <a> <b> => fn(<a>, <b>)", "PAIR x + 10 \"s\"", "fn(x+10, \"s\")"},
        // A lone token is checked too.
        {"#command PAIR <a>, <b> => fn(<a>, <b>)", "PAIR 12, 3; PAIR +, 3",
         "fn(12, 3) ; PAIR +, 3"},
        // A word that the language keeps for itself is no expression, unless it serves as a name.
        {"#command PAIR <a>, <b> => fn(<a>, <b>)",
         "PAIR para, 3; PAIR sequence, 3; PAIR a - para, 3",
         "PAIR para, 3 ; fn(sequence, 3) ; PAIR a - para, 3"},
        {"#command PAD <x> LEFT => fn(<x>)", "PAD a + Left(s, 2) LEFT", "fn(a+Left(s,2))"},
        // Calls and comparisons are taken whole, but only of names that the language leaves free.
        {move, "MOVE f(a, g()) > 1 TO c", "fn(f(a,g())>1, c)"},
        {move, "MOVE f(a) b TO c", "MOVE f(a) b TO c"},
        {move, "MOVE len(a, b) TO c", "MOVE len(a, b) TO c"},
        {move, "MOVE \"s\" x TO c", "MOVE \"s\" x TO c"},
        {move, "MOVE a = = b TO c", "MOVE a = = b TO c"},
        {"#xtranslate NEG <x> => fn(<x>)", "f(NEG a + 1) ; g()", "f(fn(a+1)) ; g()"},
    });
}

TEST(MatchMarkers, LexerErrorInACheckKeepsTheRange)
{
    // The first statement's check fails where "o" stands in the second.
    expectExpansions({{"#command MOVE <x> TO <y> => fn(<x>, <y>)",
                       "MOVE a bb TO c\nMOVE a+o:&x TO c", "MOVE a bb TO c\nfn(a+o:&x, c)"}});
}

TEST(MatchMarkers, ListMarkerTakesCommasAndKeepsLayout)
{
    const char* print = "#command ? [<l,...>] => Out(<l>)";
    expectExpansions({
        {print, "? a,  b + 1", "Out( a,  b + 1)"},
        {print, "?", "Out()"},
        {print, "? ; x := 1", "Out() ; x := 1"},
        {print, "? a ; x := 1", "Out( a) ; x := 1"},
    });
}

TEST(MatchMarkers, ExtendedMarkerTakesFileNames)
{
    const char* use = "#command USE <(f)> NEW => Open(<(f)>)";
    expectExpansions({
        {use, "USE data.dbf NEW", "Open(\"data.dbf\")"},
        {use, "USE (cName + \"x\") NEW", "Open((cName+\"x\"))"},
    });
}

TEST(MatchMarkers, RestrictedMarkerTakesOneOfItsEntries)
{
    const char* set = "#command SET <x: ON, OFF, ALL FIELDS,&> NOW => fn(<(x)>)";
    expectExpansions({
        {set, "SET off NOW", "fn(\"OFF\")"},
        {set, "SET all fiel NOW", "fn(\"ALL\")"},
        {set, "SET ALL NOW", "SET ALL NOW"},
        {set, "SET &cMode NOW", "fn(cMode)"},
        {set, "SET &cMode. NOW", "fn(cMode)"},
        {set, "SET &(a + b) NOW", "fn((a+b))"},
        {"#command GO <x:UP,;\nDOWN> => fn(#<x>)", "GO down", "fn(\"DOWN\")"},
    });
}

TEST(MatchMarkers, WildMarkerTakesTheRest)
{
    expectExpansions({
        {"#command NOTE <*t*> => fn(#<t>)", "NOTE a big, fine day", "fn(\"a big,fine day\")"},
        {"#command RUN <x> <*t*> => fn(<x>, #<t>)", "RUN a + bb cc dd", "fn(a+bb,\"cc dd\")"},
    });
}

TEST(Pattern, ClausesComeInAnyOrderAndAnyNumber)
{
    const char* set = "#command SET <x> [TO <y>] [<add: ADDITIVE>] => fn(<x>, <y>, <.add.>)";
    const char* store = "#command STORE <v> TO <a> [, <b>] => <a> := [<b> :=] <v>";
    expectExpansions({
        {set, "SET a TO b ADDITIVE", "fn(a, b,.T.)"},
        {set, "SET a ADDITIVE TO b", "fn(a, b,.T.)"},
        {set, "SET a", "fn(a,,.F.)"},
        // The marker after a clause's first word may be empty when another clause follows.
        {"#command L [TO <y>] [ALL] [NOW] => fn(<y>)", "L TO ALL NOW", "fn()"},
        {store, "STORE 0 TO x", "x := 0"},
        {store, "STORE 0 TO x, y, z", "x :=y :=z := 0"},
        // A clause that fails half-way gives its tokens back.
        {"#command G [<v> PROMPT] <t> => fn(<v>, <t>)", "G \"a\"", "fn(, \"a\")"},
        {"#command A [B <x> [C <y>]] => fn(<x>, <y>)", "A B 1 C 2", "fn(1, 2)"},
        {"#command A ] <x> => fn(<x>])", "A 1", "fn(1)"},
        // More clauses on one marker than a short list holds.
        {"#command O <x> [A <a>] [B <b>] [C <c>] [D <d>] [E <e>] [F <f>] [G <g>] [H <h>] "
         "[I <i>] [J <j>] => fn(<x>, <j>, <i>, <a>)",
         "O 0 J 10 I 9 A 1", "fn(0, 10, 9, 1)"},
    });
}

TEST(Pattern, CommandNeedsTheWholeStatement)
{
    expectExpansions({
        {"#command BEEP => Tone()", "  BEEP", "  Tone()"},
        {"#command BEEP => Tone()", "BEEP twice", "BEEP twice"},
        {"#command BEEP => Tone()", "x := BEEP", "x := BEEP"},
        {"#command BEEP => Tone()", "BEEP; BEEP", "Tone() ; Tone()"},
        {"#translate BEEP => Tone()", "x := BEEP twice", "x := Tone() twice"},
    });
}
