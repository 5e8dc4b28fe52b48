/*
 * Checks how compile options set up a preprocessor: its include directories, source files,
 * standard header and predefined names. Each test passes words through the fixture, which applies
 * them to one preprocessor that lives as long as the test. Applying options again therefore has to
 * replace what the previous run set. Some tests read the resulting lists, others preprocess a line
 * of text and look at the output.
 */
#include "frontend/compile_options.h"

#include "tests/support/files.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

std::vector<std::string> textsOf(const tAutoArray<tString>& strings)
{
    std::vector<std::string> texts;
    for (const tString* string : strings)
        texts.emplace_back(*string);
    return texts;
}

class CompileOptions : public testing::Test {
protected:
    // The preprocessor member is built before this body runs, so INCLUDE has to be read when
    // options are applied, not when the preprocessor is made.
    CompileOptions() { setenv("INCLUDE", "env1;; env2", true); }
    ~CompileOptions() override { unsetenv("INCLUDE"); }

    void applyWords(std::initializer_list<std::string> words, bool inMemory = true)
    {
        tAutoArray<tString> options;
        for (const std::string& word : words)
            options.Emplace(word);
        ApplyCompileOptions(preprocessor, options, inMemory);
    }

    precomp::QueltPre16 preprocessor;
};

TEST_F(CompileOptions, EachRunStartsFromTheEnvironmentAlone)
{
    // Empty parts of a list are dropped, but the space before env2 stays. The include letter works
    // in lower case, while the source letter does not: -fb.prg adds nothing.
    applyWords({"/Ia;;b", "-FDir\\A.prg", "", "-ic", "-fb.prg"}, /*inMemory=*/false);
    EXPECT_THAT(textsOf(preprocessor.IncludeDirs()), ElementsAre("env1", " env2", "a", "b", "c"));
    EXPECT_THAT(textsOf(preprocessor.SourceFiles()), ElementsAre("Dir/A.prg"));

    // For a run in memory even the directories from the environment are left out.
    applyWords({});
    EXPECT_THAT(textsOf(preprocessor.IncludeDirs()), IsEmpty());
    EXPECT_THAT(textsOf(preprocessor.SourceFiles()), IsEmpty());
}

TEST_F(CompileOptions, TheStartOfAWordDecidesBeforeTheRest)
{
    const std::string longName(300, 'x');
    // A word that starts as another option is not searched further, so /DA=b-Fc gives no source.
    // In other words a later switch counts: x/Ia-Fb gives the source b and no directory, and
    // x-ia/Ib gives the directory b.
    applyWords({"/I/usr/include", "/DA=b-Fc", "/N/Ia", "/s/Ia", "-P/Ia", "x/Ia-Fb", "x-ia/Ib",
                "/I" + longName, "-F" + longName});
    EXPECT_THAT(textsOf(preprocessor.IncludeDirs()), ElementsAre("/usr/include", "b", longName));
    EXPECT_THAT(textsOf(preprocessor.SourceFiles()), ElementsAre("b", longName));
}

TEST_F(CompileOptions, PredefineNamesAndReplaceTheStandardHeader)
{
    const TempDir dir;
    dir.write("own.ch", "#define OWN 7\n");
    // A definition is split at its first equals sign, so ROOT becomes /usr=1. A name without a
    // value expands to nothing.
    applyWords({"/I" + dir.path(), "/Uown.ch", "/DROOT=/usr=1", "-dNONE",
                "/DEMPTY=", "/DLONG=" + std::string(300, 'x')});

    tString output;
    tString errors;
    ASSERT_TRUE(preprocessor.PreprocessText("a.prg", "f(OWN,ROOT,root,NONE,EMPTY,LONG)", errors));
    preprocessor.WriteOutput(output);
    // Names are case-sensitive, so root stays as it is. The value of 300 letters comes out cut to
    // 250.
    EXPECT_THAT(output.c_str(), EndsWith("f(7,/usr=1,root,,," + std::string(250, 'x') + ")"));
}

// A state kept from the run before would bring back its header and its names in place of these.
TEST_F(CompileOptions, EachRunReadsTheStandardHeaderWithItsOwnNames)
{
    const TempDir dir;
    const auto run = [&](const std::string& value) {
        dir.write("std.ch", "#define FROM_HEADER " + value + "\n");
        applyWords({"/I" + dir.path(), "/DGIVEN=" + value});
        tString output;
        tString errors;
        EXPECT_TRUE(preprocessor.PreprocessText("a.prg", "f(FROM_HEADER,GIVEN)", errors));
        preprocessor.WriteOutput(output);
        return std::string(output.view());
    };
    EXPECT_THAT(run("1"), EndsWith("f(1,1)"));
    EXPECT_THAT(run("2"), EndsWith("f(2,2)"));
    EXPECT_FALSE(preprocessor.RestorePCH());
}

} // namespace
