// The parser calls `reduce` for every production it recognises, and one table routes each to its
// action. The table is built by the compiler, which refuses it unless every production of the
// grammar has exactly one row, and no row names a production that the grammar lacks.
//
// The parse loop runs here too, with the two steps that it takes in: `reduce` and `shiftElement`.

#include "precomp/preprocessor.h"

#include "precomp/grammar/preprocessor_tokens.h"

#include "preprocessor.y.rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace precomp {

struct Reductions {
    // A row holds a plain function that calls the action: through a pointer to a member, each
    // reduction paid for a test of whether the member is virtual and for adjusting the object.
    using Action = void (*)(QueltPreYaccClass&, Production, Payload&);
    template <void (QueltPreYaccClass::*Method)(Production, Payload&)>
    static void call(QueltPreYaccClass& parser, Production production, Payload& result)
    {
        (parser.*Method)(production, result);
    }

    // Only the conditionals act in a region that is not taken, where they count its levels. What
    // one leaves in such a region goes, as all else there does. Asked here, after a conditional,
    // the region is asked about only once for any other production.
    template <void (QueltPreYaccClass::*Method)(Production, Payload&)>
    static void callConditional(QueltPreYaccClass& parser, Production production, Payload& result)
    {
        (parser.*Method)(production, result);
        if (parser.conditionals_.isSkipping())
            QueltPreYaccClass::DropStackPayload(parser.symbol(0));
    }

    struct Row {
        Action action = nullptr;
        bool actsWhenSkipping = false; // its action is a callConditional
        // Kept apart from `action`, which the sanitizer keeps the compiler from comparing.
        bool isRouted = false;
    };

    static constexpr size_t kRows = std::ranges::max(tables::kPreprocessorParserProductions) + 1;
    using Table = std::array<Row, kRows>;

    static consteval Table build();
    static consteval uint32_t firstProductionWithoutRow(const Table& table);
    static consteval uint32_t firstRowWithoutProduction(const Table& table);
};

namespace {

// Not constexpr, so that a call stops the build.
void routedTwice(Production) {}

} // namespace

consteval Reductions::Table Reductions::build()
{
    using enum Production;
    using Q = QueltPreYaccClass;
    Table table{};
    const auto route = [&table]<size_t N>(Action action, const Production(&productions)[N],
                                          bool actsWhenSkipping = false) {
        for (const Production production : productions) {
            Row& row = table.at(static_cast<size_t>(production));
            if (row.isRouted)
                routedTwice(production);
            row = {action, actsWhenSkipping, true};
        }
    };

    // The lines of a source
    route(call<&Q::passUp>, {MoreSourceLines, FirstSourceLine});
    route(call<&Q::endLine>, {EmptyLine, DirectiveLine, StatementLine});
    route(call<&Q::collectFirstToken>, {FirstToken});
    route(call<&Q::collectNextToken>, {MoreTokens});

    // Directives
    route(call<&Q::include>, {Include});
    route(call<&Q::finishRule>, {Command, XCommand, Translate, XTranslate});
    route(call<&Q::define>, {DefineWithValue, DefineWithoutValue});
    route(call<&Q::defineFunction>, {DefineFunctionWithValue, DefineFunctionWithoutValue});
    route(call<&Q::collectFirstParameter>, {FirstParameter});
    route(call<&Q::collectNextParameter>, {MoreParameters});
    route(call<&Q::passUp>, {ParameterName});
    route(call<&Q::passUp>,
          {Undef, ErrorWithText, ErrorWithoutText, StdoutWithText, StdoutWithoutText});
    route(callConditional<&Q::ifdefDirective>, {Ifdef}, true);
    route(callConditional<&Q::ifndefDirective>, {Ifndef}, true);
    route(callConditional<&Q::elseDirective>, {ElseDirective}, true);
    route(callConditional<&Q::endifDirective>, {EndifDirective}, true);

    // Rules: their names, markers and elements
    route(call<&Q::takeName>, {NameBetweenBlanks, NameBeforeBlank, NameAfterBlank, Name});
    route(call<&Q::takeKeywordName>, {KeywordNameBeforeBlank, KeywordNameAfterBlank, KeywordName});
    route(call<&Q::takeQuotedName>,
          {QuotedNameBetweenBlanks, QuotedNameBeforeBlank, QuotedNameAfterBlank, QuotedName});
    route(call<&Q::takeString>, {DoubleQuoted, SingleQuoted});
    route(call<&Q::actOnMarker>, Q::kMarkerProductions);
    route(call<&Q::startWordList>, {FirstWord});
    route(call<&Q::chainWord>, {FurtherWord});
    route(call<&Q::addWordEntry>, {FurtherEntry});
    route(call<&Q::passUp>, {WordName});
    route(call<&Q::takeWordMacro>, {WordMacro});
    // The rule builder links each element as it comes, so the lists themselves have nothing to do.
    route(call<&Q::passUp>, {FirstMatchItem, MoreMatchItems, Result, ResultWithDirective,
                             EmptyResult, FirstResultItem, MoreResultItems});
    route(call<&Q::takePatternMarker>, {MatchItemMarker});
    route(call<&Q::takePatternToken>, {MatchItemToken});
    route(call<&Q::takeResultMarker>, {ResultItemMarker});
    route(call<&Q::takeResultToken>, {ResultItemToken});

    // The tokens of a statement, with what is read as blanks
    route(call<&Q::storeToken>,
          {NullString,  Arrow,      Dollar,     Greater,    GreaterEqual, Less,
           LessEqual,   Dot,        EqualEqual, Ampersand,  Comma,        NotEqual,
           Plus,        Increment,  Decrement,  Minus,      Slash,        Star,
           Percent,     Power,      Or,         And,        Not,          True,
           False,       Bang,       OpenParen,  CloseParen, OpenBracket,  CloseBracket,
           OpenBrace,   CloseBrace, Equal,      PlusAssign, MinusAssign,  StarAssign,
           SlashAssign, Assign,     Colon,      Bar,        At,           Semicolon,
           Number,      Identifier, String,     Question,   Escaped,      SingleQuotedString,
           FileName,    Memvar,     SqlExp,     SqlXFilial, SqlTable,     SqlTempTable,
           SqlNotDel,   SqlOrder});
    route(call<&Q::storeToken>,
          {Announce, Try,    EndTry,      Catch,        Throw,          Begin,
           Sequence, Break,  Recover,     Using,        Declare,        Do,
           With,     Case,   EndCase,     Otherwise,    While,          Exit,
           Loop,     End,    EndDo,       Procedure,    FieldAlias,     Field,
           AliasEnd, Local,  Private,     Public,       Return,         Extern,
           In,       For,    To,          Next,         Step,           Function,
           If,       Iif,    Else,        ElseIf,       EndIf,          Nil,
           Static,   Main,   ObjNewClass, ObjClassData, ObjClassMethod, ObjEndClass,
           Alias,    Column, Date,        Numeric,      Logical,        As});
    // A keyword's own production has stored it already.
    route(call<&Q::passUp>, {Keyword});
    route(call<&Q::takeBlanks>, {Blanks});
    route(call<&Q::continueLineWithBlank>, {Continuation, ParameterContinuation, WordContinuation});
    route(call<&Q::continueLine>, {ContinuationComment});

    // Embedded SQL
    route(call<&Q::setSqlNoParser>, {SqlNoParser});
    route(call<&Q::rewriteSqlBlock>, {SqlBlock});
    route(call<&Q::takeSqlWord>, {SqlAliasName, SizeNumber, SizeName});
    route(call<&Q::quoteSqlAlias>, {SqlAliasString});
    route(call<&Q::passUp>, {MoreSqlLines, FirstSqlLine, SqlTextLine, FirstColumn});
    route(call<&Q::addSqlColumns>, {SqlColumnLine});
    route(call<&Q::appendSqlColumn>, {MoreColumns});
    route(call<&Q::numericSqlColumn>, {NumericColumn});
    route(call<&Q::dateSqlColumn>, {DateColumn});
    route(call<&Q::logicalSqlColumn>, {LogicalColumn});
    route(call<&Q::passUp>, {OptionalBlank, NoBlank});
    return table;
}

// Each answers 0 when all is well, and otherwise the number that the build names.
consteval uint32_t Reductions::firstProductionWithoutRow(const Table& table)
{
    for (const uint32_t production : tables::kPreprocessorParserProductions) {
        if (!table[production].isRouted)
            return production;
    }
    return 0;
}

consteval uint32_t Reductions::firstRowWithoutProduction(const Table& table)
{
    for (uint32_t production = 1; production < kRows; ++production) {
        if (table[production].isRouted &&
            !std::ranges::binary_search(tables::kPreprocessorParserProductions, production))
            return production;
    }
    return 0;
}

namespace {

constexpr Reductions::Table kReductions = Reductions::build();
static_assert(Reductions::firstProductionWithoutRow(kReductions) == 0,
              "a production of the grammar has no row");
static_assert(Reductions::firstRowWithoutProduction(kReductions) == 0,
              "a row names a production that the grammar does not have");

bool beginsDirective(PreprocessorToken token)
{
    return token >= PreprocessorToken::CommandDirective &&
           token <= PreprocessorToken::UndefDirective;
}

} // namespace

// The tokens of a directive are read like those of a statement. Knowing which it is keeps them out
// of the lines, and spares a statement's tokens the trip up the stack.
SSYaccStackElement* QueltPreYaccClass::shiftElement(SSLexLexeme& lexeme)
{
    const auto token = static_cast<PreprocessorToken>(lexeme.token());
    if (token == PreprocessorToken::Newline || beginsDirective(token))
        reading_.inDirective = token != PreprocessorToken::Newline;
    return freshElement();
}

// Flattened, so that the loop takes in its own steps and this grammar's final overrides, reduce()
// and the shift among them, rather than calling them for every token: as calls, they took a run
// on small.prg 15% more instructions.
[[gnu::flatten]] int QueltPreYaccClass::parseSource()
{
    static_assert(SSYacc::kStepsInPlace<QueltPreYaccClass>,
                  "the loop must see that the steps keep to their place");
    return parseWith(*this);
}

// The numbers come from the table that the same grammar made, so each has its row. An empty
// production has no first symbol to stand for it, and gets a new element.
SSYaccStackElement* QueltPreYaccClass::reduce(uint32_t number, uint32_t popCount)
{
    if (reading_.standardHeaderDue) [[unlikely]] {
        reading_.standardHeaderDue = false;
        includeStandardHeader();
    }
    if (popCount == 0)
        return newStackElement();

    const Reductions::Row& row = kReductions[number];
    tQueltPreStackElement& result = symbol(0);
    const auto production = static_cast<Production>(number);
    if (conditionals_.isSkipping() && !row.actsWhenSkipping)
        DropStackPayload(result);
    else
        row.action(*this, production, result.payload);
    return &result;
}

} // namespace precomp
