// The page's function holds the code and the expressions. Runs of plain text go into small static
// functions, which it calls in between, so that the response is built in the page's order.

#include "frontend/pages.h"

#include "frontend/line_markers.h"
#include "frontend/literals.h"
#include "frontend/plain_text.h"
#include "lib_base/text/ascii.h"

#include <optional>
#include <utility>

namespace {

constexpr size_t kNone = std::string_view::npos;

constexpr std::string_view kOpen = "<%";
constexpr std::string_view kOpenExpression = "<%=";
constexpr std::string_view kClose = "%>";
constexpr size_t kMarkerSize = 2;

constexpr int kLinesPerStaticFunction = 31;

struct InlineExpr {
    std::string_view before, expression, after;
};

std::optional<InlineExpr> firstInlineExpr(std::string_view text)
{
    const size_t open = text.find(kOpenExpression);
    if (open == kNone)
        return std::nullopt;
    const std::string_view rest = text.substr(open + kOpenExpression.size());
    const size_t close = rest.find(kClose);
    if (close == kNone)
        return std::nullopt;
    return InlineExpr{text.substr(0, open), rest.substr(0, close),
                      rest.substr(close + kMarkerSize)};
}

// The first "<%" of `text` that does not open an inline expression.
size_t findCodeOpening(std::string_view text)
{
    size_t open = text.find(kOpen);
    while (open != kNone && text.substr(open).starts_with(kOpenExpression)) {
        const size_t close = text.find(kClose, open + kOpenExpression.size());
        if (close == kNone)
            break;
        open = text.find(kOpen, close + kMarkerSize);
    }
    return open;
}

bool closesOutsideLiterals(std::string_view code)
{
    for (size_t at = 0; at < code.size(); ++at) {
        if (code.substr(at).starts_with(kClose))
            return true;
        if (code[at] == '"' || code[at] == '\'') {
            const size_t end = code.find(code[at], at + 1);
            at = end == kNone ? at : end;
        }
    }
    return false;
}

// The code of a stripped line that is one piece of code and nothing else.
std::optional<std::string_view> wholeLineCode(std::string_view line)
{
    if (line.size() <= 2 * kMarkerSize || !line.starts_with(kOpen) ||
        line.starts_with(kOpenExpression) || !line.ends_with(kClose))
        return std::nullopt;
    const std::string_view code = line.substr(kMarkerSize, line.size() - 2 * kMarkerSize);
    return closesOutsideLiterals(code) ? std::nullopt : std::optional(code);
}

bool isDirective(std::string_view line)
{
    return startsWithIgnoringCase(line, "#DEFINE") || startsWithIgnoringCase(line, "#INCLUDE");
}

class PageConverter {
public:
    explicit PageConverter(PageOptions options)
        : options_(options), ignoreLine_(options.debugInfo ? ignoreLineCall() + '\n' : "")
    {
    }

    void addLine(std::string_view line);
    std::string finish(std::string_view name);

private:
    size_t findMarker(std::string_view text) const;
    size_t findFirstMarker(std::string_view line) const;
    bool isExpressionLine(std::string_view line) const;
    bool addLoneMarkerLine(std::string_view line);
    void addMixedLine(std::string_view line);
    void addCodeLine(std::string_view code);

    void openCode(std::optional<std::string_view> textBefore);
    void closeCode(std::string_view code);
    void endLine(std::string_view rest);

    void addText(std::string_view text);
    void addExpressions(std::string_view text);
    void addPlainText(std::string_view text);
    void startStaticFunction();
    void sendStaticResponse();
    void synchronize();

    const PageOptions options_;
    const std::string ignoreLine_; // empty without debug information

    std::string header_ = "#include \"BROMWIN.CH\"\n#define CRLF CHR(13)+CHR(10)\n";
    std::string body_;
    std::string statics_;

    int lineNumber_ = 0;
    int staticFunctions_ = 0;
    int roomInStatic_ = 0; // 0 once the body has moved on from the last static function's call
    bool inCode_ = false;
    bool afterDoCase_ = false; // nothing may stand between DO CASE and its first CASE
};

void PageConverter::addLine(std::string_view line)
{
    ++lineNumber_;
    const std::string_view content = stripped(line);
    if (isDirective(content)) {
        append(header_, line, '\n');
        body_ += '\n';
    } else if (const auto code = wholeLineCode(content)) {
        addCodeLine(*code);
    } else if (isExpressionLine(content)) {
        addExpressions(content);
    } else if (!addLoneMarkerLine(line)) {
        addMixedLine(line);
    }
}

std::string PageConverter::finish(std::string_view name)
{
    if (!statics_.empty()) {
        sendStaticResponse();
        statics_ += "Return(__Response)\n";
    }
    std::string code = std::move(header_);
    append(code, '\n', options_.userPage ? "USERHTML Function " : "HTML Function ", name,
           "(__aCookies,__aPostParms,__nProcId,__aProcParms,__cHTTPPage)\n");
    append(code, ignoreLine_, "Local __Response := \"\"\n\n", body_, '\n');
    append(code, ignoreLine_, "Return(__Response)\n\n", statics_);
    return code;
}

// Only the marker that changes sides counts, so that <td width=50%> is plain text.
size_t PageConverter::findMarker(std::string_view text) const
{
    return inCode_ ? text.find(kClose) : findCodeOpening(text);
}

// At the start of a line either marker counts, even if it is one too many.
size_t PageConverter::findFirstMarker(std::string_view line) const
{
    const size_t start = indentationOf(line);
    const std::string_view content = line.substr(start);
    return content.starts_with(kClose) || findCodeOpening(content) == 0 ? start : findMarker(line);
}

bool PageConverter::isExpressionLine(std::string_view line) const
{
    const auto first = firstInlineExpr(line);
    return first && findFirstMarker(inCode_ ? first->before : line) == kNone;
}

// The indentation of a line's only marker is neither text nor code, and partly ends up behind the
// marker. Pages rely on it: after a tab and "<%" no statement precedes their declarations.
bool PageConverter::addLoneMarkerLine(std::string_view line)
{
    const std::string_view indentation = line.substr(0, indentationOf(line));
    if (findFirstMarker(line) != indentation.size())
        return false;
    const bool opens = line.substr(indentation.size()).starts_with(kOpen);
    const std::string_view rest = line.substr(indentation.size() + kMarkerSize);
    if ((opens ? rest.find(kClose) : findCodeOpening(rest)) != kNone)
        return false;

    const size_t throughLastTab = indentation.rfind('\t') + 1;
    const size_t carried = opens && rest.empty() ? indentation.size() : throughLastTab;
    if (!opens)
        closeCode(indentation.substr(carried));
    else if (throughLastTab < indentation.size())
        openCode(indentation.substr(carried));
    else
        openCode(std::nullopt);
    endLine(std::string(indentation.substr(0, carried)).append(rest));
    return true;
}

void PageConverter::addMixedLine(std::string_view line)
{
    for (size_t marker = findFirstMarker(line); marker != kNone; marker = findMarker(line)) {
        const std::string_view before = line.substr(0, marker);
        if (line.substr(marker).starts_with(kClose))
            closeCode(before);
        else
            openCode(before.empty() ? std::nullopt : std::optional(before));
        line.remove_prefix(marker + kMarkerSize);
    }
    endLine(line);
}

void PageConverter::addCodeLine(std::string_view code)
{
    if (!afterDoCase_)
        synchronize();
    append(body_, code, '\n');
    const std::string words = upperCased(code);
    afterDoCase_ = contains(words, "DO") && contains(words, "CASE");
    roomInStatic_ = 0;
}

void PageConverter::openCode(std::optional<std::string_view> textBefore)
{
    if (textBefore)
        addText(*textBefore);
    if (!textBefore || !std::exchange(afterDoCase_, false))
        synchronize();
    inCode_ = true;
    roomInStatic_ = 0;
}

void PageConverter::closeCode(std::string_view code)
{
    if (!code.empty())
        append(body_, code, '\n');
    inCode_ = false;
}

void PageConverter::endLine(std::string_view rest)
{
    if (inCode_)
        append(body_, rest, '\n');
    else
        addText(rest);
}

void PageConverter::addText(std::string_view text)
{
    if (HasInlineExpr(text))
        addExpressions(text);
    else
        addPlainText(text);
}

void PageConverter::addExpressions(std::string_view text)
{
    synchronize();
    append(body_, "__Response += ", ExpandInlineExpr(text), " + CRLF\n");
    if (options_.httpSend)
        append(body_, ignoreLine_, "__Response := HttpSend(__Response)\n");
    roomInStatic_ = 0;
}

void PageConverter::addPlainText(std::string_view text)
{
    if (roomInStatic_ == 0)
        startStaticFunction();
    append(statics_, ignoreLine_, "__Response += ", literalOf(text), " + CRLF\n");
    --roomInStatic_;
}

void PageConverter::startStaticFunction()
{
    if (!statics_.empty()) {
        sendStaticResponse();
        append(statics_, ignoreLine_, "Return(__Response)\n\n");
    }
    const std::string call = "PlainH_" + std::to_string(++staticFunctions_) + "()\n";
    append(statics_, "Static Function ", call, ignoreLine_, "Local __Response := \"\"\n\n");
    append(body_, ignoreLine_, "__Response += ", call);
    roomInStatic_ = kLinesPerStaticFunction;
}

void PageConverter::sendStaticResponse()
{
    if (options_.httpSend)
        append(statics_, ignoreLine_, "__Response := HTTPSend(__Response)\n");
}

void PageConverter::synchronize()
{
    if (options_.debugInfo)
        append(body_, synchronizeCall(lineNumber_), '\n');
}

} // namespace

size_t PageToCode(std::string& text, std::string_view name, PageOptions options)
{
    PageConverter converter(options);
    for (std::string_view rest = text; !rest.empty();)
        converter.addLine(takeLine(rest));
    text = converter.finish(name);
    return text.size();
}

bool HasInlineExpr(std::string_view text)
{
    return firstInlineExpr(text).has_value();
}

std::string ExpandInlineExpr(std::string_view line)
{
    std::string sum;
    while (const auto found = firstInlineExpr(line)) {
        append(sum, literalOf(found->before), " + cValToChar(", found->expression, ") + ");
        line = found->after;
    }
    return sum + literalOf(line);
}
