/*
 * Checks how rules are stored, found and ranked. Most tests go through the output of a statement,
 * which shows the winning rule by the text it writes. The last two put a rule into std.ch, run an
 * empty source so that the preprocessor loads it, and then look into the tables themselves.
 */
#include "tests/precomp/project.h"

#include <gtest/gtest.h>

#include <string>

// DISP passes for DISPLAY under #command and #translate, but DIS is too short. The x forms want
// the whole word in either case, and a #define also wants the case to agree. A longer word such as
// DISPLAYX fits none of them.
TEST(RuleTable, KeysCompareByTheirDirective)
{
    const char* words = "DISPLAY; display; disp; DIS; DISPLAYX";
    expectExpansions({
        {"#command DISPLAY => y", words, "y ; y ; y ; DIS ; DISPLAYX"},
        {"#translate DISPLAY => y", words, "y ; y ; y ; DIS ; DISPLAYX"},
        {"#xcommand DISPLAY => y", words, "y ; y ; disp ; DIS ; DISPLAYX"},
        {"#xtranslate DISPLAY => y", words, "y ; y ; disp ; DIS ; DISPLAYX"},
        {"#define DISPLAY y", words, "y ; display ; disp ; DIS ; DISPLAYX"},
    });
}

// DISP abbreviates both DISPA and DISPC, so a search that stopped at the first fitting key would
// miss the rule that takes NOW. DISPB is an #xcommand and cannot be shortened.
TEST(RuleTable, EveryMatchingKeyIsACandidate)
{
    expectExpansions({
        {"#translate __A(<x>) => u(<x>)\n#translate ALPHA => a\n#translate BETA => b",
         "__A(ALPHA + BETA)", "u(a+b)"},
        {"#command DISPA => a\n#xcommand DISPB => b\n#command DISPC NOW => c", "DISP; DISP NOW",
         "a ; c"},
    });
}

// For `SAY 1 NOW` the rule with NOW has three markers against two and wins although it was written
// first. Later in the table does not mean later in the source: DISPOSE stands before DISPLAY in
// the rules, and DISP still gives o.
TEST(RuleTable, MostMarkersWinAndThenTheLaterInTheTable)
{
    expectExpansions({
        {"#command SAY <x> NOW => now(<x>)\n#command SAY <*x*> => any()", "SAY 1 NOW", "now(1)"},
        {"#command SAY <x> => old()\n#xcommand SAY <y> => new()", "SAY 1", "new()"},
        {"#xcommand OUTPUT => old()\n#command OUTPUT => new()", "OUTPUT", "new()"},
        {"#command DISPOSE => o\n#command DISPLAY => l", "DISP", "o"},
        {"#command DISP => a\n#command DISPLAY => b", "DISP", "b"},
        {"#command DISP => a\n#command DISPLAY => b\n#command DISP => c", "DISP", "c"},
        // A #define that does not match leaves the word to the translates.
        {"#define F(a) d\n#xtranslate F => t", "x := F(1) + F", "x := d + t"},
        // The newer rule fails after the winner has matched, at another token.
        {"#xtranslate F(<a>, <b>) => g(<a>, <b>)\n#xtranslate F(<a>) => h(<a>)", "x := F(1, 2) + y",
         "x := g(1, 2) + y"},
    });
}

TEST(RuleTable, EveryKeyOfManyIsFoundAndARedefinitionTakesItsPlace)
{
    constexpr int kDefines = 500;
    std::string rules;
    for (int i = 0; i < kDefines; ++i)
        rules += "#define K" + std::to_string(i) + " v" + std::to_string(i) + "\n";
    // A #define's name keeps its case: k250 stands beside K250 rather than in its place.
    rules += "#define K7 w7\n#define k250 x\n";
    // An Expansion holds bare pointers, so the rules string must stay alive and unchanged during
    // the call. K499 is the last key defined, which is why K500 comes out as it went in.
    expectExpansions({{rules.c_str(), "K0 + K7 + K250 + K499 + K500 + k250",
                       "v0 + w7 + v250 + v499 + K500 + x"}});
}

// `ALL FIEL` is accepted as a short form of ALL FIELDS, but ALL on its own satisfies neither rule
// and the statement stays. The #xcommand pair differs in one last digit, so the words must be
// compared to their end.
TEST(RuleTable, CommandsThatShareAKeyAreToldApartByTheirOtherWords)
{
    expectExpansions({
        {"#command SHOW <x> ALL FIELDS => a(<x>)\n#command SHOW <x> NEXT => b(<x>)",
         "SHOW 1 ALL FIEL; show 2 next; SHOW 3 ALL", "a(1) ; b(2) ; SHOW 3 ALL"},
        {"#xcommand PUT <x> IN widget7 => w7(<x>)\n#xcommand PUT <x> IN widget8 => w8(<x>)",
         "PUT 1 IN WIDGET8; PUT 2 IN WIDG", "w8(1) ; PUT 2 IN WIDG"},
    });
}

TEST(RuleTable, DumpShowsARuleMuchAsItWasWritten)
{
    const Project project;
    project.addHeader("std.ch", "#command SET <x> [TO <l,...>] <w: ON, ALL OFF> <(e)> <*r*> => "
                                "f(<x> <{x}> <.w.> #<r> <\"l\"> <(e)>");
    precomp::QueltPre16 preprocessor;
    project.preprocess(preprocessor, "");

    tString text;
    // Taking front() relies on the header's one rule having reached the command table.
    preprocessor.CommandTable().InOrder().front()->Dump(text);
    // The dump is not a copy of the source: #command appears as #xcommand, and each entry of a
    // restricted marker is followed by a comma.
    EXPECT_EQ(text.view(), "#xcommand SET x[TO <l ,...> ]<w:ON ,ALL OFF ,><(e)> <*r*>  => "
                           "f ( x <{x}><.w.>#<r><\"l\"><(e)> \n ");
}

// Plain words and punctuation count like markers: F(a, b) gives F, the bracket, a, the comma, b
// and the closing bracket, six in all. The brackets of an optional clause add nothing, though its
// contents do, and the result side is left out.
TEST(RuleTable, ARuleCountsTheMarkersOfItsPattern)
{
    const struct {
        const char* rule;
        int markers;
    } rules[] = {
        {"#define A 1", 1},
        {"#define A 1 + 2", 1},
        {"#define F(a, b) a", 6},
        {"#xtranslate F(<a>) => <a>", 4},
        {"#command SET <x> [TO <y> [ADDITIVE]] => f()", 5},
    };
    for (const auto& [rule, markers] : rules) {
        const Project project;
        project.addHeader("std.ch", rule);
        precomp::QueltPre16 preprocessor;
        project.preprocess(preprocessor, "");
        int rulesFound = 0;
        for (const precomp::tXChgArray* table :
             {&preprocessor.DefineTable(), &preprocessor.TranslateTable(),
              &preprocessor.CommandTable()}) {
            for (const precomp::tBaseXChg* found : table->InOrder()) {
                EXPECT_EQ(found->MatchMarkerCount(), markers) << rule;
                ++rulesFound;
            }
        }
        // Without this count, a rule that never reached a table would pass, since the loop above
        // would have nothing to compare.
        EXPECT_EQ(rulesFound, 1) << rule;
    }
}
