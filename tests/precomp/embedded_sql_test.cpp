/*
 * Checks how a BeginSql block becomes one __execSql call whose second argument builds the query as
 * a string expression. expectSql wraps each body in the same block and compares everything but the
 * leading empty lines; the last test compares those too, along with columns and the flag.
 */
#include "tests/precomp/project.h"

#include <gtest/gtest.h>

namespace {

// The string expression that each body becomes.
void expectSql(std::initializer_list<Example> examples)
{
    const Project project;
    for (const auto& [body, expected] : examples) {
        const std::string output = project.preprocess("BeginSql Alias q\n" + body + "\nEndSql\n");
        // The call stands on the line of EndSql, so the number of empty lines before it varies
        // with the body.
        EXPECT_EQ(output.substr(output.find_first_not_of('\n')),
                  "__execSql(q," + expected + ",{},.F.)")
            << body;
    }
}

} // namespace

TEST(EmbeddedSql, PercentWordsAreSplicedIn)
{
    // Names come out in capitals, whatever their case in the body. After the comma, %order% takes
    // a number for IndexKey or a quoted name for DBNickIndexKey.
    expectSql({
        {"SELECT * FROM %table:sa1% WHERE t.%notdel%",
         R"(" SELECT * FROM  "+RetSqlName('SA1')+" WHERE t.D_E_L_E_T_= ' '")"},
        {"a=%exp:cVar%", R"(" a= "+___SQLGetValue(CVAR))"},
        {"a = %xfilial:SA1% b", R"(" a =  '" +xFilial('SA1')+"'  b")"},
        {"FROM %temp-table:cTmp% t", R"(" FROM " + CTMP +" t")"},
        {"BY %order:SA1%", R"(" BY  "+ SqlOrder(SA1->(IndexKey())))"},
        {"BY %order: SA1 , 2%", R"(" BY  "+ SqlOrder(SA1->(IndexKey(2))))"},
        {"BY %order:SA1,'nick'%", R"(" BY  "+ SqlOrder(SA1->(DBNickIndexKey('NICK'))))"},
    });
}

TEST(EmbeddedSql, StringsAreSingleQuoted)
{
    // A double quote inside a string would end the literal around the query, so it is joined in as
    // chr(34).
    expectSql(
        {{R"(a = "x" OR b = '' OR c = 'p"q')", R"(" a = 'x' OR b = '' OR c = 'p"+chr(34)+"q'")"}});
}

TEST(EmbeddedSql, AnyBodyGivesOneWellFormedCall)
{
    expectSql({
        {"", R"("")"},
        {"%exp:a%", R"("  "+___SQLGetValue(A))"},
        {"x %exp:a% %temp-table:b%", R"(" x  "+___SQLGetValue(A)+" " + B )"},
        {"BY %order:T% DESC", R"(" BY  "+ SqlOrder(T->(IndexKey()))+" DESC")"},
        {"a; b\nc", R"(" a ; b c")"},
        {"a, [b]", R"(" a, [b]")"},
        {"#ifdef NO\na\n#else\nb\n#endif", R"(" b")"},
    });
}

TEST(EmbeddedSql, ColumnsAndTheNoParserFlagServeOneBlock)
{
    // NUMERIC passes on its own two arguments, while DATE and LOGICAL give fixed ones. The second
    // block gets {} and .F., so neither columns nor flag carry over.
    expectOutputs({{"BeginSql Alias 'one'\n"
                    "  COLUMN val AS NUMERIC(12, nDec), due AS DATE\n"
                    "  COLUMN ok AS LOGICAL\n"
                    "  %noparser%\n"
                    "  SELECT 1\n"
                    "EndSql\n"
                    "BeginSql Alias two\n"
                    "  SELECT 2\n"
                    "EndSql\n",
                    "\n\n\n\n\n"
                    R"(__execSql("one"," SELECT 1",)"
                    R"({{"val","N",12,nDec},{"due","D",8,0},{"ok","L",1,0}},.T.))"
                    "\n\n\n"
                    R"(__execSql(two," SELECT 2",{},.F.))"}});
}
