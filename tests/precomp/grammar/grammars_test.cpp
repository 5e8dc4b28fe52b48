// The numbers here are written out, not taken from productions.h: they are stored in precompiled
// headers, and a slip in that file has to show.

#include "precomp/grammar/grammars.h"

#include "parser/parser.h"
#include "precomp/checker.h"
#include "precomp/grammar/lexers.h"

#include <gmock/gmock.h>

#include <random>
#include <span>
#include <sstream>

namespace precomp {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

// What a parse reduced, and the text of the token at which it failed, if it did.
struct Outcome {
    std::vector<uint32_t> productions;
    std::string failedAt;
    uint32_t failedLine = 0;
    uint32_t failedOffset = 0;
};

class Recorder : public SSYacc {
public:
    Outcome outcome;

private:
    SSYaccStackElement* reduce(uint32_t production, uint32_t) override
    {
        outcome.productions.push_back(production);
        return newStackElement();
    }

    int syntaxError(uint32_t, SSLexLexeme& lexeme) override
    {
        outcome.failedAt = lexeme.text();
        outcome.failedLine = lexeme.line();
        outcome.failedOffset = lexeme.offset();
        return 1;
    }
};

Outcome parse(const SSLexTable& lexTable, const SSYaccTable& yaccTable, const std::string& text)
{
    SSLexStringConsumer consumer(text, ConsumerType::Text);
    SSLex lexer(consumer, lexTable);
    Recorder parser;
    parser.setLex(lexer);
    parser.setTable(yaccTable);
    parser.parse();
    return parser.outcome;
}

Outcome parseSource(const std::string& line)
{
    return parse(preprocessorLexTable(), preprocessorYaccTable(), line + "\n");
}

Outcome check(const std::string& line)
{
    return parse(checkerLexTable(), checkerYaccTable(), line + "\n");
}

struct Sample {
    const char* text;
    std::vector<uint32_t> productions; // some of those that it needs
};

struct Spelled {
    TokenType type;
    const char* text;
};

// Every token of the preprocessor that may stand between two operands, whether the checker's
// shortcut joins by it or not.
std::span<const Spelled> joiners()
{
    using enum Production;
    static constexpr Spelled kJoiners[] = {
        {Plus, "+"},       {Minus, "-"},         {Star, "*"},      {Slash, "/"},
        {Greater, ">"},    {GreaterEqual, ">="}, {Less, "<"},      {LessEqual, "<="},
        {Equal, "="},      {EqualEqual, "=="},   {Comma, ","},     {Dot, "."},
        {Arrow, "->"},     {Dollar, "$"},        {Ampersand, "&"}, {NotEqual, "#"},
        {Increment, "++"}, {Decrement, "--"},    {Percent, "%"},   {Power, "^"},
        {Or, ".or."},      {And, ".and."},       {Not, ".not."},   {Bang, "!"},
        {Assign, ":="},    {PlusAssign, "+="},   {Colon, ":"},     {Bar, "|"},
        {At, "@"},         {Question, "?"},
    };
    return kJoiners;
}

// The checker's own list, spelled. An operator that the table above lacks fails here, so that
// none goes untried.
std::vector<Spelled> plainOperators()
{
    std::vector<Spelled> spelled;
    for (const TokenType type : AYaccClass::kPlainOperators) {
        const auto found = std::ranges::find(joiners(), type, &Spelled::type);
        if (found == joiners().end())
            ADD_FAILURE() << "no spelling for token type " << static_cast<int>(type);
        else
            spelled.push_back(*found);
    }
    return spelled;
}

void expectAccepted(Outcome (*run)(const std::string&), std::initializer_list<Sample> samples)
{
    for (const Sample& sample : samples) {
        const Outcome outcome = run(sample.text);
        EXPECT_EQ(outcome.failedAt, "") << sample.text;
        EXPECT_THAT(outcome.productions, IsSupersetOf(sample.productions)) << sample.text;
    }
}

TEST(PreprocessorGrammar, ReducesAStatementTokenByToken)
{
    EXPECT_THAT(parseSource("\nif x").productions,
                ElementsAre(3, 2, 187, 125, 39, 120, 40, 116, 40, 5, 1));
}

TEST(PreprocessorGrammar, GivesEachTokenItsType)
{
    const std::pair<uint32_t, const char*> runs[] = {
        {73,
         "'' -> $ > >= < <= . == & , # + ++ -- - / * % ^ .or. .and. .not. .t. .f. ! ( ) [ ] { } "
         "= += -= *= /= := : | @ ;x 1 a \"s\" ? \\<"},
        {123, "'s' \\f.ch nil m-> %exp:a% %xfilial:a% %table:a% %temp-table:a% %notdel% %order:a% "
              "%noparser%"},
        {151,
         "announce try endtry catch throw begin sequence break recover using declare do with "
         "case endcase otherwise while exit loop end enddo procedure field-> _field ->end local "
         "private public return extern in for to next step function if iif else elseif endif "
         "nil static main _ObjNewClass _ObjClassData _ObjClassMethod _ObjEndClass alias column "
         "date numeric logical as"},
    };
    for (auto [type, texts] : runs) {
        std::istringstream stream(texts);
        for (std::string text; stream >> text; ++type)
            EXPECT_THAT(parseSource(text).productions, Contains(type)) << text;
    }
    expectAccepted(parseSource, {{"a ;\nb ;// c\nd", {120, 121, 122}}});
}

TEST(PreprocessorGrammar, AcceptsDirectives)
{
    expectAccepted(
        parseSource,
        {
            {"#include \"a\"", {53, 52, 6, 4}},
            {"#include 'a' ", {54, 50, 6}},
            {"#define A 1", {42, 11}},
            {"#define A", {44, 12}},
            {"#define F( a ,;\n,if) a", {41, 17, 15, 18, 48, 16, 13}},
            {"#define F(a)", {14}},
            {"#undef A\n#error\n#error x\n#stdout\n#stdout x", {19, 20, 21, 26, 27}},
            {"#ifdef A\n#ifndef if\n#else\n#endif", {43, 22, 47, 23, 24, 25}},
            {"#command A <a> <b,...> <*c*> <(d)> =>", {28, 29, 30, 31, 59, 55, 58, 60, 34, 7}},
            {"#xcommand <a: if,b c,&,;\n> => b", {67, 68, 69, 70, 71, 72, 56, 35, 38, 32, 8}},
            {"#translate <a:& > => <a> #<a> <\"a\">", {57, 65, 62, 63, 36, 37, 9}},
            {"#xtranslate a => <(a)> <{a}> <.a.> #define B", {66, 61, 64, 12, 33, 10}},
        });
}

TEST(PreprocessorGrammar, AcceptsAnSqlBlockWithColumns)
{
    // The block is a token of a line, which needs a line feed of its own.
    expectAccepted(
        parseSource,
        {
            {"BeginSql Alias cA \n column a as date, b as logical\n column c as numeric(9, n)\n"
             " select 1\n EndSql\n",
             {135, 149, 150, 145, 142, 146, 143, 147, 148, 144, 141, 138, 139, 137, 134}},
            {"beginsql alias 'A'\nx\nendsql\n", {136, 134}},
        });
}

TEST(PreprocessorGrammar, StopsAtTheTokenThatCannotFollow)
{
    const std::pair<const char*, const char*> failures[] = {
        {"x := 1 ; ; // note", "; ; //"},
        {"a => b", " => "},
        {"f(...)", "..."},
        {"#define F()", ")"},
        {"#include a", "a"},
        {"#else x", "x"},
        {"#command a < b + =>", "+"},
        {"endsql", "endsql"},
    };
    for (const auto& [text, token] : failures)
        EXPECT_EQ(parseSource(text).failedAt, token) << text;
}

TEST(CheckerGrammar, ReducesAnExpression)
{
    EXPECT_THAT(check("(a+1)").productions,
                ElementsAre(6, 145, 161, 119, 112, 115, 164, 119, 114, 101, 78, 173, 119, 112, 101,
                            78, 77, 3, 2, 1));
}

TEST(CheckerGrammar, AcceptsExpressionsAndStatements)
{
    expectAccepted(
        check,
        {
            {"(a, , b := -1.5 * -c)", {199, 197, 172, 69, 68, 162, 113, 121}},
            {"(!a .and. b $ 'c' .or. x[1]++ == nil)", {103, 100, 111, 99, 144, 186, 171}},
            {"(o:m(1):n + f():g + {|a| a, {}})", {175, 174, 98, 232, 193}},
            {"(a->b + m->c + field->d + (e)->(f) + a->end + &g. + &(h))",
             {129, 126, 135, 143, 131, 133, 158, 157}},
            {"iif(a,,substr(b,1,2)) + len(month)", {181, 184, 84, 91, 11}},
            {"static function f(a,b)\nlocal c := 1, d[2]\nreturn c", {46, 49, 41, 64, 65, 58, 190}},
            {"for i := 1 to 9 step 2\nif a\nexit\nelseif b\nelse\nloop\nendif\nnext",
             {207, 209, 203, 217, 219, 204, 212, 205}},
            {"do case\ncase a\nwhile b\nenddo\notherwise\nend case", {223, 200, 227, 231, 222}},
            {"begin sequence\nbreak\nrecover using e\nend", {245, 239, 237}},
            {"_ObjNewClass(a,)\n_ObjClassData(b,,hidden,1)\n_ObjEndClass()", {247, 256, 250, 252}},
        });
}

TEST(CheckerGrammar, StopsWhereAnExpressionEnds)
{
    const std::pair<const char*, const char*> failures[] = {
        {"(a + b c)", "c"},   {"(a +)", ")"},    {"(1 to 2)", "to"},
        {"(len(a, b))", ","}, {"(a + -b)", "-"}, {"(space + upper - 1)", "-"},
        {"(a", "\n"},
    };
    for (const auto& [text, token] : failures)
        EXPECT_EQ(check(text).failedAt, token) << text;
}

// The checker runs the grammar in a loop of its own; the parser runtime is the judge.
TEST(CheckerGrammar, TheCheckerFailsWhereTheParserFails)
{
    AYaccClass checker;
    for (const char* text : {"(a+1)", "(a, , b := -1.5 * -c)", "(o:m(1):n + {|a| a, {}})",
                             "iif(a,,substr(b,1,2)) + len(month)", "(a + b c)", "(a +)", "(1 to 2)",
                             "(len(a, b))", "(space + upper - 1)", "(a", "if a",
                             "for i := 1 to 9\nnext\nnext", "(\"s\" SIZE 4)", ")"}) {
        const Outcome judged = check(text);
        const AYaccClass::Result result = checker.Check(text);
        if (judged.failedAt.empty()) {
            EXPECT_EQ(result.outcome, AYaccClass::Result::Valid) << text;
            continue;
        }
        EXPECT_EQ(result.outcome, AYaccClass::Result::SyntaxError) << text;
        EXPECT_EQ(result.line, judged.failedLine) << text;
        EXPECT_EQ(result.offset, judged.failedOffset) << text;
    }
    EXPECT_EQ(checker.Check("(a ~ b)").outcome, AYaccClass::Result::InvalidToken);
}

// The checker takes these forms for whole expressions without a parse, so each must parse: names,
// numbers and strings joined by arithmetic and comparison operators, calls, and lists of them.
TEST(CheckerGrammar, ParsesEveryFormThatTheCheckerTakesWithoutAParse)
{
    const std::vector<std::string> operands = {"a",    "12",         "\"s\"",         "f()",
                                               "f(a)", "f(a, \"\")", "f(g(a) > 1, b)"};
    const std::vector<Spelled> operators = plainOperators();
    const auto joined = [&](const std::vector<std::string>& left) {
        std::vector<std::string> longer;
        for (const std::string& expression : left)
            for (const Spelled& op : operators)
                for (const std::string& operand : operands)
                    longer.push_back(expression + " " + op.text + " " + operand);
        return longer;
    };
    const std::vector<std::string> pairs = joined(operands);

    AYaccClass checker;
    const auto expectParses = [&](const std::string& form) {
        EXPECT_EQ(checker.Check("(" + form + ")").outcome, AYaccClass::Result::Valid) << form;
    };
    for (const auto& expressions : {operands, pairs})
        for (const std::string& e : expressions)
            for (const std::string& form :
                 {e, e + ", a", "1, " + e, "f(" + e + ")", "f(a, " + e + ")"})
                expectParses(form);
    for (const std::string& triple : joined(pairs))
        expectParses(triple);
}

// Tokens typed as the preprocessor types them, and their text for messages.
struct Statement {
    tTknString line{1};
    std::string text;

    void add(const char* word, TokenType type, const char* spacing)
    {
        if (text.empty())
            spacing = "";
        line.tokens.Emplace(tString(word), type, tString(spacing));
        (text += spacing) += word;
    }
};

// Sums, products, comparisons and lists of names, numbers and strings, some of them calls, joined
// by the checker's operators half the time and by any other joiner otherwise, blank or not.
class ExpressionMaker {
public:
    void make(Statement& statement, int depth = 0)
    {
        operand(statement, depth);
        for (uint32_t joins = pick(4); joins > 0; --joins) {
            const Spelled& joiner =
                pick(2) ? plain_[pick(plain_.size())] : joiners()[pick(joiners().size())];
            statement.add(joiner.text, joiner.type, spacing());
            operand(statement, depth);
        }
    }

private:
    void operand(Statement& statement, int depth)
    {
        using enum Production;
        // Names that the checker keeps for itself stand beside free ones.
        static constexpr Spelled kOperands[] = {
            {Identifier, "a"},    {Identifier, "b2"},    {Identifier, "_x"},
            {Identifier, "para"}, {Identifier, "upper"}, {Number, "1"},
            {Number, "12"},       {String, "\"s\""},     {SingleQuotedString, "'s'"},
            {True, ".t."},
        };
        static constexpr const char* kFunctions[] = {"f", "len", "upper"};
        if (depth < 2 && pick(4) == 0) {
            statement.add(kFunctions[pick(std::size(kFunctions))], Identifier, spacing());
            statement.add("(", OpenParen, "");
            if (pick(3) != 0)
                make(statement, depth + 1);
            statement.add(")", CloseParen, "");
            return;
        }
        const Spelled& word = kOperands[pick(std::size(kOperands))];
        statement.add(word.text, word.type, spacing());
    }

    const char* spacing() { return pick(4) ? " " : ""; }
    size_t pick(size_t count) { return random_() % count; }

    const std::vector<Spelled> plain_ = plainOperators();
    std::mt19937 random_{19}; // its numbers are the same on every platform
};

// Where an expression ends does not depend on whether a word that cannot go on with it follows.
// Alone, a range that the shortcut takes goes without the parse; followed by TO, which no
// expression takes, every range goes through it. So the two agree only where the shortcut gives
// the parse's answer.
TEST(CheckerGrammar, TheShortcutEndsExpressionsWhereTheParseEndsThem)
{
    constexpr int kStatements = 20000;
    AYaccClass checker;
    ExpressionMaker maker;
    int whole = 0;
    for (int count = 0; count < kStatements; ++count) {
        Statement statement;
        maker.make(statement);
        int alone = statement.line.LastIndex();
        const bool lexes = checker.CheckExpression(statement.line, 0, alone);
        whole += lexes && alone == statement.line.LastIndex();

        statement.add("to", TokenType::To, " ");
        int followed = statement.line.LastIndex();
        ASSERT_EQ(checker.CheckExpression(statement.line, 0, followed), lexes) << statement.text;
        if (lexes) {
            ASSERT_EQ(followed, alone) << statement.text;
        }
    }
    // Else the statements would hardly try the shortcut.
    EXPECT_GT(whole, kStatements / 4);
}

} // namespace
} // namespace precomp
