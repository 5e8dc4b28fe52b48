// The actions for the frame of an SQL block and for its COLUMN lines. The lines of its body are
// collected like any others, and rewritten when the block ends.

#include "precomp/preprocessor.h"

#include "preprocessor.y.rules.h"

namespace precomp {
namespace {

// A symbol that was read in a region not taken has no token.
std::string valueOf(const Payload& payload)
{
    return payload.token ? std::string(payload.token->view()) : std::string();
}

void yield(Payload& result, std::string_view text)
{
    result.token = std::make_unique<tSpcString>(tString(text));
}

} // namespace

void QueltPreYaccClass::setSqlNoParser(Production, Payload&)
{
    sql_.setNoParser();
}

void QueltPreYaccClass::rewriteSqlBlock(Production, Payload&)
{
    sql_.rewrite(valueOf(payloadOf(tables::kBlockAlias)), file_.lines, lineOf(0),
                 lineOf(tables::kBlockEnd));
}

void QueltPreYaccClass::quoteSqlAlias(Production, Payload& result)
{
    yield(result, '"' + valueOf(result) + '"');
}

void QueltPreYaccClass::takeSqlWord(Production, Payload& result)
{
    yield(result, textOf(0));
}

void QueltPreYaccClass::addSqlColumns(Production, Payload&)
{
    sql_.addColumns(valueOf(payloadOf(tables::kLineColumns)));
}

void QueltPreYaccClass::appendSqlColumn(Production, Payload& result)
{
    result.token->Append(',' + valueOf(payloadOf(tables::kNextColumn)));
}

void QueltPreYaccClass::numericSqlColumn(Production, Payload& result)
{
    yield(result, sqlColumn(textOf(0), 'N', valueOf(payloadOf(tables::kNumericSize)),
                            valueOf(payloadOf(tables::kNumericDecimals))));
}

void QueltPreYaccClass::dateSqlColumn(Production, Payload& result)
{
    yield(result, sqlColumn(textOf(0), 'D', "8", "0"));
}

void QueltPreYaccClass::logicalSqlColumn(Production, Payload& result)
{
    yield(result, sqlColumn(textOf(0), 'L', "1", "0"));
}

} // namespace precomp
