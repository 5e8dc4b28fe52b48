// That restored rules behave like parsed ones is checked with every example of expectExpansions.

#include "tests/precomp/project.h"
#include "tests/support/assertions.h"

#include <gtest/gtest.h>

using namespace precomp;
using namespace std::string_literals;

namespace {

std::string int32(int32_t number)
{
    return {reinterpret_cast<const char*>(&number), sizeof(number)};
}

std::string token(const char* text, const char* spacing, int type, int offset)
{
    return text + "\0"s + spacing + "\0"s + int32(type) + int32(offset);
}

// What a run saves over a source that includes nothing but a std.ch of `text`.
std::string savedStateWithStandardHeader(const char* text)
{
    const Project project;
    project.addHeader("std.ch", text);
    QueltPre16 preprocessor;
    project.preprocess(preprocessor, "");
    TMemoryStream stream;
    preprocessor.SavePCH(stream);
    return {stream.Data(), stream.Size()};
}

// How that state begins: the one inclusion, of std.ch.
const std::string kStandardHeaderIncluded = int32(1) + int32(0) + "std.ch\0\1"s + int32(0) + "\0"s;

} // namespace

TEST(PrecompiledHeader, HasItsLayout)
{
    const std::string words = int32(2) + token("A", "", 116, 16) + "\1" + token("B", "", 116, 18) +
                              "\0"s + token("C", "", 116, 20) + "\0"s;
    const std::string clause = "\5" + token("w", "", 116, 14) + "\1\0\0"s + int32(0) + words;
    const std::string pattern = "\1" + token("GO", "", 116, 10) + "\0\0\0"s + int32(1) + clause;
    const std::string commands = int32(1) + "\1\0GO\0\1"s + pattern + "\0"s;
    EXPECT_EQ(savedStateWithStandardHeader("\n#command GO[<w:A B,C>] =>"),
              kStandardHeaderIncluded + "\1" + int32(0) + int32(0) + commands);
}

// A #define of one word makes its markers only when asked for them, and they must be the ones
// that it stands for.
TEST(PrecompiledHeader, SavesADefineOfOneWordAsItsMarkers)
{
    const std::string key = "\1" + token("A", "", 0, 0) + "\0\0\0"s + int32(0);
    // The blanks after the name part it from the value, and do not stand before the value's word.
    const std::string word = "\10" + token("1", "", 115, 12) + "\0\0\0"s + int32(0);
    const std::string defines = int32(1) + "\0\1A\0\0"s + key + word;
    EXPECT_EQ(savedStateWithStandardHeader("#define A  1"),
              kStandardHeaderIncluded + "\1" + defines + int32(0) + int32(0));
}

TEST(PrecompiledHeader, RemembersIncludesButNotTheRulesOfASource)
{
    const Project project;
    project.addHeader("std.ch", "#include 'more.ch'");
    project.addHeader("more.ch", "#define A 1");
    QueltPre16 preprocessor;
    project.preprocess(preprocessor, "#define B 2");

    project.addHeader("more.ch", "#define A 3");
    preprocessor.Reset();
    EXPECT_EQ(project.preprocess(preprocessor, "#include 'more.ch'\nA B"), "\n1 B");
}

// Then each run reads the header anew, also after a state was kept.
TEST(PrecompiledHeader, IsNotKeptWhenTheObjectSaysSo)
{
    const Project project;
    project.addHeader("std.ch", "#define A 1");
    QueltPre16 preprocessor;
    EXPECT_EQ(project.preprocess(preprocessor, "A"), "1");

    preprocessor.SetKeepsStandardHeaderState(false);
    for (const char* value : {"2", "3"}) {
        project.addHeader("std.ch", "#define A "s + value);
        preprocessor.Reset();
        EXPECT_EQ(project.preprocess(preprocessor, "A"), value);
    }
    EXPECT_FALSE(preprocessor.RestorePCH());
}

TEST(PrecompiledHeader, RejectsClausesNestedDeeperThanARuleMay)
{
    const auto failureAtDepth = [](int depth) {
        const std::string marker = "\1" + token("w", "", 116, 0) + "\0\0\0"s;
        std::string tree = marker + int32(0);
        while (depth-- > 0)
            tree.insert(0, marker + int32(1));
        TMemoryStream stream;
        stream.Write(tree.data(), tree.size(), 0);
        return assertionOf([&] { ReadMarkerTree(stream); });
    };
    EXPECT_FALSE(failureAtDepth(TreeBuilder::kMaxNesting));
    EXPECT_TRUE(failureAtDepth(TreeBuilder::kMaxNesting + 1));
}
