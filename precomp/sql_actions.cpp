// The actions for the frame of an SQL block and for its COLUMN lines. The lines of its body are
// collected like any others, and rewritten when the block ends.

#include "precomp/preprocessor.h"

namespace precomp {
namespace {

// Places in the productions.
constexpr int kBlockAlias = 4;
constexpr int kBlockEnd = 9;
constexpr int kLineColumns = 3;
constexpr int kListNextColumn = 4;
constexpr int kNumericSize = 8;
constexpr int kNumericDecimals = 12;

} // namespace

void QueltPreYaccClass::actOnSql(Production production, Payload& result)
{
    // A symbol that was read in a region not taken has no token.
    const auto valueOf = [this](int index) {
        const auto& token = payloadOf(index).token;
        return token ? std::string(token->view()) : std::string();
    };
    const auto yield = [&](std::string_view text) {
        result.token = std::make_unique<tSpcString>(tString(text));
    };

    using enum Production;
    switch (production) {
    case SqlNoParser: return sql_.setNoParser();
    case SqlBlock:
        return sql_.rewrite(valueOf(kBlockAlias), file_.lines, lineOf(0), lineOf(kBlockEnd));
    case SqlAliasString: return yield('"' + valueOf(0) + '"');
    case SqlAliasName:
    case SizeNumber:
    case SizeName: return yield(textOf(0));

    case SqlColumnLine: return sql_.addColumns(valueOf(kLineColumns));
    case MoreColumns: return result.token->Append(',' + valueOf(kListNextColumn));
    case NumericColumn:
        return yield(sqlColumn(textOf(0), 'N', valueOf(kNumericSize), valueOf(kNumericDecimals)));
    case DateColumn: return yield(sqlColumn(textOf(0), 'D', "8", "0"));
    case LogicalColumn: return yield(sqlColumn(textOf(0), 'L', "1", "0"));
    default: return;
    }
}

} // namespace precomp
