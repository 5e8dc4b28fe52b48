// gzMain, run from a shell as "gz" in a temporary directory.

#include "archive/gz/io.h"
#include "tests/archive/gz/harness.h"
#include "tests/support/files.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

// Gives each test an empty `dir` to work in. The links and the captured streams live in `tools`,
// so that `ls` in `dir` shows just what the test and gz left there.
class GzMain : public testing::Test {
protected:
    // The program takes its mode from the name it is called by: the tests use gunpack to
    // decompress and xcat.exe to decompress to standard output, both without options.
    GzMain()
    {
        for (const char* name : {"gz", "gunpack", "xcat.exe"})
            fs::create_symlink(GZ_HOST, tools.path(name));
    }

    // `data` is standard output and `messages` is standard error.
    Outcome run(const std::string& commands)
    {
        // GZIP is unset and the time zone fixed so that the caller's environment cannot change
        // options or listed times. The redirections apply to the whole group, so a command inside
        // it can still choose its own input or output.
        const std::string line =
            "cd " + dir.path() + "; unset GZIP; export TZ=UTC PATH=" + tools.path() + ":$PATH; (" +
            commands + ") </dev/null >" + tools.path("out") + " 2>" + tools.path("err");
        const int status = std::system(line.c_str());
        return {WEXITSTATUS(status), tools.read("out"), tools.read("err")};
    }

    struct stat statusOf(const char* name)
    {
        // Stays all zeros if `stat` fails, which lets a caller poll for a file that does not exist
        // yet.
        struct stat status {};
        stat(dir.path(name).c_str(), &status);
        return status;
    }

    const std::string text = prose(5000);
    TempDir tools;
    TempDir dir;
};

TEST_F(GzMain, ReplacesAFileAndRestoresItWithItsModeAndTime)
{
    dir.write("a", text);
    EXPECT_EQ(run("chmod 640 a; touch -d @1000000 a; gz a").status, 0);
    EXPECT_FALSE(dir.has("a"));
    EXPECT_EQ(zlibText(dir.read("a.gz")), text);

    // Without -N the name and the time come from the packed file, not from its header: b and 5
    // instead of a and 1000000.
    EXPECT_EQ(run("cp -p a.gz b.gz; touch -d @5 b.gz; gunpack b").status, 0);
    EXPECT_EQ(dir.read("b"), text);
    EXPECT_EQ(statusOf("b").st_mtime, 5);
    EXPECT_EQ(statusOf("b").st_mode & ALLPERMS, 0640u);

    // With -N the header wins: c.gz, just touched, turns back into a with the old time.
    EXPECT_THAT(run("mv a.gz c.gz; touch c.gz; gz -dNvv c.gz").messages,
                testing::MatchesRegex("c.gz:\t\t\t [0-9.]+% -- replaced with a\n"
                                      "a: time stamp restored\n"));
    EXPECT_EQ(statusOf("a").st_mtime, 1000000);
    EXPECT_FALSE(dir.has("c.gz"));
}

TEST_F(GzMain, FiltersAndTakesOptionsFromTheEnvironment)
{
    dir.write("a", text);
    EXPECT_EQ(run("gz <a | xcat.exe").data, text);
    // The variable is split at blanks and tabs. The bytes can equal the harness's output only if
    // no name or time is stored.
    EXPECT_EQ(run("GZIP=' -9\t--no-name ' gz -c a").data, compressed(text, 9).data);
    EXPECT_EQ(run("GZIP=' ' gz --fast --no-time - <a").data, compressed(text, 1).data);
    // With -c and -f, input that is not compressed passes through as it is. The "-" in the middle
    // reads /dev/null and adds nothing.
    EXPECT_EQ(run("gz -dcf a - a").data, text + text);
    EXPECT_EQ(run("gz -c a | gz -tv").messages, " OK\n");
}

TEST_F(GzMain, Suffixes)
{
    dir.write("a.TGZ", zlibMember(text));
    EXPECT_EQ(run("gz -d a.TGZ && gz -S .Pk a.tar && test -f a.tar.Pk && gz -dS .Pk a.tar").status,
              0);
    EXPECT_EQ(dir.read("a.tar"), text);

    const std::string longest(255, 'n');
    // A name of 255 letters leaves no room for ".gz", so three are cut off. The full name is then
    // stored in spite of -n, or the -N below could not restore it.
    EXPECT_THAT(run("mv a.tar " + longest + "; gz -n n*").messages, HasSubstr(" compressed to "));
    EXPECT_EQ(run("gz -dN " + longest.substr(3)).status, 0);
    EXPECT_EQ(dir.read(longest), text);
}

TEST_F(GzMain, WhatItRefusesStaysAsItWas)
{
    dir.write("a", text);
    dir.write("a.gz", "in the way");
    // Flag 8 announces the stored name "self.gz", so that -N would make the output the input file
    // itself.
    dir.write("self.gz", zlibMember("x").replace(3, 1, "\x08").insert(10, "self.gz\0"s));
    std::string deep;
    // Every "./" lengthens the path without changing the file it names. `deep` has 1020
    // characters, `deep` + "a" 1021, and ".gz" would bring that to 1024.
    while (deep.size() < 1020)
        deep += "./";
    ASSERT_EQ(run("mkdir d; ln -s a link; echo >h; ln h h2").status, 0);
    // The listing is taken before the first refusal and compared after the last, so a case that
    // alters a file is noticed at the end.
    const std::string before = run("ls -l").data;

    const struct {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"a", 2, "gz: a.gz already exists;\tnot overwritten\n"},
        {"a.gz", 2, "gz: a.gz already has .gz suffix -- unchanged\n"},
        {"-d a", 2, "gz: a: unknown suffix -- ignored\n"},
        {"-d a.gz", 1, "\ngz: a.gz: not in gzip format\n"},
        {"-dNf self.gz", 1, "gz: self.gz: cannot decompress onto itself\n"},
        {"-d none", 1, "none.gz: No such file or directory\n"},
        {"d", 2, "gz: d is a directory -- ignored\n"},
        {"none link", 1, "gz: link is not a directory or a regular file - ignored\nnone: No"},
        {"-a h", 2, "gz: h has 1 other link  -- unchanged\ngz: option --ascii ignored"},
        {deep + "a", 1, "gz: " + deep + "a: name too long to take a suffix\n"},
        {deep + "./ax", 1, deep + "./ax: File name too long\n"},
        {"-S " + std::string(31, 's') + " a", 1, "gz: incorrect suffix 'sss"},
        {"-S '' a", 1, "gz: incorrect suffix ''\n"},
        {"-r d", 1, "gz: -r not supported on this system\nusage: gz [-cdfhlLnNtvV19] [-S suffix]"},
        {"-Z a", 1, "gz: -Z not supported in this version\nusage: "},
        {"-x a", 1, "gz 1."},
        {"--bogus a", 1, "gz 1."},
        {"'-?' a", 0, "gz 1."},
        {"-L a", 0, "gz 1."},
    };
    for (const auto& test : cases) {
        const Outcome outcome = run("gz " + test.arguments);
        EXPECT_EQ(outcome.status, test.status) << test.arguments;
        // Both streams are joined, so a case need not say which of them carries its message.
        EXPECT_THAT(outcome.data + outcome.messages, StartsWith(test.message));
    }
    EXPECT_EQ(run("gz -q d h a.gz 2>&1").data, "");
    EXPECT_EQ(run("ls -l").data, before);

    EXPECT_EQ(run("gz -f a").status, 0);
    EXPECT_EQ(zlibText(dir.read("a.gz")), text);
}

TEST_F(GzMain, ATerminalGetsNoCompressedDataButIsAskedBeforeOverwriting)
{
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    // The other end can be opened only after `unlockpt`.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || unlockpt(master) != 0)
        GTEST_SKIP() << "no terminals here";
    const std::string terminal = ptsname(master);
    EXPECT_THAT(run("gz >" + terminal).messages,
                StartsWith("gz: compressed data not written to a terminal. Use -f to force comp"));

    dir.write("a", text);
    dir.write("a.gz", "old");
    // The answer is written before gz starts and waits in the terminal until it is read.
    ASSERT_EQ(write(master, "Yes\n", 4), 4);
    // An ignored signal stays ignored in child processes. The reset gives gz the default, however
    // the test itself was started.
    std::signal(SIGINT, SIG_DFL);
    EXPECT_THAT(run("gz a <" + terminal).messages, HasSubstr("overwrite (y or n)? "));
    EXPECT_EQ(zlibText(dir.read("a.gz")), text);
    close(master);
}

TEST_F(GzMain, DecodesEveryMemberEvenOneThatEndsWithTheInputBuffer)
{
    // At level 0 a member adds 23 bytes to its text: 10 of header, 5 for the stored block and 8 of
    // trailer. The first member therefore fills the input buffer exactly, and the next one begins
    // with a refill.
    const std::string first = noise(kGzInputSize - 23);
    ASSERT_EQ(zlibMember(first, 0).size(), kGzInputSize);
    dir.write("a.gz", zlibMember(first, 0) + zlibMember("") + zlibMember(text));
    EXPECT_EQ(run("gz -d a").status, 0);
    EXPECT_TRUE(dir.read("a") == first + text);
}

TEST_F(GzMain, TrailingGarbageIsAWarningThatStaysOutOfTheData)
{
    dir.write("a.gz", zlibMember(text) + "!");
    const Outcome outcome = run("gz -dc a");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.data, text);
    EXPECT_EQ(outcome.messages, "\ngz: a.gz: decompression OK, trailing garbage ignored\n");
    // With -f the byte behind the member is copied to the output instead of being ignored.
    EXPECT_EQ(run("gz -dcf a").data, text + "!");
    EXPECT_EQ(run("gz -d a").status, 2);
    EXPECT_EQ(dir.read("a"), text);
}

TEST_F(GzMain, AFailureKeepsTheInputAndLeavesNoOutput)
{
    dir.write("cut.gz", zlibMember(prose(100000)).substr(0, 15000));
    // The second member has the right magic but method 7. Its failure must also undo the output of
    // the good first member.
    dir.write("second.gz", zlibMember(text) + "\x1F\x8B\x07");
    dir.write("big", noise(100000));
    // With XFSZ ignored, a write beyond the `ulimit` returns an error instead of killing the
    // process, so gz has to clean up itself. Noise does not shrink, which takes the output past
    // the limit.
    for (const char* command : {"gz -d cut", "gz -d second", "gz -t cut", "gz -c big >/dev/full",
                                "trap '' XFSZ; ulimit -f 8; gz big"})
        EXPECT_EQ(run(command).status, 1) << command;
    EXPECT_EQ(run("ls").data, "big\ncut.gz\nsecond.gz\n");
}

TEST_F(GzMain, Lists)
{
    dir.write("a.gz", zlibMember(std::string(100, 'a'), 0));
    dir.write("b.gz", zlibMember("abc", 0));
    dir.write("c.Z", "\x1F\x9D\x90");
    // Header and trailer, 18 bytes, are left out of the ratio: a packs 100 bytes into 123 - 18 =
    // 105, hence -5.0%. In the totals they are left out once per file: 149 - 36 = 113 for 103
    // bytes, or -9.7%.
    EXPECT_EQ(run("gz -l a b").data, "compressed  uncompr. ratio uncompressed_name\n"
                                     "      123       100 - 5.0% a\n"
                                     "       26         3 -166.6% b\n"
                                     "      149       103 - 9.7% (totals)\n");
    // Second 90000 is 01:00 on January 2, 1970 in UTC. A .Z file stores neither size nor CRC, so
    // they are listed as -1 and ffffffff.
    EXPECT_EQ(run("touch -d @90000 *; gz -lv c b").data,
              "method  crc     date  time  compressed  uncompr. ratio uncompressed_name\n"
              "compr ffffffff Jan  2 01:00         3        -1   0.0% c\n"
              "defla 352441c2 Jan  2 01:00        26         3 -166.6% b\n");
}

TEST_F(GzMain, AnInterruptRemovesTheOutput)
{
    // Sparse, and far too large to be done with before the signal comes.
    fs::resize_file(dir.write("a", ""), 1ull << 36);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child = fork();
        if (child == 0) {
            // A signal that the test runner had ignored would be ignored after `execl` as well.
            std::signal(signal, SIG_DFL);
            execl(GZ_HOST, "gz", dir.path("a").c_str(), nullptr);
            // `_exit` skips the destructors and exit handlers copied from the parent, which must
            // not run twice.
            _exit(127);
        }
        // Output of some size proves that gz is at work, so the signal arrives in the middle. The
        // wait is limited to 6000 times 10 ms, one minute.
        for (int tries = 0; statusOf("a.gz").st_size == 0 && tries < 6000; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(child, signal);

        int status = 0;
        waitpid(child, &status, 0);
        // This is an ordinary exit with status 1; death by the signal itself would give another
        // value.
        EXPECT_EQ(status, W_EXITCODE(1, 0));
        EXPECT_EQ(run("ls").data, "a\n");
    }
}

} // namespace
