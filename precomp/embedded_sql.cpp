// The SQL text becomes one string expression: literals joined by "+" to the expressions that the
// percent words stand for. It stays a list of tokens, one for each token of the body, so the
// quotes that open and close a literal are parts of the tokens next to them.

#include "precomp/embedded_sql.h"

#include "lib_base/text/ascii.h"

#include <cstdlib>

namespace precomp {
namespace {

// How the string expression ends so far.
enum class Ending { InLiteral, BeforeOperand, AfterOperand };

struct PercentWord {
    TokenType type;
    std::string_view opening; // as written, up to the argument
    const char* before;       // around the argument, beginning inside a literal
    const char* after;
    Ending ending;
};

constexpr PercentWord kPercentWords[] = {
    {TokenType::SqlExp, "%EXP:", " \"+___SQLGetValue(", ")+", Ending::BeforeOperand},
    {TokenType::SqlXFilial, "%XFILIAL:", " '\" +xFilial('", "')+\"' ", Ending::InLiteral},
    {TokenType::SqlTable, "%TABLE:", " \"+RetSqlName('", "')+", Ending::BeforeOperand},
    {TokenType::SqlTempTable, "%TEMP-TABLE:", "\" + ", " +", Ending::BeforeOperand},
    {TokenType::SqlOrder, "%ORDER:", " \"+ SqlOrder(", ")", Ending::AfterOperand},
};

const PercentWord* findPercentWord(TokenType type)
{
    const auto* word = std::ranges::find(kPercentWords, type, &PercentWord::type);
    return word == std::end(kPercentWords) ? nullptr : word;
}

// "SA1", "SA1,2" or "SA1,'nickname'" as the expression for that index's key.
std::string indexKey(std::string_view argument)
{
    const size_t comma = argument.find(',');
    if (comma == std::string_view::npos)
        return std::string(argument) + "->(IndexKey())";

    const std::string alias(trimmed(argument.substr(0, comma)));
    const std::string order(trimmed(argument.substr(comma + 1)));
    const bool isNumber = order == "0" || std::strtol(order.c_str(), nullptr, 10) > 0;
    return alias + (isNumber ? "->(IndexKey(" : "->(DBNickIndexKey(") + order + "))";
}

bool isString(TokenType type)
{
    return type == TokenType::NullString || type == TokenType::String ||
           type == TokenType::SingleQuotedString;
}

// A string of the body, fit to stand inside a double-quoted literal.
std::string embeddedString(std::string text)
{
    if (text.ends_with('"') && text.find('"') + 1 < text.size())
        text.front() = text.back() = '\'';
    std::string embedded;
    for (const char& c : text)
        embedded += c == '"' ? std::string_view("\"+chr(34)+\"") : std::string_view(&c, 1);
    return embedded;
}

std::string literalText(const tSpcString& token)
{
    if (token.type == TokenType::SqlNotDel)
        return "D_E_L_E_T_= ' '";
    std::string text(token.view());
    return isString(token.type) ? embeddedString(std::move(text)) : text;
}

// Inside a literal, a ";" must not split the statement nor a "[" begin a bracket string.
TokenType typeInLiteral(TokenType type)
{
    const bool misleads = type == TokenType::Semicolon || type == TokenType::OpenBracket ||
                          type == TokenType::CloseBracket || isString(type);
    return misleads ? TokenType::None : type;
}

class SqlCall {
public:
    explicit SqlCall(std::string_view alias)
    {
        append("__execSql(" + std::string(alias) + ",", TokenType::None);
    }

    void addLine(const tTknString& line)
    {
        for (const tSpcString* token : line.tokens)
            add(*token, token == line.tokens.First() || !token->spacing.IsEmpty());
        for (const tTknString* statement : line.statements)
            for (const tSpcString* token : statement->tokens)
                add(*token, !token->spacing.IsEmpty());
    }

    // Ends the string expression and the call.
    TokenList finish(std::string_view lastArguments)
    {
        tSpcString& last = *tokens_.Last();
        if (tokens_.Count() == 1)
            last += "\"\"";
        else if (ending_ == Ending::InLiteral)
            last += '"';
        else if (ending_ == Ending::BeforeOperand)
            last.Remove(last.Length() - 1);
        last += lastArguments;
        return std::move(tokens_);
    }

private:
    void add(const tSpcString& token, bool leading)
    {
        const PercentWord* word = findPercentWord(token.type);
        const bool blankGoesInFront = word && ending_ == Ending::InLiteral;

        std::string text = ending_ == Ending::AfterOperand    ? "+\""
                           : ending_ == Ending::BeforeOperand ? "\""
                                                              : "";
        if (leading && !blankGoesInFront)
            text += ' ';
        if (word) {
            text += word->before;
            text += token.type == TokenType::SqlOrder ? indexKey(token) : std::string(token.view());
            text += word->after;
        } else {
            text += literalText(token);
        }

        tSpcString& added = append(text, typeInLiteral(token.type));
        if (leading && blankGoesInFront)
            added.spacing = " ";
        ending_ = word ? word->ending : Ending::InLiteral;
    }

    tSpcString& append(std::string_view text, TokenType type)
    {
        return *tokens_.Emplace(tString(text), type);
    }

    TokenList tokens_;
    Ending ending_ = Ending::BeforeOperand;
};

void empty(tTknString& line)
{
    line.tokens.Clear();
    line.statements.Clear();
}

} // namespace

std::string percentWordArgument(TokenType type, std::string_view word)
{
    if (const PercentWord* known = findPercentWord(type))
        word.remove_prefix(known->opening.size());
    word.remove_suffix(1);
    return upperCased(word);
}

std::string sqlColumn(std::string_view name, char typeLetter, std::string_view size,
                      std::string_view decimals)
{
    std::string column = "{\"";
    column.append(name).append("\",\"").append(1, typeLetter).append("\",");
    return column.append(size).append(",").append(decimals).append("}");
}

void EmbeddedSql::addColumns(std::string_view columns)
{
    if (!columns_.empty())
        columns_ += ',';
    columns_ += columns;
}

void EmbeddedSql::rewrite(std::string_view alias, tSourceCode& lines, int beginLine, int endLine)
{
    SqlCall call(alias);
    for (int number = beginLine + 1; number < endLine; ++number) {
        call.addLine(lines.Line(number));
        empty(lines.Line(number));
    }

    TokenList tokens = call.finish(",{" + columns_ + (noParser_ ? "},.T.)" : "},.F.)"));
    empty(lines.Line(endLine));
    lines.Line(endLine).tokens.Swap(tokens);
    *this = {};
}

} // namespace precomp
