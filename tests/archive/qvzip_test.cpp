/*
 * Checks an archive class from the outside: tests write archives through it or build them by hand,
 * then compare exact file bytes, extracted files, return values and printed messages. The
 * hand-made archives follow the layout that the class writes, so a test can plant a wrong offset,
 * size or member. In the fixture, a source goes into src/ and from there to the archive, and a new
 * reader brings it back out in another directory. The codec's settings, the file size limit and
 * the working directory belong to the whole process, so changing them reaches beyond the object
 * under test.
 */
#include "archive/qvzip.h"

#include "lib_base/scope.h"
#include "tests/archive/gz/harness.h"
#include "tests/support/assertions.h"
#include "tests/support/deadline.h"
#include "tests/support/files.h"
#include "tests/support/output.h"

#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;

// Encodes a string as the directory stores it: a length that counts the closing NUL, then the text
// and the NUL. For "n" that is the number 2 and two bytes, six bytes in all.
std::string sized(const std::string& text)
{
    return littleEndian(text.size() + 1) + text + '\0';
}

// A member of a hand-made archive: the names in its entry, its bytes, of which the first `length`
// are its own and the rest lie in the gap before the next, and the original size that its entry
// records.
struct HandMadeMember {
    // Already encoded with sized(): one string for a CBA@ entry, two for a DBA@ entry.
    std::string names;
    std::string bytes;
    size_t length;
    uint32_t size;
};

// Lays out an eight-byte head, the members, the directory and last the directory's length, from
// which a reader can find the directory by working back from the end. Nothing is checked here, so
// tests can record sizes and ends that do not fit the data.
std::string handMade(const char* signature, const std::vector<HandMadeMember>& members)
{
    const std::string head = signature + littleEndian(0);
    std::string data, entries;
    for (const auto& [names, bytes, length, size] : members) {
        // Offsets count from the start of the file, and the end offset is the first byte after the
        // member: the first member starts at 8 and, with 26 bytes, ends at 34. Bytes beyond
        // `length` move the next start but not this end.
        const uint32_t start = head.size() + data.size();
        entries += names + littleEndian(start) + littleEndian(start + length) + littleEndian(size);
        data += bytes;
    }
    // The leading zero is the password's length. The number that closes the file does not count
    // itself: with one entry and two names of one letter, the directory takes 32 bytes and its
    // length 4 more.
    const std::string directory = littleEndian(0) + littleEndian(members.size()) + entries;
    return head + data + directory + littleEndian(directory.size());
}

// One member, with these names and this original size in its entry.
std::string handMade(const char* signature, const std::string& names, const std::string& member,
                     uint32_t size = 4)
{
    return handMade(signature, {{names, member, member.size(), size}});
}

// The base name is n whatever the path, so a file extracted under `path` shows which of the two
// names was used.
std::string archiveWithPath(const std::string& path, const std::string& member = zlibMember("data"),
                            uint32_t size = 4)
{
    return handMade("DBA@", sized("n") + sized(path), member, size);
}

// Runs `action` as if the disk were full beyond `size` bytes of any file.
template <typename Action>
bool withFileLimit(rlim_t size, Action action)
{
    // Only the soft limit is lowered. The hard one is kept, because a process without privileges
    // could not raise it again.
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limit = {size, before.rlim_max};
    // By default, writing past the limit ends the process with this signal. Once it is ignored,
    // the write fails with an error that the code under test can handle. It stays ignored after
    // the return.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    // The limit holds for the whole process, so it is lifted on the way out, after `action` has
    // given its result or thrown.
    const ScopeExit lift([&] { setrlimit(RLIMIT_FSIZE, &before); });
    return action();
}

class QVZip : public testing::Test {
protected:
    // The member's path is `name`, without src/. The source is written even if the archive then
    // refuses it, so each call replaces an older src/ file of that name.
    bool add(tQVZip& archive, const std::string& name, const std::string& bytes,
             bool remove = false)
    {
        dir.write("src/" + name, bytes);
        return archive.AddFile("src/", name.c_str(), remove, false);
    }

    // Opens the archive afresh, so the result comes from the file and not from the object that
    // wrote it. The destination has to be a variable, since ExtractAll may rewrite it. After a
    // failed extraction the test goes on with whatever files there are.
    Files contents(const char* password = nullptr, const char* path = "z")
    {
        const TempDir into;
        tString destination = into.path().c_str();
        EXPECT_TRUE(tQVZip(path, password, false).ExtractAll(destination));
        return filesBelow(into.path());
    }

    TempDir dir;
    // Has to stay below `dir`: it is built from that path, and members are destroyed in reverse
    // order, so the directory outlives it.
    WorkingDirectory inDir{dir.path()};
    tString out = "out";
};

TEST_F(QVZip, WritesTheFormatAndListsIt)
{
    tQVZip archive("z", "", false);
    // A file that does not exist yet is neither opened nor failed, which is the state a new
    // archive starts from.
    EXPECT_FALSE(archive.Opened() || archive.Failed() || archive.List());
    ASSERT_TRUE(add(archive, "sub/a", "data") && archive.Save());

    const std::string bytes = dir.read("z");
    // After the eight header bytes, the gzip member takes 26: a 10-byte header, the name a with
    // its NUL, 6 bytes of deflated data and an 8-byte trailer.
    const std::string member = bytes.substr(8, 26);
    EXPECT_EQ(zlibText(member), "data");
    EXPECT_EQ(member.substr(10, 2), "a\0"s);
    EXPECT_EQ(bytes, handMade("DBA@", sized("a") + sized("sub/a"), member));

    const tQVZip reader("z", nullptr, false);
    EXPECT_EQ(outputOf([&] { reader.List(); }), "\nNumber of files inside QVZip file 1\n"
                                                "File name a - original size 4 - compressed 26 \n");
    tString name;
    EXPECT_TRUE(reader.GetFileName(0, name));
    EXPECT_FALSE(reader.GetFileName(1, name));
    EXPECT_EQ(name, "a");
    // An index one past the end is an ordinary false, but a negative one is an assertion.
    EXPECT_TRUE(assertionOf([&] { reader.GetFileName(-1, name); }));
}

TEST_F(QVZip, AppendsWhetherMembersWaitOrAreStoredAtOnce)
{
    // The old directory is longer than what is appended to it.
    Files expected = {{std::string(200, 'n'), prose(100000)}, {"d/empty", ""}};
    tQVZip first("z", "Secret word", false);
    for (const auto& [name, bytes] : expected)
        ASSERT_TRUE(add(first, name, bytes));
    ASSERT_TRUE(first.Save());
    // A saved archive takes no more members. It has to be opened again, as the loop below does.
    EXPECT_FALSE(add(first, "late", "x"));
    EXPECT_THAT(dir.read("z"), testing::Not(HasSubstr("Secret")));

    for (const bool streaming : {false, true}) {
        tQVZip archive("z", "Secret word", false);
        // After WriteHeader, AddFile stores each member at once. Without it members wait for Save
        // and their endOffset stays 0 until then, which is how the two modes are told apart below.
        ASSERT_TRUE(!streaming || archive.WriteHeader());
        const std::string name = streaming ? "s" : "w";
        ASSERT_TRUE(add(archive, name + "1", "one") && add(archive, name + "2", "two"));
        EXPECT_EQ(archive.Members().Last()->endOffset != 0, streaming);
        ASSERT_TRUE(archive.Save());

        // last[-1] and last[-2] are the members just added, and last[-3] is the last one of the
        // old archive. One byte separates old data from new, while the new members touch.
        const auto last = archive.Members().end();
        EXPECT_EQ(last[-2]->startOffset, last[-3]->endOffset + 1);
        EXPECT_EQ(last[-1]->startOffset, last[-2]->endOffset);
        // Both rounds extend the same file, so the second has to bring back six files, those of
        // the first round among them.
        expected.insert({{name + "1", "one"}, {name + "2", "two"}});
        EXPECT_EQ(contents("Secret word"), expected);
    }
}

TEST_F(QVZip, ReadsAndUpgradesTheFirstForm)
{
    // An entry of this form holds one name where a DBA@ entry holds two. After an append, the old
    // member has to stay readable beside the new one.
    dir.write("z", handMade("CBA@", sized("old"), zlibMember("data")));
    EXPECT_EQ(contents(), (Files{{"old", "data"}}));
    tQVZip archive("z", nullptr, false);
    ASSERT_TRUE(add(archive, "new", "more") && archive.Save());
    EXPECT_EQ(contents(), (Files{{"old", "data"}, {"new", "more"}}));
}

TEST_F(QVZip, AnArchiveWithoutMembersIsABareHeaderThatCanBeAddedTo)
{
    // With nothing to store, Save returns false and still leaves the header on disk. A later open
    // must accept that file as a place to add members.
    EXPECT_FALSE(tQVZip("z", "pw", false).Save());
    EXPECT_EQ(dir.read("z"), "DBA@\0\0\0\0"s);
    tQVZip archive("z", "pw", false);
    EXPECT_FALSE(archive.ExtractAll(out));
    ASSERT_TRUE(add(archive, "a", "1") && archive.Save());
    EXPECT_EQ(contents("pw"), (Files{{"a", "1"}}));
}

TEST_F(QVZip, FoldsPathsAndKeepsBaseNames)
{
    dir.write("src/sub/a", "1");
    dir.write("src/sub/b", "2");
    fs::create_symlink("b", "src/sub/link");
    tQVZip archive("Z", nullptr, true);
    ASSERT_TRUE(archive.AddFile("SRC\\", "Sub\\A", false, false));
    // With the last argument true the directories are dropped, so the member is called link. The
    // link is followed: what gets stored is the 2 in its target.
    ASSERT_TRUE(archive.AddFile("src/sub/link", "", false, true));
    EXPECT_EQ(archive.Members().Last()->originalSize, 1u);
    ASSERT_TRUE(archive.Save());

    // ExtractAll folds the caller's own string, so the variable holds the folded path afterwards.
    tString destination = "Out\\Deep";
    EXPECT_TRUE(archive.ExtractAll(destination));
    EXPECT_EQ(destination, "out/deep");
    EXPECT_EQ(filesBelow("out/deep"), (Files{{"sub/a", "1"}, {"link", "2"}}));

    tString nowhere;
    EXPECT_EQ(assertionOf([&] { archive.ExtractFile(nowhere, 0); }), "string index out of bounds");
    // The archive has two members, so 2 is just past the end. ExtractFile asserts there, where
    // GetFileName returns false.
    EXPECT_TRUE(assertionOf([&] { archive.ExtractFile(out, 2); }));
}

TEST_F(QVZip, RefusesWhatCannotBeAMember)
{
    tQVZip archive("z", nullptr, false);
    // Writing the header creates z on disk, so the loop below can offer the archive its own file.
    // It can also offer src/a a second time.
    ASSERT_TRUE(archive.WriteHeader() && add(archive, "a", "1"));
    // 4294967296 bytes is one more than a 32-bit original size can record. The file is a hole, so
    // it needs hardly any disk space.
    fs::resize_file(dir.write("huge", ""), 1ull << 32);
    // The last can be opened, but not read.
    for (const char* path : {"a", "missing", "src", "z", "huge", "/proc/self/mem"})
        EXPECT_FALSE(archive.AddFile(path == "a"s ? "src/" : "", path, false, false)) << path;
    ASSERT_TRUE(add(archive, "b", "2") && archive.Save());
    EXPECT_EQ(contents(), (Files{{"a", "1"}, {"b", "2"}}));
}

TEST_F(QVZip, OnlyARegularFileCanBeAMember)
{
    const Deadline deadline;
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    tQVZip archive("z", nullptr, false);
    {
        // With a writer there, even an open that waits for one comes back.
        Descriptor writer;
        // Opened for both reading and writing, a FIFO does not wait for another process. The
        // descriptor goes with this block, so the attempt after it meets a FIFO without a writer.
        ASSERT_TRUE(writer.reset(::open("fifo", O_RDWR | O_CLOEXEC)));
        for (const char* path : {"/dev/zero", "fifo"})
            EXPECT_FALSE(archive.AddFile("", path, false, false)) << path;
    }
    EXPECT_FALSE(archive.AddFile("", "fifo", false, false));
    EXPECT_TRUE(add(archive, "a", "1") && archive.Save());
    EXPECT_EQ(contents(), (Files{{"a", "1"}}));
}

TEST_F(QVZip, AnArchiveThatIsNotARegularFileIsNeitherReadNorWritten)
{
    const Deadline deadline;
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::create_directory("folder");
    // Nothing writes to the FIFO, so an open that waited for a writer would never come back.
    for (const char* path : {"/dev/zero", "/dev/null", "folder", "fifo"}) {
        SCOPED_TRACE(path);
        const std::string messages = outputOf([&] {
            tQVZip archive(path, nullptr, false);
            // This is the same state as for a missing file, so the refusal has to come from the
            // later calls, and without a message. Adding alone may succeed; adding and saving
            // together must not.
            EXPECT_FALSE(archive.Opened() || archive.Failed() || archive.List());
            EXPECT_FALSE(archive.WriteHeader());
            EXPECT_FALSE(add(archive, "a", "1") && archive.Save());
            EXPECT_FALSE(archive.ExtractAll(out));
        });
        EXPECT_EQ(messages, "");
    }
    EXPECT_TRUE(fs::is_fifo("fifo") && fs::is_empty("folder"));
}

TEST_F(QVZip, ASourceIsReadNoFurtherThan32BitsCanCount)
{
    tQVZip archive("z", nullptr, false);
    // The file has one byte when it is added and grows only afterwards, so a size check in AddFile
    // cannot catch it. Save has to stop by its own count.
    ASSERT_TRUE(add(archive, "a", "1"));
    // Now far too large, and all holes: read to its end, it would take hours.
    fs::resize_file("src/a", 1ull << 40);
    // The level is part of the codec's global state, so it is put back for later tests. The
    // fastest one shortens the work on the gigabytes that are read before the count runs out.
    const ScopeExit restoreLevel([level = gzState.level] { gzState.level = level; });
    gzState.level = kGzFastestLevel;
    EXPECT_FALSE(archive.Save());
    EXPECT_EQ(tQVZip("z", nullptr, false).Members().Count(), 0);
    EXPECT_EQ(fs::file_size("z"), sizeof(ZipHeader));
}

TEST_F(QVZip, RefusesOffsetsBeyond32Bits)
{
    // Only ten more bytes fit below the 32-bit limit. A gzip member needs at least 18 for its
    // header and trailer, so the end of the new one cannot be recorded.
    const uint32_t end = UINT32_MAX - 10;
    const std::string directory = littleEndian(0) + littleEndian(1) + sized("n") + sized("n") +
                                  littleEndian(8) + littleEndian(end) + littleEndian(0);
    // Growing the file fills the header's second number and the whole member with zeros, so only
    // the signature and the directory need writing.
    fs::resize_file(dir.write("z", "DBA@"), end);
    std::ofstream("z", std::ios::app) << directory << littleEndian(directory.size());

    tQVZip archive("z", nullptr, false);
    ASSERT_TRUE(archive.Opened() && add(archive, "a", "1"));
    EXPECT_FALSE(archive.Save());
    EXPECT_EQ(tQVZip("z", nullptr, false).Members().Count(), 1);
}

TEST_F(QVZip, WhatOpenDoesNotAcceptIsNeverWrittenTo)
{
    const std::string good = archiveWithPath("p");
    // Overwrites the four bytes that start `fromEnd` bytes before the end. Going back from there,
    // the directory's length lies at 4, the original size at 8, the end offset at 12, the start at
    // 16, the names at 22 and 28, the count at 32 and the password's length at 36.
    const auto patched = [&](size_t fromEnd, uint32_t number) {
        return std::string(good).replace(good.size() - fromEnd, 4, littleEndian(number));
    };
    const char* badDirectory = "Invalid directory on file z.";
    const std::pair<std::string, const char*> cases[] = {
        {"DBA", ""},
        {"plain text", "Signature invalid(1) on file z."},
        {patched(good.size() - 4, 1), "Signature invalid(2) on file z."},
        {good.substr(0, good.size() - 1), badDirectory},
        {patched(4, UINT32_MAX), badDirectory},  // its length
        {patched(12, 1000), badDirectory},       // the end offset
        {patched(16, 1000), badDirectory},       // the start offset
        {patched(32, UINT32_MAX), badDirectory}, // the count
        {patched(32, 0), badDirectory},
        {patched(36, UINT32_MAX), badDirectory}, // the password's length
        {archiveWithPath(std::string(1024, 'p')), badDirectory},
    };
    for (const auto& [bytes, error] : cases) {
        dir.write("z", bytes);
        tQVZip archive("z", nullptr, false);
        EXPECT_EQ(archive.ErrorText().view(), error);
        // The three-byte file is the one case without an error text: it does not count as failed,
        // yet it must not be written to either.
        EXPECT_EQ(archive.Failed(), *error != '\0');
        // The result is ignored on purpose. Whether or not the member is taken, nothing may reach
        // the file.
        add(archive, "a", "1");
        EXPECT_FALSE(archive.Opened() || archive.WriteHeader() || archive.Save());
        EXPECT_EQ(dir.read("z"), bytes);
    }
}

TEST_F(QVZip, ThePasswordMustMatchExactly)
{
    tQVZip writer("z", "Word", false);
    ASSERT_TRUE(add(writer, "a", "1") && writer.Save());
    for (const char* password : {"", "word", "Words"}) {
        // One message is expected for the whole block, so the calls refused after the failed open
        // print nothing more.
        EXPECT_EQ(outputOf([&] {
                      tQVZip archive("z", password, false);
                      EXPECT_TRUE(archive.Failed());
                      EXPECT_FALSE(archive.ExtractAll(out) || archive.WriteHeader());
                  }),
                  "\nInvalid password on file z.\n");
    }
}

TEST_F(QVZip, AnUnfinishedUpdateChangesNothingAndErasesNothing)
{
    const std::string before = handMade("CBA@", sized("old"), zlibMember("data"));
    dir.write("z", before);
    // The first limit stops a member, the second the directory.
    for (const rlim_t limit : {500, 1070}) {
        tQVZip archive("z", nullptr, false);
        // The data has to stay large once compressed, or the limit of 500 would stop nothing. The
        // source is marked for removal to show that it survives a failed Save.
        ASSERT_TRUE(add(archive, "a", noise(1000), true));
        EXPECT_FALSE(withFileLimit(limit, [&] { return archive.Save(); }));
        // No limit applies any more, but an archive whose Save failed has to go on refusing.
        EXPECT_FALSE(archive.Save());
        EXPECT_EQ(dir.read("z"), before);
    }
    {
        // After WriteHeader the member is already in the file. Leaving the block without a Save
        // destroys the object, and by then the old bytes have to be back.
        tQVZip neverSaved("z", nullptr, false);
        ASSERT_TRUE(neverSaved.WriteHeader() && add(neverSaved, "b", "2", true));
    }
    EXPECT_EQ(dir.read("z"), before);
    EXPECT_TRUE(dir.has("src/a") && dir.has("src/b"));
}

TEST_F(QVZip, RemoveSourceErasesTheFileThatWasOpened)
{
    dir.write("a", "a namesake");
    // The full path is needed because Save runs after the working directory has changed.
    tQVZip archive(dir.path("z").c_str(), nullptr, false);
    ASSERT_TRUE(add(archive, "a", "1", true) && add(archive, "b", "2", true));
    // The rename puts another file under the name src/b. Erasing by name alone would delete it, so
    // b has to remain, with 3 in it.
    fs::rename(dir.write("newer", "3"), "src/b");
    const WorkingDirectory elsewhere("src");
    ASSERT_TRUE(archive.Save());
    EXPECT_EQ(filesBelow("."), (Files{{"b", "3"}}));
    EXPECT_TRUE(dir.has("a"));
}

TEST_F(QVZip, RemoveSourceIsNotLedAstrayByABackslash)
{
    dir.write("x/y/a", "a stranger");
    // Here the backslash belongs to a directory's name. Turned into a slash, it would lead the
    // removal to x/y/a, a different file.
    dir.write("x\\y/a", "the source");
    const WorkingDirectory odd("x\\y");
    tQVZip archive("z", nullptr, false);
    ASSERT_TRUE(archive.AddFile("", "a", true, false) && archive.Save());
    EXPECT_TRUE(dir.has("x/y/a"));
}

TEST_F(QVZip, AFailedExtractionLeavesTheOldFile)
{
    dir.write("out/p", "old");
    std::string badCrc = zlibMember("data");
    // A gzip member ends in four bytes of CRC and four of length, so the eighth byte from the end
    // is the first of the CRC.
    badCrc[badCrc.size() - 8] ^= 1;
    for (const std::string& member : {badCrc, zlibMember(prose(900)).substr(0, 99), "junk"s}) {
        dir.write("z", archiveWithPath("p", member, 900));
        EXPECT_FALSE(tQVZip("z", nullptr, false).ExtractAll(out));
    }
    dir.write("z", archiveWithPath("p", zlibMember(prose(9000)), 9000));
    tQVZip archive("z", nullptr, false);
    // The text has 9000 bytes, so the write fails after 5000. The old file has to outlast a new
    // one that is only partly written.
    EXPECT_FALSE(withFileLimit(5000, [&] { return archive.ExtractFile(out, 0); }));
    EXPECT_EQ(filesBelow("out"), (Files{{"p", "old"}}));

    // In test mode the codec checks data without writing it, so extraction has to set the mode
    // itself and not rely on what it finds.
    gzState.test = true; // left by another run of the codec
    EXPECT_TRUE(archive.ExtractFile(out, 0));
    EXPECT_EQ(filesBelow("out"), (Files{{"p", prose(9000)}}));
}

TEST_F(QVZip, AMemberThatGivesMoreThanItsOriginalSizeIsDamaged)
{
    dir.write("out/p", "old");
    const std::string text = prose(9000);
    // One byte decides: 9000 bytes of text fit a recorded size of 9000 but not one of 8999.
    for (const auto& [size, isExtracted] : {std::pair{9000u, true}, {8999u, false}}) {
        dir.write("z", archiveWithPath("p", zlibMember(text), size));
        EXPECT_EQ(tQVZip("z", nullptr, false).ExtractAll(out), isExtracted) << size;
        EXPECT_TRUE(dir.read("out/p") == (isExtracted ? text : "old")) << size;
        dir.write("out/p", "old");
    }

    // About 40 KB that would inflate to 40 MB, all but 5 bytes of them past the recorded size.
    // With no more than a megabyte to a file, a run that went on would fail on a full disk.
    dir.write("z", archiveWithPath("p", zlibMember(std::string(40 << 20, 'x'), 6, Z_RLE), 5));
    tQVZip archive("z", nullptr, false);
    const std::string messages = outputOf(
        [&] { EXPECT_FALSE(withFileLimit(1 << 20, [&] { return archive.ExtractFile(out, 0); })); });
    EXPECT_EQ(messages, "\nkormix: z: invalid compressed data--length error\n");
    EXPECT_EQ(filesBelow("out"), (Files{{"p", "old"}}));
}

// What follows a member's end, the next member, a gap or the directory, is none of its data.
TEST_F(QVZip, AMemberIsDecodedFromItsOwnBytesAlone)
{
    // What a decoder that read on would meet: a second entry to one of a zip file's, more data to
    // one of a format that runs to the end of its input.
    const std::string nextEntry = zipEntry("next", 0);
    const HandMadeMember next = {sized("next") + sized("next"), nextEntry, nextEntry.size(), 4};
    const std::string large = prose(60000) + noise(30000); // more than the codec reads at once
    const std::string lzw = lzwEncoded(large, 16, true);
    Bits lzhBlock(Bits::HighestFirst);
    const std::string lzh = lzhOf(uniformBlock(lzhBlock, 3, 'x'));

    struct Case {
        const char* format;
        std::string member;
        std::string text;
        size_t cut = 0;       // the last bytes of the member lie behind its end
        // The recorded size acts as an upper bound, so 4000 bytes too many is still accepted.
        uint32_t surplus = 0; // recorded beyond the size of its text
    };
    const Case cases[] = {
        {"stored", zipEntry(large, 0), large},
        {"deflated", zipEntry(large, 8), large},
        {"gzip", zlibMember(large), large},
        {"gzip, its last byte cut", zlibMember(large), large, 1},
        {"pack", packOf(4, "\1\0"s, "ab", "1001101"), "abaa"},
        {"pack, its last byte cut", packOf(4, "\1\0"s, "ab", "1001101"), "abaa", 1},
        {"LZH", lzh, "xxx"},
        {"LZH, its last byte cut", lzh, "xxx", 1},
        {"LZW recorded at its size", lzw, large},
        {"LZW recorded larger", lzw, large, 0, 4000},
    };
    for (const auto& [format, member, text, cut, surplus] : cases) {
        SCOPED_TRACE(format);
        const uint32_t size = text.size() + surplus;
        // The cut moves the recorded end but leaves the byte in the file, right behind it. A
        // decoder that ignored the end would find it and succeed, so these cases have to fail.
        const HandMadeMember tried = {sized("a") + sized("a"), member, member.size() - cut, size};
        dir.write("z", handMade("DBA@", {tried, next}));
        EXPECT_EQ(tQVZip("z", nullptr, false).ExtractAll(out), cut == 0);
        // After a damaged first member, the sound one behind it is not extracted either.
        const Files expected = cut == 0 ? Files{{"a", text}, {"next", "next"}} : Files{};
        EXPECT_TRUE(filesBelow("out") == expected) << dir.read("out/a").size() << " bytes";
        fs::remove_all("out");
    }
}

TEST_F(QVZip, NothingIsWrittenOutsideTheDestination)
{
    dir.write("outside/victim", "safe");
    fs::create_directory("out");
    // Both links lead out of the destination. A path must not pass through door, while link, as
    // the last part of a path, is replaced and its target keeps its text.
    fs::create_symlink("../outside", "out/door");
    fs::create_symlink("../outside/victim", "out/link");
    // Dots inside a name, as in a..b, are no step upwards. A full path is accepted too, but lands
    // below the destination.
    const std::pair<std::string, bool> cases[] = {
        {"../outside/victim", false},
        {"a\\..\\..\\outside\\x", false},
        {"door/victim", false},
        {"door/new/x", false},
        {"link", true},
        {"a..b/..c", true},
        {dir.path("outside/victim"), true},
    };
    for (const auto& [path, isExtracted] : cases) {
        dir.write("z", archiveWithPath(path));
        EXPECT_EQ(tQVZip("z", nullptr, false).ExtractAll(out), isExtracted) << path;
        // out/door/victim can be read through the link even when nothing was extracted, so the
        // text is compared and not just the file's presence.
        EXPECT_EQ(dir.read("out/" + path) == "data", isExtracted) << path;
    }
    EXPECT_EQ(filesBelow("outside"), (Files{{"victim", "safe"}}));
    EXPECT_FALSE(dir.has("outside/new"));
}

TEST_F(QVZip, ThreadsTakeTurnsAtTheCodec)
{
    // Made before the threads start, so that they do not all try to create it.
    fs::create_directory("src");
    // Local to the test, so the threads are joined before the fixture and its directory go.
    std::vector<std::jthread> threads;
    for (const std::string name : {"a", "bb", "ccc", "dddd"}) {
        threads.emplace_back([=, this] {
            // Each thread has its own source, archive and length, from 100000 to 400000 bytes, so
            // state mixed up in the shared codec would show as wrong bytes.
            const std::string bytes = prose(100000 * name.size());
            tQVZip archive(name.c_str(), nullptr, false);
            EXPECT_TRUE(archive.WriteHeader() && add(archive, name, bytes) && archive.Save());
            EXPECT_TRUE(contents(nullptr, name.c_str()) == (Files{{name, bytes}}));
        });
    }
}

} // namespace
