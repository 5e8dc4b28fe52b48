#include "frontend/dialog_defs.h"

#include "frontend/line_markers.h"
#include "frontend/plain_text.h"
#include "lib_base/numbers/date_texts.h"
#include "lib_base/text/ascii.h"
#include "lib_base/text/format.h"

#include <algorithm>

namespace {

constexpr std::string_view kBegin = "//$BEGINDIALOGDEF_";
constexpr std::string_view kEnd = "//$ENDDIALOGDEF_";
constexpr std::string_view kCode = "//$DIALOGCODE=";
constexpr std::string_view kTimeStamp = "__COMPTIMESTAMP__";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::string timeStampLiteral(std::time_t now)
{
    tString stamp;
    formatFileTime(&now, stamp);
    return formatText("\"%s\"", stamp.c_str());
}

} // namespace

DialogDefs ConvertDialogDefs(std::string& text, std::time_t now)
{
    DialogDefs outcome = DialogDefs::None;
    std::string result;
    std::string_view rest = text;
    int restLine = 1;

    for (size_t begin, end;
         (begin = rest.find(kBegin)) != rest.npos && (end = rest.find(kEnd, begin)) != rest.npos;) {
        const std::string_view definition = rest.substr(begin, end - begin);
        std::string_view after = rest.substr(end);

        if (const size_t marker = definition.find(kCode); marker == definition.npos) {
            result += rest.substr(0, end);
        } else {
            std::optional<std::string> code = HexDecode(definition.substr(marker + kCode.size()));
            if (!code)
                return DialogDefs::BadHex;
            if (!contains(definition, kCrLf))
                code = withCrLf(*code);
            append(result, rest.substr(0, begin),
                   InsertDebugLines(*code, restLine + CountNewlines(rest, begin)));
            takeLine(after);
            outcome = DialogDefs::Replaced;
        }
        restLine += CountNewlines(rest, rest.size() - after.size() - 1);
        rest = after;
    }

    result += rest;
    text = contains(result, kTimeStamp) ? replaced(result, kTimeStamp, timeStampLiteral(now))
                                        : std::move(result);
    return outcome;
}

std::optional<std::string> HexDecode(std::string_view hex)
{
    std::string bytes;
    for (size_t at = 0; at < hex.size(); ++at) {
        if (hex[at] == '\r' || hex[at] == '\n') {
            bytes += hex[at];
            continue;
        }
        const size_t high = kHexDigits.find(hex[at]);
        const size_t low = ++at < hex.size() ? kHexDigits.find(hex[at]) : hex.npos;
        if (high == hex.npos || low == hex.npos)
            return std::nullopt;
        bytes += static_cast<char>(high * kHexDigits.size() + low);
    }
    return bytes;
}

std::string InsertDebugLines(std::string_view code, int line)
{
    std::string result;
    bool continued = false;
    while (!code.empty()) {
        const std::string_view piece = code.substr(0, code.find(kCrLf));
        code.remove_prefix(std::min(piece.size() + kCrLf.size(), code.size()));

        if (!continued) {
            const bool activates = contains(upperCased(piece), "ACTIVATE()");
            append(result, activates ? synchronizeCall(line) : ignoreLineCall(), kCrLf);
        }
        append(result, piece, kCrLf);
        continued = stripped(piece).ends_with(';');
    }
    return result;
}

int CountNewlines(std::string_view text, size_t index)
{
    return static_cast<int>(std::ranges::count(text.substr(0, index + 1), '\n'));
}
