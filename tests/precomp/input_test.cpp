/*
 * Preprocesses small sources together with headers written for the purpose, and compares the whole
 * result, which is either the output or the text of the error that ended the run. Project's
 * addHeader puts headers into inc/, and its preprocess runs a source as main.prg unless another
 * name is given. Tests that need their own settings or hooks pass in a QueltPre16. Relative paths
 * in the tests count on a living Project, whose directory is the current one.
 */
#include "tests/precomp/project.h"
#include "tests/support/deadline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

using namespace precomp;
namespace fs = std::filesystem;

namespace {

// What a run gives instead of output when an assertion without a message fails.
const std::string kAssertion = "assert failed in file  at line 0\n";

// Copies the number's bytes as they lie in memory, so the result has the promised order on a
// little-endian machine.
std::string littleEndian(uint32_t number)
{
    return {reinterpret_cast<const char*>(&number), sizeof(number)};
}

std::string deflated(std::string_view text)
{
    // compressBound gives the worst case for the buffer; compress then sets length to the size
    // really used, and the rest is cut off.
    uLongf length = compressBound(text.size());
    std::string data(length, '\0');
    compress(reinterpret_cast<Bytef*>(data.data()), &length,
             reinterpret_cast<const Bytef*>(text.data()), text.size());
    return data.substr(0, length);
}

} // namespace

TEST(Includes, MarkersKeepOutputAndSourceInStep)
{
    const Project project;
    project.addHeader("code.ch", "p\n#include 'rules.ch'\n\nq\n\n");
    project.addHeader("rules.ch", "#include 'empty.ch'\n\n#define R 1\n#define S 2\n");
    project.addHeader("empty.ch", "");
    EXPECT_EQ(project.preprocess("a\n\n#include \"code.ch\"\n\n\nb\n#include \"EMPTY.CH\"\nc"),
              "a\n"
              "#line 1 \"inc/code.ch\"\n"
              "p\n"
              "#line 1 \"inc/rules.ch\"\n"
              "#line 1 \"inc/empty.ch\"\n"
              "#line 3 \"rules.ch\"\n"
              "#line 4 \"code.ch\"\n"
              "q\n"
              "#line 6 \"main.prg\"\n"
              "b\n"
              "\n"
              "c");
}

TEST(Includes, AreFoundByNameAlone)
{
    const Project project;
    project.directory().write("here.ch", "");
    project.directory().write("first/both.ch", "");
    project.addHeader("both.ch", "");
    project.addHeader("folder.ch", "");
    // A directory with the header's name must not end the search, which goes on to inc/.
    fs::create_directory("first/folder.ch");
    // Reading must not require permission to write.
    fs::permissions("first/both.ch", fs::perms::owner_read);

    for (const auto& [name, found] : {std::pair{"any\\where/here.ch", "here.ch"},
                                      {"both.ch", "first/both.ch"},
                                      {"folder.ch", "inc/folder.ch"}}) {
        // A new object for each case, so no case inherits inclusions from the one before. The
        // doubled slash shows that paths come out with a single one.
        QueltPre16 preprocessor;
        preprocessor.IncludeDirs().Emplace("first//");
        EXPECT_EQ(project.preprocess(preprocessor, std::string("#include '") + name + "'"),
                  std::string("#line 1 \"") + found + "\"\n#line 1 \"main.prg\"");
    }
}

TEST(Includes, AreNeverReadFromAFifo)
{
    const Project project;
    // Opening a FIFO that has no writer blocks, so a mistake here would otherwise hang the test
    // run.
    const Deadline deadline;
    project.addHeader("pipe.ch", "");
    ASSERT_EQ(mkfifo("pipe.ch", 0600), 0);
    EXPECT_EQ(project.preprocess("#include 'pipe.ch'"),
              "#line 1 \"inc/pipe.ch\"\n#line 1 \"main.prg\"");

    // mkfifo fails if the path exists, so the real header has to go first.
    fs::remove("inc/std.ch");
    ASSERT_EQ(mkfifo("inc/std.ch", 0600), 0);
    ASSERT_EQ(mkfifo("inc/zoktadef.ch", 0600), 0);
    EXPECT_EQ(project.preprocess("a"), "main.prg(0) Error C2090  File not found std.ch\n");
    EXPECT_EQ(project.preprocess("#include 'zoktadef.ch'\na", "m.wubo"),
              "#line 1 \"\"\n#line 2 \"m.wubo\"\na");
}

TEST(Includes, ThatIncludeEachOtherEnd)
{
    const Project project;
    project.addHeader("a.ch", "#include 'b.ch'\na");
    // Since the name alone counts, 'inc/a.ch' is the header already being read, and the source
    // itself counts as included too. Both lines are left empty.
    project.addHeader("b.ch", "#include 'inc/a.ch'\n#include 'main.prg'\nb");
    EXPECT_EQ(project.preprocess("#include 'a.ch'"),
              "#line 1 \"inc/a.ch\"\n#line 1 \"inc/b.ch\"\n\n\nb\n#line 2 \"a.ch\"\na\n"
              "#line 1 \"main.prg\"");
}

TEST(Includes, ShareTheOpenBlocksOfTheSource)
{
    const Project project;
    project.addHeader("body.ch", "if a");
    // The IF opened in the header is still open when the source's third line is read, and NEXT
    // can't close it.
    EXPECT_EQ(project.preprocess("function f\n#include 'body.ch'\nnext"),
              "main.prg(3) Error C2029  NEXT does not match FOR\n");
}

TEST(Includes, FailTheRunWhenTheyFail)
{
    const Project project;
    project.addHeader("syntax.ch", "a\nb #define\tc");
    project.addHeader("bracket.ch", "\n#command A [B => c");
    project.addHeader("outer.ch", "\n\n#include 'none.ch'");
    expectOutputs(
        {
            {"#include 'syntax.ch'",
             "main.prg(2) Error inc/syntax.ch(2) Error C2001  Syntax error:\n"},
            {"#include 'bracket.ch'", "invalid opt command line2 in file  at line 0\n"},
            {"\n#include 'outer.ch'", "main.prg(2) Error C2090  File not found none.ch\n"},
        },
        project);
}

TEST(Includes, OnlyWuboDoesWithoutItsStandardHeaders)
{
    const Project project;
    const char* source = "#include 'zoktadef.ch'\na";
    EXPECT_EQ(project.preprocess(source), "main.prg(1) Error C2090  File not found zoktadef.ch\n");
    fs::remove("inc/std.ch");
    EXPECT_EQ(project.preprocess("a"), "main.prg(0) Error C2090  File not found std.ch\n");
    EXPECT_EQ(project.preprocess(source, "m.wubo"), "#line 1 \"\"\n#line 2 \"m.wubo\"\na");
}

TEST(Includes, WuboDoesNotTakeALockedHeaderForAMissingOne)
{
    const Project project;
    tDiskManLocal editor;
    // The header exists but can't be read while the editor has it open exclusively. A .wubo source
    // may do without a missing header, not without an unreadable one.
    ASSERT_NE(editor.FileOpen("inc/std.ch", OpenMode::Exclusive, 0, 0, false, true), kNoHandle);
    EXPECT_EQ(project.preprocess("a", "m.wubo"), "m.wubo(0) Error C2090  File not found std.ch\n");
}

TEST(Includes, MayBeCompressed)
{
    const Project project;
    const std::string text = "#define X 42\n";
    const std::string data = deflated(text);
    // The layout is the tag, the length of the text, the length of the compressed data and then
    // the data.
    const auto outputWith = [&](size_t textLength, size_t dataLength, const std::string& bytes) {
        project.addHeader("std.ch",
                          "#ZIP" + littleEndian(textLength) + littleEndian(dataLength) + bytes);
        return project.preprocess("X");
    };

    EXPECT_EQ(outputWith(text.size(), data.size(), data), "42");
    // The text has 13 bytes. Announcing 113 does no harm, as the real length counts, but
    // announcing 12 leaves too little room and fails.
    EXPECT_EQ(outputWith(text.size() + 100, data.size(), data), "42");
    EXPECT_EQ(outputWith(text.size() - 1, data.size(), data), kAssertion);
    EXPECT_EQ(outputWith(UINT32_MAX, data.size(), data), kAssertion);
    EXPECT_EQ(outputWith(text.size(), UINT32_MAX, data), kAssertion);
    EXPECT_EQ(outputWith(text.size(), data.size(), std::string(data.size(), 'x')), kAssertion);
    // Cut off within the first length. The tag is recognised in lower case too, otherwise this
    // would be ordinary text.
    project.addHeader("std.ch", "#zip12");
    EXPECT_EQ(project.preprocess("X"), kAssertion);
}

TEST(Includes, ComeFromTheHostWhenItHasAHook)
{
    const Project project;
    // Declared before the preprocessor, whose hooks refer to it, so that it is destroyed after it.
    std::vector<std::string> asked;
    QueltPre16 preprocessor;
    preprocessor.SetHostHooks({
        .currentDirectory = [] { return "/home"; },
        .changeDirectory = [&](const char* to) { asked.push_back(std::string("cd ") + to); },
        .read =
            [&](const char* path, tString& bytes) {
                // Filled in even when the answer is no, to show that the bytes of a refused path
                // are ignored.
                bytes = "#define X 7";
                return asked.emplace_back(path).starts_with("inc/");
            },
    });
    EXPECT_EQ(project.preprocess(preprocessor, "X"), "7");
    // The current directory is tried before inc/, and the directory that the host reported is
    // restored at the end.
    EXPECT_EQ(asked, (std::vector<std::string>{"cd ", "std.ch", "inc/std.ch", "cd /home"}));
}

TEST(SourceFile, FindsHeadersBesideItAndNamesItselfInErrors)
{
    const Project project;
    project.directory().write("src/std.ch", "#define X 1");
    const auto preprocess = [&](const char* path, std::string_view source) {
        project.directory().write(path, source);
        QueltPre16 preprocessor;
        tString text;
        // On failure the text already holds the error, which the lambda returns in place of the
        // output.
        if (preprocessor.PreprocessFile(path, "src/", text))
            preprocessor.WriteOutput(text);
        return std::string(text.view());
    };

    EXPECT_EQ(preprocess("src/a.prg", "a := [X]"), "a := \"1\"");
    // X is replaced in each of these, but a .wubo source keeps its square brackets where others
    // get a quoted string. The extension's case doesn't matter, and a doubled extension doesn't
    // count.
    EXPECT_EQ(preprocess("src/a.WUBO", "a := [X]"), "a := [1]");
    EXPECT_EQ(preprocess("src/a.wubo.wubo", "a := [X]"), "a := \"1\"");
    EXPECT_EQ(preprocess("src/a.prg", "\n#else"),
              "A.PRG(2) Error C2070  #else does not match #ifdef\n");
}

TEST(SourceText, ACarriageReturnAloneEndsALineAsALineFeedDoes)
{
    const Project project;
    project.addHeader("h.ch", "p\rq\r");
    expectOutputs(
        {
            {"x := 1\ry := 2", "x := 1\ny := 2"},
            {"a\r\nb\rc\nd\r\r", "a\nb\nc\nd"},
            {"a // note\rb", "a\nb"},
            {"f(a, ;\r  b)\rc", "\nf(a, b)\nc"},
            {"a\r\n#include 'h.ch'\rb", "a\n#line 1 \"inc/h.ch\"\np\nq\n#line 3 \"main.prg\"\nb"},
            {"a\rb\r#else", "main.prg(3) Error C2070  #else does not match #ifdef\n"},
            {"a\rBeginSql Alias x\r\nselect\n", "main.prg(3) Error C2001  Syntax error:\n"},
            {"a\r\rb ~", "main.prg(3) Error SSLex0105e: Invalid token, Line 3, Offset 3, ~\n"},
        },
        project);
}
