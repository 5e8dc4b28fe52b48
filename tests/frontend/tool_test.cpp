#include "include/kormix.h"

#include "frontend/files.h"
#include "lib_base/scope.h"
#include "lib_base/stringz.h"
#include "tests/frontend/next_lock.h"
#include "tests/support/deadline.h"
#include "tests/support/files.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAre;

namespace {

constexpr const char* kContent = "BEGINCONTENT VAR c\na\nENDCONTENT\n";

// Runs in an empty directory, with the headers in another.
class Tool : public testing::Test {
protected:
    Tool()
    {
        headers.write("std.ch", "");
        headers.write("BROMWIN.CH", "#xcommand HTML FUNCTION <*head*> => Function <head>\n");
        setenv("INCLUDE", headers.path().c_str(), true);
    }
    ~Tool() override { unsetenv("INCLUDE"); }

    int runExactly(int count, const char* commandLine)
    {
        int result = 0;
        printed = outputOf([&] { result = executeZorviDll(count, commandLine); });
        return result;
    }

    int run(const std::string& words) { return runExactly(INT_MAX, ("@Ee @Dd " + words).c_str()); }

    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            if (!entry.is_directory())
                names.insert(entry.path().lexically_relative(dir.path()));
        }
        return names;
    }

    const TempDir headers;
    const TempDir dir;
    const WorkingDirectory inside{dir.path()};
    const ScopedValue<int> limit{maxStringSize, kDefaultMaxStringSize};
    std::string printed;
};

TEST_F(Tool, PrintsItsVersionOnlyWhenAskedNothingElse)
{
    EXPECT_EQ(runExactly(1, "-V"), KORMIX_OK);
    EXPECT_THAT(printed,
                ContainsRegex("^\n-{70}\nQUELT Preprocessor [0-9]+ Build [^\n]+\n.+\n\n$"));
    EXPECT_EQ(runExactly(2, "-v @Ee"), KORMIX_BAD_COMMAND_LINE);
    EXPECT_EQ(printed, "QUELT preprocessor only runs when called by Tavrel.");
}

TEST_F(Tool, ReadsNoMoreWordsThanItIsToldOrGiven)
{
    EXPECT_EQ(runExactly(5, nullptr), KORMIX_BAD_COMMAND_LINE);
    EXPECT_EQ(runExactly(-1, "@Ee @Dd @Fa.txt"), KORMIX_BAD_COMMAND_LINE);
    EXPECT_EQ(runExactly(2, "@Ee @Dd @Fa.txt"), KORMIX_BAD_COMMAND_LINE);
    EXPECT_EQ(maxStringSize, kDefaultMaxStringSize);

    std::string skipped;
    for (int i = 0; i < 100; ++i)
        skipped += "@Fa.txt @F @Fa ";
    EXPECT_EQ(run(skipped), KORMIX_OK);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(maxStringSize, 16 << 20);
}

TEST_F(Tool, WritesBesideTheSourceOrInTheOutputDirectory)
{
    dir.write("a.prg", "#define N 1\nf(N,M)\n");
    dir.write("my src/B.DJW", "g(N,M)");
    EXPECT_EQ(run("@Fa.prg @F\"my src/B.DJW\" /DM=2"), KORMIX_OK);
    EXPECT_EQ(printed, "QUELT Preprocessor: Precompilation of file a.prg ok.\n"
                       "QUELT Preprocessor: Precompilation of file my src/B.DJW ok.\n");
    EXPECT_THAT(files(), UnorderedElementsAre("a.prg", "a.ppx_prg", "a.erx_prg", "my src/B.DJW",
                                              "my src/B.ppx_DJW", "my src/B.erx_DJW"));
    EXPECT_EQ(dir.read("a.ppx_prg"), "\nf(1,2)");
    EXPECT_EQ(dir.read("a.erx_prg"), "");
    EXPECT_EQ(dir.read("my src/B.ppx_DJW"), "g(N,2)");

    fs::create_directory("out");
    EXPECT_EQ(run("@Fa.prg @Oout"), KORMIX_OK);
    EXPECT_EQ(dir.read("out/a.ppx_prg"), "\nf(1,M)");
}

TEST_F(Tool, TracesAndKeepsItsCopy)
{
    dir.write("s/a.prg", "f()");
    EXPECT_EQ(run("-T @I7 /DX -Ix;y @Fs/a.prg"), KORMIX_OK);
    EXPECT_EQ(printed, "[TRACE] copying s/a.prg to s/zorvi7.prg...\n"
                       "[TRACE] preprocessing... /DX-Fs/zorvi7.prg\n"
                       "[TRACE] adding include paths x...\n"
                       "[TRACE] adding include paths y...\n"
                       "[TRACE] generated lines 3\n"
                       "[TRACE] creating file s/a.ppo...\n"
                       "[TRACE] Renaming files s/a.ppo to s/a.ppx_prg..."
                       "QUELT Preprocessor: Precompilation of file s/a.prg ok.\n");
    EXPECT_EQ(dir.read("s/zorvi7.prg"), "f()\r\n");
}

TEST_F(Tool, MarkersNameTheSourceWhereverTheCopyLies)
{
    headers.write("h.ch", "h()\n");
    dir.write("zorvi0.prg", "decoy()");
    dir.write("s/myzorvi0.prg", "#include \"h.ch\"\nf()");
    fs::create_directories("o/p");
    const std::string expected =
        "#line 1 \"" + headers.path("h.ch") + "\"\nh()\n#line 2 \"s/myzorvi0.prg\"\nf()";

    for (const auto& [option, out] : {std::pair{"", "s"}, {"@Oo\\p", "o/p"}, {"@O.", "."}}) {
        EXPECT_EQ(run(std::string("@Fs/myzorvi0.prg ") + option), KORMIX_OK);
        EXPECT_EQ(dir.read(out + std::string("/myzorvi0.ppx_prg")), expected) << option;
    }
}

TEST_F(Tool, ConvertsPagesContentAndDialogs)
{
    dir.write("p.zjb", "\n<%f()%>");
    dir.write("c.wubo", kContent);
    dir.write("d.prg", "//$BEGINDIALOGDEF_\n//$DIALOGCODE=662829\n//$ENDDIALOGDEF_\n");
    EXPECT_EQ(run("/ZJB_DEBUGINFO /DHTTPSEND @Fp.zjb @Fc.wubo @F./d.prg"), KORMIX_OK);

    EXPECT_THAT(printed, StartsWith("QUELT Preprocessor: Precompilation of file p.zj_ ok.\n"));
    EXPECT_THAT(dir.read("p.ppx_zjb"), HasSubstr("#line 2 \"p.zjb\"\nf()\n"));
    EXPECT_THAT(dir.read("p.ppx_zjb"), HasSubstr("HTTPSend("));
    EXPECT_EQ(dir.read("c.ppx_wubo"), "\nc := \"a\" + CHR(10)");
    EXPECT_EQ(dir.read("d.ppx_prg"), "#line 0 \"d.prg\"\nf()");
    EXPECT_THAT(files(),
                UnorderedElementsAre("p.zjb", "p.ppx_zjb", "p.erx_zjb", "c.wubo", "c.ppx_wubo",
                                     "c.erx_wubo", "d.prg", "d.ppx_prg", "d.erx_prg"));
}

TEST_F(Tool, AFailedSourceLeavesOnlyItsReasonAndTheOthersGoOn)
{
    const std::pair<std::string, const char*> cases[] = {
        {"\n#else", "ZORVI0.PRG(2) Error C2070  #else does not match #ifdef\n"},
        {"Function f()\nIf a", "zorvi0(2) Error C2024  Unclosed control structures\n"},
        {"#command A [B => C\n", "invalid opt command line1 in file "},
        {std::string(4096, 'x'), "QUELT Preprocessor: source line TOO BIG - file bad.prg line 0\n"},
        {"//$BEGINDIALOGDEF_\n//$DIALOGCODE=x\n//$ENDDIALOGDEF_\n",
         "QUELT Preprocessor: dialog code is not valid hex - file bad.prg\n"},
    };
    dir.write("good.prg", "f()");
    for (const auto& [source, reason] : cases) {
        dir.write("bad.prg", source);
        fs::permissions(dir.write("bad.ppx_prg", "stale"), fs::perms::owner_read);
        EXPECT_EQ(run("@Fbad.prg @Fgood.prg"), KORMIX_ERRORS) << reason;
        EXPECT_THAT(dir.read("bad.erx_prg"), StartsWith(reason));
        EXPECT_THAT(printed, HasSubstr(reason));
        EXPECT_THAT(printed, EndsWith("QUELT Preprocessor. Precompilation of file bad.prg with "
                                      "error. Exitecode equal to 1\n"
                                      "QUELT Preprocessor: Precompilation of file good.prg ok.\n"));
        EXPECT_THAT(files(), UnorderedElementsAre("bad.prg", "bad.erx_prg", "good.prg",
                                                  "good.ppx_prg", "good.erx_prg"));
    }
}

TEST_F(Tool, ASourceThatCannotBeReadOrConvertedFails)
{
    fs::create_directory("folder.prg");
    dir.write("page.zjb", "text");
    fs::create_directory("page.zj_");
    EXPECT_EQ(run("@Fnowhere/a.prg @Fmissing.prg @Ffolder.prg @Fpage.zjb"), KORMIX_ERRORS);
    EXPECT_EQ(dir.read("missing.erx_prg"),
              "QUELT Preprocessor: Cannot copy missing.prg to ./zorvi0.prg...\n");
    EXPECT_THAT(files(), UnorderedElementsAre("missing.erx_prg", "folder.erx_prg", "page.zjb",
                                              "page.erx_zjb"));
}

TEST_F(Tool, ASourceThatIsNotARegularFileFailsAtOnce)
{
    const Deadline deadline;
    ASSERT_EQ(mkfifo("a.prg", 0600), 0);
    ASSERT_EQ(mkfifo("p.zjb", 0600), 0);
    EXPECT_EQ(run("@Fa.prg @Fp.zjb"), KORMIX_ERRORS);
    EXPECT_EQ(dir.read("a.erx_prg"), "QUELT Preprocessor: Cannot copy a.prg to ./zorvi0.prg...\n");
    EXPECT_EQ(dir.read("p.erx_zjb"), "QUELT Preprocessor: Cannot copy p.zjb to ./zorvi0.zjb...\n");
    EXPECT_THAT(files(), UnorderedElementsAre("a.prg", "a.erx_prg", "p.zjb", "p.erx_zjb"));
}

TEST_F(Tool, AMissingFileOfACompileOptionFailsTheSource)
{
    dir.write("a.prg", "f()");
    EXPECT_EQ(run("-Fs/other.prg @Fa.prg"), KORMIX_ERRORS);
    EXPECT_EQ(dir.read("a.erx_prg"), "File not found other\n");
}

TEST_F(Tool, NoInputIsOverwrittenOrErased)
{
    dir.write("a.prg", "f()");
    dir.write("zorvi0.prg", "mine()");
    dir.write("b.pwubo_", "g()");
    EXPECT_EQ(run("@Fa.prg @Fzorvi0.prg @Fb.pwubo_ @O" + dir.path()), KORMIX_ERRORS);
    EXPECT_THAT(dir.read("zorvi0.erx_prg"), HasSubstr("are the same file"));
    EXPECT_EQ(dir.read("zorvi0.prg"), "mine()");
    EXPECT_EQ(dir.read("b.ppx_wubo"), "g()");
    EXPECT_TRUE(dir.has("b.pwubo_"));
}

TEST_F(Tool, WritesThroughNoLinkThatStandsAtTheNameOfItsFile)
{
    dir.write("w/a.prg", "f()");
    dir.write("w/home.zjb", "hello");
    const TempDir outside;
    const auto planted = {"zorvi0.prg", "a.errprg", "a.ppo", "home.zj_"};
    for (const char* name : planted)
        fs::create_symlink(outside.write(name, "theirs"), "w/" + std::string(name));

    EXPECT_EQ(runExactly(INT_MAX, "@Ex @Dy -Iw @Fw/a.prg @Fw/home.zjb"), KORMIX_OK);
    for (const char* name : planted)
        EXPECT_EQ(outside.read(name), "theirs") << name;
    EXPECT_THAT(files(), UnorderedElementsAre("w/a.prg", "w/a.ppx_prg", "w/a.erx_prg", "w/home.zjb",
                                              "w/home.ppx_zjb", "w/home.erx_zjb"));
    EXPECT_EQ(dir.read("w/a.ppx_prg"), "f()");
    EXPECT_THAT(dir.read("w/home.ppx_zjb"), HasSubstr("__Response += \"hello\""));
    EXPECT_EQ(dir.read("w/home.erx_zjb"), "");
}

// Each command line in a process of its own, as two hosts would run it, released together, the
// later ones each `stagger` after the one before. The results: 0 for a run that gave KORMIX_OK,
// 1 for one that failed.
std::vector<int> runTogether(const std::vector<std::string>& commandLines,
                             std::chrono::microseconds stagger)
{
    int gate[2];
    if (pipe(gate) != 0)
        return {};
    std::vector<pid_t> children;
    for (const std::string& commandLine : commandLines) {
        const auto delay = stagger * children.size();
        const pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            char byte;
            static_cast<void>(read(gate[0], &byte, 1)); // ends when the parent closes its end
            static_cast<void>(std::freopen("/dev/null", "w", stdout));
            std::this_thread::sleep_for(delay);
            _exit(executeZorviDll(INT_MAX, commandLine.c_str()) == KORMIX_OK ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);

    std::vector<int> results;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        results.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return results;
}

TEST_F(Tool, LeavesAloneACopyThatAnotherRunHolds)
{
    dir.write("a.prg", "f()");
    dir.write("zorvi0.prg", "theirs()");
    const ino_t before = inodeOf("zorvi0.prg");
    {
        const int held = open("zorvi0.prg", O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        const ScopeExit release([&] { close(held); });
        EXPECT_EQ(run("@Fa.prg"), KORMIX_ERRORS);
    }
    EXPECT_EQ(printed, "QUELT Preprocessor: Cannot copy a.prg to ./zorvi0.prg...\n"
                       "QUELT Preprocessor. Precompilation of file a.prg with error. Exitecode "
                       "equal to 1\n");
    EXPECT_EQ(dir.read("a.erx_prg"), "QUELT Preprocessor: Cannot copy a.prg to ./zorvi0.prg...\n");
    EXPECT_EQ(dir.read("zorvi0.prg"), "theirs()");
    EXPECT_EQ(inodeOf("zorvi0.prg"), before);
}

// The engine opens the copy again by its name. Until it has locked it, only the copy that the tool
// holds keeps another run in the folder from taking the name for its own source.
TEST_F(Tool, HoldsItsCopyUntilTheEngineHasLockedIt)
{
    dir.write("a.prg", "f()");
    beforeLock(readerOf("zorvi0.prg"), [](int) {
        tDiskManLocal another;
        EXPECT_EQ(writeWholeFile(another, "zorvi0.prg", "theirs()"), WriteResult::NotCreated);
    });
    EXPECT_EQ(run("@Fa.prg"), KORMIX_OK);
    EXPECT_FALSE(lockStepPending()); // the engine came to that moment
    EXPECT_EQ(dir.read("a.ppx_prg"), "f()");
    EXPECT_FALSE(dir.has("zorvi0.prg"));
}

// Both runs copy their source to w/zorvi0.prg. Each must keep its own copy to the end, or fail.
TEST_F(Tool, TwoRunsInOneFolderNeverSwapTheirSources)
{
    constexpr int kRounds = 20;
    constexpr int kLines = 5000;
    constexpr std::chrono::microseconds kStagger{150};
    const Deadline deadline;
    const std::string names[] = {"a", "b"};
    for (const std::string& name : names) {
        std::string text;
        for (int line = 0; line < kLines; ++line)
            text += name + "()\n";
        dir.write("w/" + name + ".prg", text);
    }

    int passed = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<int> results =
            runTogether({"@Ee @Dd @Fw/a.prg", "@Ee @Dd @Fw/b.prg"}, round * kStagger);
        ASSERT_EQ(results.size(), 2u);
        for (int which = 0; which < 2; ++which) {
            if (results[which] != 0)
                continue;
            ++passed;
            const std::string output = dir.read("w/" + names[which] + ".ppx_prg");
            const auto holds = [&](const std::string& name) {
                return output.find(name + "()") != std::string::npos;
            };
            ASSERT_TRUE(holds(names[which]) && !holds(names[1 - which]))
                << names[which] << ".ppx_prg of round " << round << " is not its own";
        }
    }
    EXPECT_GE(passed, kRounds / 2); // so that the check above is not idle
}

using ToolDeathTest = Tool;

TEST_F(ToolDeathTest, ARunInReadOnlyModeLeavesEveryFileAsItWas)
{
    // The mode is read once, so this needs a process that has touched no file yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dir.write("a.prg", "f()");
    dir.write("b.p", "abl");
    dir.write("c.w", "abl");
    for (const char* name : {"a.ppx_prg", "a.erx_prg", "a.errprg", "a.ppo", "zorvi0.prg", "c.wubo"})
        dir.write(name, std::string("old ") + name);
    // A file that came and went leaves its trace in the folder's time.
    const auto contents = [&] {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : files())
            bytes[name] = dir.read(name);
        struct stat folder {};
        stat(dir.path().c_str(), &folder);
        bytes["."] =
            std::to_string(folder.st_mtim.tv_sec) + '.' + std::to_string(folder.st_mtim.tv_nsec);
        return bytes;
    };
    const auto runReadOnly = [&] {
        const auto before = contents();
        setenv("ZAPHE_READONLY", "1", 1);
        const int result = run("@Fa.prg @Fb.p @Fc.w");
        std::fprintf(stderr, "%d%s%s", result, printed.c_str(),
                     contents() == before ? "unchanged" : "changed");
        // The exit skips the fixture's destructor, which would remove its folders.
        fs::remove_all(dir.path());
        fs::remove_all(headers.path());
        std::exit(0);
    };
    EXPECT_EXIT(runReadOnly(), testing::ExitedWithCode(0),
                testing::Eq("1\n#### ZAPHE Read Only\n"
                            "QUELT Preprocessor: Cannot copy a.prg to ./zorvi0.prg...\n"
                            "QUELT Preprocessor. Precompilation of file a.prg with error. "
                            "Exitecode equal to 1\n"
                            "QUELT Preprocessor: Cannot copy b.wubo to ./zorvi0.p...\n"
                            "QUELT Preprocessor. Precompilation of file b.wubo with error. "
                            "Exitecode equal to 1\n"
                            "QUELT Preprocessor: Cannot copy c.wubo to ./zorvi0.w...\n"
                            "QUELT Preprocessor. Precompilation of file c.wubo with error. "
                            "Exitecode equal to 1\nunchanged"));
}

// Its conversion is the product, which is not preprocessed; but a run that cannot write it fails.
TEST_F(Tool, AVjdWhoseConversionCannotBeWrittenFails)
{
    dir.write("v.vjd", kContent);
    dir.write("a.prg", "f()");
    EXPECT_EQ(run("@Fv.vjd @Fa.prg"), KORMIX_OK);
    EXPECT_EQ(dir.read("v.pvjd_"), "\nc := 'a' + CHR(10)\n\n");

    // Each puts something at the name of the conversion, and gives a descriptor to close after.
    const std::pair<const char*, std::function<int()>> obstacles[] = {
        {"a folder",
         [] {
             fs::create_directory("v.pvjd_");
             return -1;
         }},
        {"a file that another run holds",
         [&] {
             dir.write("v.pvjd_", "theirs");
             const int held = open("v.pvjd_", O_RDONLY | O_CLOEXEC);
             flock(held, LOCK_EX);
             return held;
         }},
    };
    for (const auto& [obstacle, plant] : obstacles) {
        fs::remove_all("v.pvjd_");
        const int held = plant();
        EXPECT_EQ(run("@Fv.vjd @Fa.prg"), KORMIX_ERRORS) << obstacle;
        close(held);
        EXPECT_EQ(printed, "QUELT Preprocessor: Cannot copy v.vjd to v.pvjd_...\n"
                           "QUELT Preprocessor: Precompilation of file a.prg ok.\n")
            << obstacle;
    }
    EXPECT_EQ(dir.read("v.pvjd_"), "theirs");
}

TEST_F(Tool, StopsWhereAResultFileCannotBeCreated)
{
    dir.write("a.prg", kContent);
    dir.write("b.prg", kContent);
    dir.write("a.ppx_prg", "stale");
    fs::create_directory("a.ppo");
    EXPECT_EQ(run("@Fa.prg @Fb.prg"), KORMIX_NO_OUTPUT_FILE);
    EXPECT_EQ(printed, "QUELT Preprocessor. Error creating ./a.ppo.");
    EXPECT_THAT(files(), UnorderedElementsAre("a.prg", "a.errprg", "b.prg"));

    fs::create_directory("b.errprg");
    EXPECT_EQ(run("/DA /DB @Fb.prg @Fa.prg"), KORMIX_NO_ERROR_FILE);
    EXPECT_EQ(printed, "QUELT Preprocessor: Could not execute /DA/DB.");
    EXPECT_THAT(files(), UnorderedElementsAre("a.prg", "a.errprg", "b.prg", "b.ppo"));
}

TEST_F(Tool, AFailedRenameIsAFailure)
{
    dir.write("a.prg", "f()");
    fs::create_directory("a.ppx_prg");
    EXPECT_EQ(run("@Fa.prg"), KORMIX_ERRORS);
    EXPECT_EQ(dir.read("a.erx_prg"), "\r\nError creating out file: ./a.ppx_prg\r\n");

    dir.write("b.prg", "f()");
    fs::create_directory("b.erx_prg");
    EXPECT_EQ(run("@Fb.prg"), KORMIX_ERRORS);
    EXPECT_THAT(files(), UnorderedElementsAre("a.prg", "a.erx_prg", "b.prg", "b.errprg"));
}

TEST_F(Tool, AShortWriteIsAFailure)
{
    dir.write("a.prg", "#define S \"" + std::string(600, 's') + "\"\nf(S,S,S)");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{1000, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = run("@Fa.prg");
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(result, KORMIX_ERRORS);
    EXPECT_EQ(dir.read("a.erx_prg"), "\r\nError creating out file: ./a.ppo\r\n");
    EXPECT_THAT(files(), UnorderedElementsAre("a.prg", "a.erx_prg"));
}

TEST_F(Tool, HandsAblSourcesToTheConverterWithoutAShell)
{
    dir.write("x.py/$(a); b.py", "abl");
    EXPECT_EQ(run("-Ifirst;last @F\"x.py/$(a); b.py\""), KORMIX_OK);
    EXPECT_EQ(printed, "QUELT Preprocessor: Precompilation of file x.py/$(a); b.wubo ok.\n");
    EXPECT_EQ(dir.read("x.py/$(a); b.ppx_py"), "args := \"@Fx.py/$(a); b.py|@Qx.py/|@DBlast|@D|\"");
    EXPECT_FALSE(dir.has("x.py/$(a); b.wubo"));
}

TEST_F(Tool, AWuboFileThatWasThereIsNeitherErasedNorTakenForTheConversion)
{
    dir.write("silent.p", "");
    dir.write("silent.wubo", "mine()");
    dir.write("again.W", "abl");
    dir.write("again.wubo", "old()");
    EXPECT_EQ(run("@Fsilent.p @Fagain.W"), KORMIX_ERRORS);
    EXPECT_EQ(dir.read("silent.erx_p"),
              "QUELT Preprocessor: the converter did not write silent.wubo\n");
    EXPECT_THAT(files(), UnorderedElementsAre("silent.p", "silent.wubo", "silent.erx_p", "again.W",
                                              "again.wubo", "again.ppx_W", "again.erx_W"));
}

} // namespace
