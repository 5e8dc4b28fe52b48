// Writes the output. Each line of a file gives one line, so output and source stay in step until an
// include comes between them; #line markers then put them back in step.

#include "precomp/preprocessor.h"

#include "lib_base/text/format.h"

namespace precomp {
namespace {

void dropFinalNewlines(std::string& output)
{
    output.erase(output.find_last_not_of('\n') + 1);
}

void writeMarker(std::string& output, int line, const std::string& file)
{
    if (!output.empty() && !output.ends_with('\n'))
        output += '\n';
    output += formatText("#line %d \"%s\"\n", line, file.c_str());
}

} // namespace

// The text is put together in a std::string because a tString grows by no more than it must.
void QueltPreYaccClass::WriteOutput(tString& output)
{
    std::string text(output.view());
    text.reserve(text.size() + file_.text.Length());
    writeLines(text);
    output = text;

    if (const auto complaint = structure_.checkAllClosed())
        ReportError(complaint->code, complaint->line);
}

void QueltPreYaccClass::writeIncluded(std::string& output)
{
    dropFinalNewlines(output);
    writeMarker(output, 1, file_.displayName);

    const auto holdsTokens = [](const tTknString* line) { return !line->tokens.IsEmpty(); };
    if (std::ranges::any_of(file_.lines, holdsTokens))
        writeLines(output);
    else
        writeIncludesOnly(output);
}

// A header of nothing but directives leaves only markers.
void QueltPreYaccClass::writeIncludesOnly(std::string& output)
{
    bool afterInclude = false;
    for (int number = 1; number <= file_.lines.Count(); ++number) {
        const tTknString& line = file_.lines.Line(number);
        if (line.HoldsNothing())
            continue;
        if (afterInclude)
            writeMarker(output, number, file_.name);
        if (line.include)
            line.include->Child().writeIncluded(output);
        afterInclude = line.include != nullptr;
    }
}

void QueltPreYaccClass::writeLines(std::string& output)
{
    const std::string& markerName = isIncluded() ? file_.name : file_.displayName;
    Rewriter rewriter(shared().rules, Checker(), /*bracketStrings=*/!wuboMode_);

    bool afterInclude = false;
    for (int number = 1; number <= file_.lines.Count(); ++number) {
        tTknString& line = file_.lines.Line(number);
        if (afterInclude && line.HoldsNothing())
            continue;
        if (std::exchange(afterInclude, false))
            writeMarker(output, number, markerName);

        if (line.HasPendingRule()) {
            activateRules(line);
            output += '\n';
        } else if (line.include) {
            line.include->Child().writeIncluded(output);
            afterInclude = true;
        } else {
            WriteStatement(number, rewriter, output);
        }
        if (std::ssize(output) > maxStringSize)
            failAssertion("String size overflow!");
    }
    if (afterInclude)
        writeMarker(output, file_.lines.Count(), markerName);
    dropFinalNewlines(output);
}

void QueltPreYaccClass::activateRules(tTknString& line)
{
    if (line.pendingDefine) {
        PendingDefines().Remove(*line.pendingDefine);
        line.pendingDefine->definingLine = nullptr;
        DefineTable().Redefine(std::move(line.pendingDefine));
    }
    if (line.pendingCommand)
        CommandTable().Insert(std::move(line.pendingCommand));
    if (line.pendingTranslate)
        TranslateTable().Insert(std::move(line.pendingTranslate));
}

} // namespace precomp
