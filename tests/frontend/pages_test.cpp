#include "frontend/pages.h"

#include "frontend/literals.h"
#include "frontend/plain_text.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

std::string convert(std::string page, PageOptions options = {})
{
    const size_t length = PageToCode(page, "home", options);
    EXPECT_EQ(length, page.size());
    return page;
}

std::string_view between(std::string_view text, std::string_view from, std::string_view to)
{
    text.remove_prefix(text.find(from) + from.size());
    return text.substr(0, text.find(to));
}

// The statements in the order in which they run, each followed by a bar.
std::string runOrder(const std::string& page)
{
    const std::string code = convert(page);
    std::string order;
    for (std::string_view body = between(code, "\"\"\n\n", "\nReturn("); !body.empty();) {
        const std::string line = replaced(takeLine(body), "__Response += ", "");
        if (line.starts_with("PlainH_"))
            order += between(code, line + "\nLocal __Response := \"\"\n\n", "Return(");
        else
            order += line + '\n';
    }
    return replaced(replaced(replaced(order, "__Response += ", ""), " + CRLF", ""), "\n", "|");
}

constexpr const char* kPage = "#include \"x.ch\"\r\n"
                              "<h1>\r"
                              "  <% If lOk %>\n"
                              "  Total: <%= nSum %> EUR\n"
                              "<% EndIf %>\n"
                              "</h1>";

TEST(Pages, BecomeAFunctionWithStaticHelpers)
{
    EXPECT_EQ(convert(kPage), R"(#include "BROMWIN.CH"
#define CRLF CHR(13)+CHR(10)
#include "x.ch"

HTML Function home(__aCookies,__aPostParms,__nProcId,__aProcParms,__cHTTPPage)
Local __Response := ""


__Response += PlainH_1()
 If lOk )"
                              R"(
__Response += 'Total: ' + cValToChar( nSum ) + ' EUR' + CRLF
 EndIf )"
                              R"(
__Response += PlainH_2()

Return(__Response)

Static Function PlainH_1()
Local __Response := ""

__Response += '<h1>' + CRLF
Return(__Response)

Static Function PlainH_2()
Local __Response := ""

__Response += '</h1>' + CRLF
Return(__Response)
)");
}

TEST(Pages, WithDebugInformationAndSending)
{
    EXPECT_EQ(convert("a\n<%=b%>\nc", {.debugInfo = true, .httpSend = true, .userPage = true}),
              R"(#include "BROMWIN.CH"
#define CRLF CHR(13)+CHR(10)

USERHTML Function home(__aCookies,__aPostParms,__nProcId,__aProcParms,__cHTTPPage)
__IGNOREDEBUGLINE__()
Local __Response := ""

__IGNOREDEBUGLINE__()
__Response += PlainH_1()
__SYNCHRONIZEDEBUG__(2)
__Response += '' + cValToChar(b) + '' + CRLF
__IGNOREDEBUGLINE__()
__Response := HttpSend(__Response)
__IGNOREDEBUGLINE__()
__Response += PlainH_2()

__IGNOREDEBUGLINE__()
Return(__Response)

Static Function PlainH_1()
__IGNOREDEBUGLINE__()
Local __Response := ""

__IGNOREDEBUGLINE__()
__Response += 'a' + CRLF
__IGNOREDEBUGLINE__()
__Response := HTTPSend(__Response)
__IGNOREDEBUGLINE__()
Return(__Response)

Static Function PlainH_2()
__IGNOREDEBUGLINE__()
Local __Response := ""

__IGNOREDEBUGLINE__()
__Response += 'c' + CRLF
__IGNOREDEBUGLINE__()
__Response := HTTPSend(__Response)
Return(__Response)
)");
}

TEST(Pages, NoMarkerStandsBetweenDoCaseAndItsFirstCase)
{
    EXPECT_THAT(convert("<%do case%>\n<%case a%>\n<%case b%>\n<%f()\n%>", {.debugInfo = true}),
                HasSubstr("__SYNCHRONIZEDEBUG__(1)\ndo case\ncase a\n"
                          "__SYNCHRONIZEDEBUG__(3)\ncase b\n__SYNCHRONIZEDEBUG__(4)\nf()\n"));
}

TEST(Pages, AStaticFunctionHoldsThirtyOneLines)
{
    EXPECT_FALSE(contains(convert(std::string(31, '\n')), "PlainH_2"));
    EXPECT_EQ(between(convert(std::string(31, '\n') + "last"), "Function PlainH_2()\n", "Return"),
              "Local __Response := \"\"\n\n__Response += 'last' + CRLF\n");
}

TEST(Pages, TextAndCodeComeOutWholeAndInOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"One, two <% g(a, b) %> three", "'One, two '| g(a, b) |' three'|"},
        {"\t<td>a;b<% f() %></td>", "'\t<td>a;b'| f() |'</td>'|"},
        {"text <%\nf(a,\nb); g(c, d)%>", "'text '||f(a,|b); g(c, d)|''|"},
        {"<% h() %> four <% k() %>", " h() |' four '| k() |''|"},
        {"<%a()%><%b()%>!", "a()|b()|'!'|"},
        {"<%if a%>[<%=b%>]<%endif%>.", "if a|'[' + cValToChar(b) + ']'|endif|'.'|"},
        {"<%=a%>, <%f()%>.", "'' + cValToChar(a) + ', '|f()|'.'|"},
        {"<%\nf()%> is <%=a%>", "|f()|' is ' + cValToChar(a) + ''|"},
        {"<td width=50%>x", "'<td width=50%>x'|"},
        {"<td width=5%><%=a%>/<%=b%>",
         "'<td width=5%>' + cValToChar(a) + '/' + cValToChar(b) + ''|"},
        {"<% c := \"%>\" + '<%' %>", " c := \"%>\" + '<%' |"},
        {"<%\nc := '<%'\n%>", "|c := '<%'|''|"},
    };
    for (const auto& [page, order] : cases)
        EXPECT_EQ(runOrder(page), order) << page;
}

TEST(Pages, IndentedMarkersKeepTheirEstablishedResult)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\t<%\nLocal a\n\t%>", "\t|Local a|'\t'|"},
        {"  <%\nf()\n  %>", "''|  |f()|  |''|"},
        {"\t <% f()\n%>x", "' '|\t f()|'x'|"},
        {"<% f()\n<% g()\n<%=a%>\nh() %>", " f()| g()|'' + cValToChar(a) + ''|h() |''|"},
    };
    for (const auto& [page, order] : cases)
        EXPECT_EQ(runOrder(page), order) << page;
}

TEST(Literals, TakeTheQuoteThatTheTextAllows)
{
    EXPECT_EQ(literalOf(R"(say "a")"), R"('say "a"')");
    EXPECT_EQ(literalOf("it's"), R"("it's")");
    EXPECT_EQ(literalOf(R"("a" 'b')"), R"('"a" ' + CHR(39) + 'b' + CHR(39) + '')");
    EXPECT_EQ(literalOf(R"('a' "b")"), R"("'a' " + CHR(34) + "b" + CHR(34) + "")");
}

} // namespace
