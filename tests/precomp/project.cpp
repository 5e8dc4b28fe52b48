/*
 * Runs source text through the preprocessor inside a temporary directory and hands back the
 * output, or an error record when the run throws. Rules and a statement are joined into one source
 * with a function head between them, and the head then marks where the statement's own output
 * begins. The expectation helpers build on this: an expansion is checked with its rules in the
 * source, in the standard header, and in an object that is reset and used again.
 */
#include "tests/precomp/project.h"

#include "parser/exception.h"

#include <gtest/gtest.h>

using namespace precomp;

namespace {

constexpr std::string_view kFunctionHead = "function example\n";

std::string withoutFunctionHead(std::string output)
{
    // Output without the head, such as an error record, comes back whole, so a failed comparison
    // shows it.
    if (const size_t head = output.find(kFunctionHead); head != std::string::npos)
        output.erase(0, head + kFunctionHead.size());
    return output;
}

} // namespace

void Project::addHeader(std::string_view name, std::string_view text) const
{
    directory_.write("inc/" + std::string(name), text);
}

std::string Project::preprocess(std::string_view source, const char* name) const
{
    QueltPre16 preprocessor;
    return preprocess(preprocessor, source, name);
}

std::string Project::preprocess(QueltPre16& preprocessor, std::string_view source,
                                const char* name) const
{
    // A relative path: it leads to the headers of addHeader because the project makes its
    // directory the working one.
    preprocessor.IncludeDirs().Emplace("inc");
    // Set on each call, so a reused object follows the name of the present source.
    preprocessor.SetWuboMode(std::string_view(name).ends_with(".wubo"));
    tString text;
    try {
        if (preprocessor.PreprocessText(name, source, text))
            preprocessor.WriteOutput(text);
    } catch (const SSException& diagnostic) {
        return errorRecord(name, preprocessor.ErrorLine(), diagnostic.message());
    }
    return std::string(text.view());
}

std::string Project::expand(std::string_view rules, std::string_view statement) const
{
    return withoutFunctionHead(
        preprocess(std::string(rules).append("\n").append(kFunctionHead).append(statement)));
}

void expectExpansions(std::initializer_list<Expansion> expansions)
{
    const Project project;
    for (const auto& [rules, statement, expected] : expansions) {
        SCOPED_TRACE(std::string(rules) + "\n" + statement);
        project.addHeader("std.ch", "");
        EXPECT_EQ(project.expand(rules, statement), expected);

        // A header's rules are saved as the run starts, before any of them is used.
        project.addHeader("std.ch", rules);
        const std::string source = std::string(kFunctionHead) + statement;
        EXPECT_EQ(withoutFunctionHead(project.preprocess(source)), expected) << "from a header";

        QueltPre16 reused;
        // The empty source makes this object read the rules from std.ch. The header is emptied
        // before Reset, so in the last run the rules can come only from what the object kept.
        project.preprocess(reused, "");
        project.addHeader("std.ch", "");
        reused.Reset();
        EXPECT_EQ(withoutFunctionHead(project.preprocess(reused, source)), expected) << "restored";
    }
}

void expectOutputs(std::initializer_list<Example> examples, const Project& project)
{
    for (const auto& [source, expected] : examples)
        EXPECT_EQ(project.preprocess(source), expected) << source;
}

std::string repeated(std::string_view text, int count)
{
    std::string all;
    // A count of zero or less gives an empty string.
    while (count-- > 0)
        all += text;
    return all;
}
