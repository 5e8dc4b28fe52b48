/*
 * Checks how a command line is split into words and how the words fill the tool's options. The
 * helper hands the parser an argument array like that of main, and the tests compare the resulting
 * fields, or just the refusal.
 */
#include "frontend/command_line.h"

#include "tests/support/files.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Field;
using testing::Pointee;

namespace {

bool parse(std::vector<const char*> words, ToolOptions& options)
{
    // Takes the place of the program's name and looks like a source on purpose: if the parser did
    // not skip the first word, program.prg would turn up among the sources.
    words.insert(words.begin(), "@Fprogram.prg");
    return ParseCommandLine(static_cast<int>(words.size()), words.data(), options);
}

auto source(const char* name)
{
    return Field(&SourceEntry::path, name);
}

TEST(CommandLine, SplitsAtDelimitersOutsideQuotes)
{
    // Only the space is a delimiter here, so the tab stays in its word, and a quote left open runs
    // to the end.
    EXPECT_THAT(SplitCommandLine("  -I\"a b\"  c\td \"e f", " "),
                ElementsAre("-I\"a b\"", "c\td", "\"e f"));
    // When the quote is a delimiter too, the closing one ends the word and is dropped, while the
    // opening one stays.
    EXPECT_THAT(SplitCommandLine("a\"b c\"d e", " \""), ElementsAre("a\"b c", "d", "e"));
}

TEST(CommandLine, SortsWordsIntoOptions)
{
    const TempDir dir;
    // The list is split at semicolons. The space before c.prg is dropped, but the line break after
    // it stays in the name.
    const std::string list = "@L" + dir.write("list", "b.prg; c.prg\n;");
    ToolOptions options;
    ASSERT_TRUE(parse({"@Ee", "@Dd", "@F\"a 1.prg\"", list.c_str(), "@Lmissing", "@F\"", nullptr,
                       "-I\"x;y\"", "@Oout", "@I7", "-Trace", "/DHTTPSENDER", "/ZJB_DEBUGINFO",
                       "@@DEBUG", "@@NOCAPTFATAL", "/DA  /DB -t"},
                      options));

    EXPECT_THAT(options.sources, ElementsAre(source("a 1.prg"), source("b.prg"), source("c.prg\n"),
                                             source(""), source("")));
    // One word can carry several options: the last one given is split at its spaces into three.
    EXPECT_THAT(std::vector(options.compileOptions.begin(), options.compileOptions.end()),
                ElementsAre(Pointee(std::string_view("/DA")), Pointee(std::string_view("/DB")),
                            Pointee(std::string_view("-t"))));
    EXPECT_EQ(options.includeDirs, "x;y");
    EXPECT_EQ(options.outputDirectory, "out");
    EXPECT_EQ(options.instanceId, "7");
    EXPECT_TRUE(options.trace && options.httpSend && options.pageDebugInfo && options.debug);
    EXPECT_FALSE(options.captureFatal);
}

TEST(CommandLine, RefusesARunWithoutItsRequiredWords)
{
    const std::vector<const char*> cases[] = {
        {"@Dd", "@Fa"}, {"@Ee", "@D", "@Fa"}, {"@Ee", "@Dd", "@I", "@Fa"}, {"@Ee", "@Dd"}};
    for (const auto& words : cases) {
        ToolOptions options;
        EXPECT_FALSE(parse(words, options)) << testing::PrintToString(words);
    }
}

} // namespace
