#include "frontend/content_blocks.h"

#include "frontend/literals.h"
#include "frontend/plain_text.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kBegin = "BEGINCONTENT";
constexpr std::string_view kVar = "VAR";
constexpr std::string_view kOptimize = "OPTIMIZE";
constexpr std::string_view kEnd = "ENDCONTENT";
constexpr std::string_view kExpression = "%Exp:";

struct Block {
    std::string variable;
    size_t indentation;
    bool optimize;
    bool assigned = false;
};

// The block that a BEGINCONTENT line opens: none when it has no VAR.
std::optional<Block> parseOpening(std::string_view line)
{
    const std::string clauses = replaced(stripped(stripped(line).substr(kBegin.size())), "\t", "");
    if (!startsWithIgnoringCase(clauses, kVar))
        return std::nullopt;
    const std::string_view rest = stripped(std::string_view(clauses).substr(kVar.size()));
    const std::string_view variable = rest.substr(0, rest.find(' '));
    return Block{std::string(variable), indentationOf(line),
                 startsWithIgnoringCase(stripped(rest.substr(variable.size())), kOptimize)};
}

void appendContentLine(std::string& code, Block& block, std::string_view line)
{
    line.remove_prefix(std::min(indentationOf(line), block.indentation));
    if (block.optimize)
        line = stripped(line);

    code.append(block.indentation, ' ');
    if (!line.empty()) {
        append(code, block.variable, block.assigned ? " += '" : " := '", ExpandContentExpr(line),
               "' + CHR(10)");
        block.assigned = true;
    }
}

} // namespace

bool ExpandContentBlocks(std::string& text)
{
    std::string code;
    std::optional<Block> block;
    bool closedOne = false;

    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = takeLine(rest);
        if (block && startsWithIgnoringCase(stripped(line), kEnd)) {
            code.append(indentationOf(line), ' ');
            block.reset();
            closedOne = true;
        } else if (block) {
            appendContentLine(code, *block, line);
        } else if (startsWithIgnoringCase(stripped(line), kBegin)) {
            block = parseOpening(line);
            if (!block)
                continue;
            code.append(block->indentation, ' ');
        } else {
            code += line;
        }
        code += '\n';
    }

    if (closedOne && !block)
        text = std::move(code);
    return closedOne;
}

std::string ExpandContentExpr(std::string_view line)
{
    std::string result;
    for (size_t marker; (marker = line.find(kExpression)) != line.npos;) {
        const size_t start = marker + kExpression.size();
        const size_t end = line.find('%', start);
        if (end == line.npos)
            break;
        append(result, EscapeSingleQuotes(line.substr(0, marker)), "' + ",
               line.substr(start, end - start), " + '");
        line.remove_prefix(end + 1);
    }
    return result + EscapeSingleQuotes(line);
}
