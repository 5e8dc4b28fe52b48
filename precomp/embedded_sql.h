// Embedded SQL. The block
//
//     BeginSql Alias cAlias
//         COLUMN due AS DATE
//         SELECT due FROM %table:ORD%
//     EndSql
//
// becomes one statement on its last line:
//
//     __execSql(cAlias," SELECT due FROM  "+RetSqlName('ORD'),{{"due","D",8,0}},.F.)

#pragma once

#include "precomp/source_line.h"

#include <string>
#include <string_view>

namespace precomp {

// Inline, as it is asked of every token read.
inline bool isPercentWord(TokenType type)
{
    return type >= TokenType::SqlExp && type <= TokenType::SqlOrder;
}

// What is kept of a percent word: its argument, in upper case.
std::string percentWordArgument(TokenType type, std::string_view word);

// One element of the column array.
std::string sqlColumn(std::string_view name, char typeLetter, std::string_view size,
                      std::string_view decimals);

// What has been declared for the next block to end.
class EmbeddedSql {
public:
    void addColumns(std::string_view columns);
    void setNoParser() { noParser_ = true; }

    // Empties the lines between `beginLine` and `endLine`, and puts the call on `endLine`.
    void rewrite(std::string_view alias, tSourceCode& lines, int beginLine, int endLine);

private:
    std::string columns_;
    bool noParser_ = false;
};

} // namespace precomp
