/*
 * Runs two lexers, the preprocessor's and the checker's, over short inputs and compares the tokens
 * they give with expected lists. An input goes through preprocessorTokens or checkerTokens, which
 * build a lexer over the text and let tokensOf drain it into one line of names. The expect helpers
 * take either function as a Tokenizer, so the same checks serve both grammars. The last two tests
 * construct the lexers themselves, to try files as input and table and to look up names by number.
 */
#include "precomp/grammar/lexers.h"

#include "checker.l.h"
#include "lib_base/text/ascii.h"
#include "precomp/grammar/grammars.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

namespace precomp {
namespace {

using namespace std::string_view_literals;

// The names of the tokens of the input, with "EOL" for a line feed. A token's text follows in
// brackets where it differs from the name; "INVALID" ends the list at an invalid token.
std::string tokensOf(SSLex&& lexer)
{
    std::string list;
    try {
        // A null lexeme marks the end of the input and ends the loop.
        while (const SSRef<SSLexLexeme> lexeme{lexer.nextLexeme()}) {
            const std::string name = lexer.tokenName(lexeme->token());
            const std::string lexemeText(lexeme->text());
            list += name == "\n" ? "EOL" : name;
            // The text is compared with the real name, not with "EOL". A plain line feed therefore
            // has no brackets, while an end of line that took more text shows it, as in "EOL[;\n
            // \n]".
            list += lexemeText == name ? " " : "[" + lexemeText + "] ";
        }
    } catch (const SSException&) {
        // The tokens read before the invalid one stay in the list, so a case also shows how far
        // the lexer came.
        list += "INVALID ";
    }
    // Drops the blank that follows the last token. Input without tokens, such as an open comment,
    // gives an empty string.
    return std::string(trimmed(list));
}

std::string preprocessorTokens(std::string_view text)
{
    // The consumer is a named local because it has to outlive the lexer, a temporary that dies at
    // the end of the return statement.
    SSLexStringConsumer consumer(text, ConsumerType::Text);
    return tokensOf(QueltPreLexClass(consumer, preprocessorLexTable()));
}

std::string checkerTokens(std::string_view text)
{
    SSLexStringConsumer consumer(text, ConsumerType::Text);
    return tokensOf(ALexClass(consumer, checkerLexTable()));
}

using Tokenizer = std::string (*)(std::string_view);

// Views rather than C strings, because an input may hold null bytes. Such a literal needs the sv
// suffix: without it the view would end at the first null byte.
struct Case {
    std::string_view text;
    std::string_view tokens;
};

void expectTokens(Tokenizer tokenize, std::initializer_list<Case> cases)
{
    for (const Case& each : cases)
        EXPECT_EQ(tokenize(each.text), each.tokens) << "in: " << each.text;
}

// Splits at whitespace, so a word of these lists can't hold a blank itself. The empty braces are
// the end-of-stream iterator.
std::vector<std::string> wordsOf(const char* text)
{
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

// Each of the words is the token of its own name from `shortest` letters on, and no further.
void expectKeywords(Tokenizer tokenize, size_t shortest, const char* words)
{
    for (const std::string& word : wordsOf(words)) {
        // Goes one letter past the word, to show that a longer name is no longer the keyword.
        for (size_t length = 1; length <= word.size() + 1; ++length) {
            // With "while" and a shortest of 4, the texts are W, WH, WHI, WHIL, WHILE and WHILEZ,
            // and of these WHIL and WHILE must be the keyword. Upper case makes the text differ
            // from the token's name, so the brackets are there to compare, and it shows that case
            // doesn't matter.
            const std::string text = upperCased(word + "z").substr(0, length);
            const bool isKeyword =
                length >= std::min(shortest, word.size()) && length <= word.size();
            // Compares two truth values. A text that is too short need only not be this keyword;
            // it may well be another one, as END is on the way to ENDIF.
            EXPECT_EQ(tokenize(text) == word + "[" + text + "]", isKeyword) << text;
        }
    }
}

// For tokens whose text equals their name, which tokensOf writes without brackets. The words are
// read one at a time, so neighbouring operators can't merge.
void expectSelfNamed(Tokenizer tokenize, const char* words)
{
    for (const std::string& word : wordsOf(words))
        EXPECT_EQ(tokenize(word), word);
}

// Longer than any word, so that std::min in expectKeywords falls back to the word's own length and
// no abbreviation is accepted.
constexpr size_t kWholeWord = std::string::npos;

TEST(PreprocessorLexer, DropsControlAndHighBytesButRejectsThoseWithoutARule)
{
    // Between tokens the bytes of the first case vanish, the backquote among them, but \x7F and
    // \x80 are errors there. Inside strings and comments both are accepted. A tilde may continue a
    // name but not begin one.
    expectTokens(preprocessorTokens,
                 {
                     {"a\0\x01\x1F\r\x0B`\x81\xFF+"sv, "identName[a] +"},
                     {"'\0\x7F\x80'/*\0\x80*///\0\x7F"sv, "SQSTRING[\0\x7F\x80]"sv},
                     {"a~b ~c", "identName[a~b] spc[ ] INVALID"},
                     {"\x7F", "INVALID"},
                     {"\x80", "INVALID"},
                 });
}

TEST(PreprocessorLexer, CommentsLeaveOnlyTheirLastLineFeed)
{
    // A line that starts with an asterisk is a comment, and it merges with the line feed before
    // it, so two such lines in a row still give one EOL. At the very start of the input no line
    // feed precedes the asterisk, and it stays an operator. A block comment that is never closed
    // swallows the rest without an error.
    expectTokens(preprocessorTokens, {
                                         {"a/* *\n/ **/b", "identName[a] identName[b]"},
                                         {"a// x\r\nb&& y\n", "identName[a] EOL identName[b] EOL"},
                                         {"a\n \t* x\n* y\nb", "identName[a] EOL identName[b]"},
                                         {"// x\n * y\n+", "EOL +"},
                                         {"*a", "* identName[a]"},
                                         {"/* open", ""},
                                     });
}

TEST(PreprocessorLexer, SemicolonContinuesALineUnlessTheNextIsEmpty)
{
    // A continuation takes the line feed with it, so an asterisk on the next line is an operator
    // and not a comment. A comment after the semicolon disappears together with its line feed.
    // When an empty line follows, the whole run becomes one EOL. Without a comment this needs both
    // lines to end alike: "\n\r\n" and "\r\n\n" after the semicolon give IgnoreEol and a separate
    // EOL.
    expectTokens(preprocessorTokens, {
                                         {"; \r\n\t+", "IgnoreEol[; \r\n\t] +"},
                                         {";\n*", "IgnoreEol[;\n] *"},
                                         {"; // x\n+", "IgnoreComment[; //] +"},
                                         {";&& x\n\n", "IgnoreComment[;&&] EOL"},
                                         {"; ; // x\n+", "IgnoreCommentEsp[; ; //] +"},
                                         {";;// x", "; IgnoreComment[;//]"},
                                         {";\n \n+", "EOL[;\n \n] +"},
                                         {";\r\n\r\n", "EOL[;\r\n\r\n]"},
                                         {";\n\r\n", "IgnoreEol[;\n] EOL"},
                                         {";\r\n\n", "IgnoreEol[;\r\n] EOL"},
                                         {"; // x\r\n \n", "EOL[; // x\r\n \n]"},
                                     });
}

TEST(PreprocessorLexer, StringsAndBackslashes)
{
    // The text of a string comes without its quotes, that of a NullStr with them. An unclosed
    // string ends at the line feed and swallows it, but after a carriage return the line feed
    // remains as an EOL. ESPCH holds the escaped character without its backslash, and a line feed
    // can't be escaped.
    expectTokens(preprocessorTokens,
                 {
                     {R"("a'//"'b"')", R"(STRING[a'//] SQSTRING[b"])"},
                     {"\"\"'''\n\"\n", "NullStr[\"\"] NullStr[''] NullStr['\n] NullStr[\"\n]"},
                     {"'abc\n+", "SQSTRING[abc] +"},
                     {"\"abc\r\n+", "STRING[abc] EOL +"},
                     {R"(\dir\f.ch.x)", R"(fileName[\dir\f.ch] . identName[x])"},
                     {R"(\"\\\<)", R"(ESPCH["] ESPCH[\] ESPCH[<])"},
                     {"\\\n", "INVALID"},
                 });
}

TEST(PreprocessorLexer, DirectivesTakeTheirBlanks)
{
    // These directives include the blanks before the hash sign, after it and behind the word in
    // their text.
    for (const std::string& word : wordsOf(
             "command xcommand translate xtranslate include define error else endif stdout undef"))
        EXPECT_EQ(preprocessorTokens(" # " + word + "\t"), "_" + word + "[ # " + word + "\t]");
    // Unlike those above, ifdef and ifndef leave the following blank as a token. The word after
    // #define is a name even if it is a keyword, which is why the first "if" is an identName and
    // the second is not. A hash sign that does not come first on its line starts no directive.
    expectTokens(preprocessorTokens,
                 {
                     {"#  IFDEF X", "_ifdef[#  IFDEF] spc[ ] identName[X]"},
                     {"#ifndefX", "_ifndef[#ifndef] identName[X]"},
                     {"#define if if", "_define[#define ] identName[if] spc[ ] if"},
                     {"#define 1F(a", "_define[#define ] funcName[1F(] identName[a]"},
                     {"#define (", "_define[#define ] INVALID"},
                     {"a #if", "identName[a] spc[ ] # if"},
                     {"a => b", "identName[a] =>[ => ] identName[b]"},
                 });
}

TEST(PreprocessorLexer, OperatorsNumbersAndAliases)
{
    expectSelfNamed(preprocessorTokens, "-> $ > >= < <= = == & , # + - / * % ^ ! ( ) [ ] { } := += "
                                        "-= *= /= => : | @ ? . ... ; .or. .and. .not. .t. .f.");
    // A name may begin with a digit here, so "1a" is one token, and "1." is a number and a dot.
    // MEMVAR can be shortened to "memv" or "m" before an arrow, but not to "mem". An arrow
    // followed by a name that begins with "end" is one token, so that a field called End is not
    // taken for the keyword.
    expectTokens(
        preprocessorTokens,
        {
            {"<>!=**++--.Or...", "#[<>] #[!=] ^[**] ICR[++] DCR[--] .or.[.Or.] . ."},
            {"1a,1~,1.5a,.5,1.", "identName[1a] , identName[1~] , number[1.5] identName[a] , "
                                 "number[.5] , number[1] ."},
            {"MEMVAR ->m->memv->MEM->",
             "memvar[MEMVAR ->] memvar[m->] memvar[memv->] identName[MEM] ->"},
            {"Field\t->field", "fieldAliasOp[Field\t->] identName[field]"},
            {"a->End->end_1", "identName[a] aliasend[->End] aliasend[->end_1]"},
        });
}

TEST(PreprocessorLexer, PercentWords)
{
    // A percent word ends at the first percent sign that can close it, so two may stand back to
    // back. If its content doesn't fit, as with a pipe or a line feed in %exp or a bare name as
    // the second part of %order, the text falls apart into ordinary tokens instead of being an
    // error.
    expectTokens(
        preprocessorTokens,
        {
            {"%Exp:f('a', {1})\t%%", "sqlexp[%Exp:f('a', {1})\t%] %"},
            {"%exp:|%", "% identName[exp] : | %"},
            {"%exp:\n%", "% identName[exp] : EOL %"},
            {"%xFilial: A1 %%table:1%", "sqlxfilial[%xFilial: A1 %] sqltable[%table:1%]"},
            {"%temp-table:t%", "sqlTempTable[%temp-table:t%]"},
            {"%order:a%%order:a,%", "sqlorder[%order:a%] sqlorder[%order:a,%]"},
            {"%order: a , 12 %%order:a,'n'%", "sqlorder[%order: a , 12 %] sqlorder[%order:a,'n'%]"},
            {"%order:a,n%", "% identName[order] : identName[a] , identName[n] %"},
            {"%notDel%%NOPARSER%", "sqlnotdel[%notDel%] sqlnoparser[%NOPARSER%]"},
        });
}

TEST(PreprocessorLexer, KeywordSpellings)
{
    expectKeywords(preprocessorTokens, 4,
                   "announce sequence recover declare endcase otherwise procedure private public "
                   "return static begin break using while local function enddo endif");
    expectKeywords(preprocessorTokens, kWholeWord,
                   "beginsql endsql alias try throw catch endtry do with case exit loop end in for "
                   "to next step if iif else nil");
    // Five letters at least, since the first four spell the keyword else.
    expectKeywords(preprocessorTokens, 5, "elseif");
    expectSelfNamed(preprocessorTokens, "COLUMN AS NUMERIC DATE LOGICAL _ObjNewClass _ObjClassData "
                                        "_ObjClassMethod _ObjEndClass");
    // Abbreviations are not general: "exte" is extern, but "metho" is a plain name. The lower-case
    // "_objnewclass" is no keyword either, whereas "date" still gives DATE. As the tilde continues
    // a name, "end~" is not the keyword end.
    expectTokens(preprocessorTokens,
                 {
                     {"exte,external,_fiel,Main",
                      "extern[exte] , extern[external] , field[_fiel] , main_func[Main]"},
                     {"method,metho,date", "function[method] , identName[metho] , DATE[date]"},
                     {"_objnewclass,end~", "identName[_objnewclass] , identName[end~]"},
                 });
}

TEST(CheckerLexer, DropsBlanksCommentsAndDirectives)
{
    // "Eol" is the checker's own token name, not the "EOL" that tokensOf writes. A semicolon is
    // one, and so is a whole run of line feeds. Line comments and directives take their line feeds
    // with them. A string goes on after a line feed and gives one token for each line, the first
    // keeping its carriage return.
    expectTokens(checkerTokens,
                 {
                     {" \t\r;\n\n", "Eol[;] Eol[\n\n]"},
                     {"/* *\n**/+// x\n\n-#xTranslate y\n*", "+ - *"},
                     {"#Line# line", "line[#Line] # identName[line]"},
                     {"''\"\"'a\r\nb\"'", "NullStr[''] NullStr[\"\"] STRING[a\r] STRING[b\"]"},
                 });
    // Each of these is invalid on its own. The colon and the ampersand have meaning only together
    // with what follows them, and a digit after a colon does not do.
    for (const std::string& text : wordsOf("` ~ \x01 \x7F \xE9 ? \\ : & :1"))
        EXPECT_EQ(checkerTokens(text), "INVALID") << text;
}

TEST(CheckerLexer, OperatorsNamesAndMacros)
{
    expectSelfNamed(checkerTokens, "> >= < <= = == , # + - / * % ** ! ( ) [ ] { } := += -= *= /= . "
                                   "| @ .or. .and. .not. .t. .f.");
    // The checker splits a number at the dot, and its names can't begin with a digit, so "1a~" is
    // two tokens. A colon takes the name after it into its own token, blanks included, which keeps
    // members called end or if from being keywords.
    expectTokens(
        checkerTokens,
        {
            {"-> $ <> != ^ ++ --", "AliasOp[->] InStr[$] #[<>] #[!=] **[^] ICR[++] DCR[--]"},
            {"1.5 1a~", "number[1] fract[.5] number[1] identName[a~]"},
            {"o: end :: if", "identName[o] objPart[: end] identName[:: if]"},
            {"&1 &a. &a.b & (",
             "macroName[&1] macroNamePoint[&a.] macroNamePointIdent[&a.b] macroFunct[& (]"},
            {"m ->field ->a->endx",
             "memvar[m ->] fieldAliasOp[field ->] identName[a] aliasend[->endx]"},
        });
}

TEST(CheckerLexer, KeywordSpellings)
{
    expectKeywords(
        checkerTokens, 4,
        "announce begin sequence break recover using declare endcase otherwise while "
        "procedure local private public return function parameters static month cmonth "
        "fcount lastrec ltrim rtrim transform fieldname pcount seconds deleted select flock "
        "rlock reccount recno devpos setpos upper lower found space replicate valtype "
        "empty inkey round substr strzero enddo endif");
    expectKeywords(checkerTokens, kWholeWord,
                   "do with case exit loop end in for to next step if iif else val nil len try "
                   "throw catch as");
    expectKeywords(checkerTokens, 5, "elseif");
    // DBSELECTA is the shortest form.
    expectKeywords(checkerTokens, 9, "dbselectarea");
    expectSelfNamed(checkerTokens, "HIDDEN READONLY _StkVarDef _Super _ObjNewClass _ObjClassData "
                                   "_ObjClassMethod _ObjEndClass");
    // "trim" gives the token rtrim, while trim is the token of "alltrim", which has no short form.
    // "_stkvardef" is recognised in lower case but "_super" is not, and "method" is a plain name
    // here, unlike in the preprocessor.
    expectTokens(
        checkerTokens,
        {
            {"alltrim trim allt main", "trim[alltrim] rtrim[trim] identName[allt] __main[main]"},
            {"externa _field _stkvardef", "extern[externa] field[_field] _StkVarDef[_stkvardef]"},
            {"method _super", "identName[method] identName[_super]"},
        });
}

TEST(Lexers, ReadTheirInputAndTheirTableFromFiles)
{
    const TempDir dir;
    const WorkingDirectory inside(dir.path());
    // Built from the array's range, so null bytes in the table don't cut the image short.
    const std::string image(std::begin(tables::kCheckerLexer), std::end(tables::kCheckerLexer));
    dir.write("input", "a 1");
    dir.write("table", image);

    EXPECT_EQ(tokensOf(QueltPreLexClass("input")), "identName[a] spc[ ] number[1]");
    EXPECT_EQ(tokensOf(ALexClass("input", "table")), "identName[a] number[1]");
    // The checker's tokens 99 and 97, under the preprocessor's names for these numbers.
    EXPECT_EQ(tokensOf(QueltPreLexClass("input", "table")), "-=[a] :=[1]");

    EXPECT_THROW(QueltPreLexClass("missing"), SSException);
    // Without a table name the checker's lexer needs the file written next, and throws as long as
    // it is absent. The preprocessor's lexer did without a table file above.
    EXPECT_THROW(ALexClass("input"), SSException);
    dir.write(".\\quelt.dfa", image);
    EXPECT_EQ(tokensOf(ALexClass("input")), "identName[a] number[1]");
}

TEST(Lexers, NameTheirTokensByNumber)
{
    // Nothing is read from this consumer; the lexers exist here just to be asked for names.
    SSLexStringConsumer consumer("", ConsumerType::Text);
    const QueltPreLexClass preprocessor(consumer, preprocessorLexTable());
    const ALexClass checker(consumer, checkerLexTable());
    const char* const unknown = "SSLexTokenNotFound";
    // The two lexers number their tokens independently: 61 is a line feed for one and ">=" for the
    // other. The negative numbers tested are common to both, and numbers without a token, in gaps
    // or past the end, give a fixed text rather than null.
    const std::tuple<int, const char*, const char*> names[] = {
        {-1, "eof", "eof"},
        {-2, "%error", "%error"},
        {0, unknown, unknown},
        {56, unknown, "NullStr"},
        {60, unknown, ">"},
        {61, "\n", ">="},
        {111, "IgnoreCommentEsp", "declare"},
        {196, unknown, unknown},
        {199, "STRING", "_ObjClassData"},
        {206, unknown, "STRING"},
        {207, unknown, unknown},
    };
    for (const auto& [token, ofPreprocessor, ofChecker] : names) {
        EXPECT_STREQ(preprocessor.tokenName(token), ofPreprocessor) << token;
        EXPECT_STREQ(checker.tokenName(token), ofChecker) << token;
    }
}

} // namespace
} // namespace precomp
