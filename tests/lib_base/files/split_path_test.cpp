#include "lib_base/files/split_path.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(SplitPath, Parts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:/dir/sub/file.tar.gz", "C:|/dir/sub/|file.tar|.gz"},
        {"Dir\\Sub\\File.PRG", "|Dir/Sub/|File|.PRG"},
        {"C:file", "C:||file|"},
        {"/file.c", "|/|file|.c"},
        {"./file", "||file|"},
        {"../file.", "|../|file|."},
        {"a.d//b", "|a.d/|b|"},
        {"dir/", "|dir/||"},
        {".profile", "||.profile|.profile"},
        {"", "|||"},
    };
    for (const auto& [path, expected] : cases) {
        const auto [drive, directory, name, extension] = splitPath(path);
        EXPECT_EQ(drive + '|' + directory + '|' + name + '|' + extension, expected);
    }
}

TEST(SplitPath, BuffersFollowTheFlagsAndKeepAnUnwantedDrive)
{
    char directory[16];
    char name[16];
    splitPath("C:\\Dir\\File.X", {}, directory, name, {}, true, true);
    EXPECT_STREQ(directory, "c:/dir/");
    EXPECT_STREQ(name, "file");

    splitPath("Dir\\File.X", {}, directory, name, {}, false, true);
    EXPECT_STREQ(directory, "");
    EXPECT_STREQ(name, "Dir\\File");
}

TEST(SplitPath, NothingIsWrittenPastABuffer)
{
    const std::string longPart(2 * kMaxPathLength, 'x');
    const std::string path = "C:" + longPart + '/' + longPart + '.' + longPart;
    std::string memory(12, '#');
    const std::span all(memory);
    splitPath(path.c_str(), all.subspan(0, 2), all.subspan(3, 2), all.subspan(6, 2),
              all.subspan(9, 2), true, false);
    EXPECT_EQ(memory, std::string("C\0#x\0#x\0#.\0#", 12));

    memory = "####";
    makePath(std::span(memory).first(3), nullptr, longPart.c_str(), "n", ".e", false);
    EXPECT_EQ(memory, std::string("/x\0#", 4));

    std::vector<char> roomy(path.size());
    splitPath(path.c_str(), {}, {}, roomy, {}, false, false);
    EXPECT_EQ(std::string_view(roomy.data()).size(), kMaxPathLength);
    EXPECT_EQ(splitPath(path).name, longPart);
}

TEST(MakePath, JoinsWithSingleSlashes)
{
    char path[32];
    makePath(path, "C:", "/Dir\\Sub//", "Name", ".Ext", true);
    EXPECT_STREQ(path, "c:/dir/sub/name.ext");
    makePath(path, nullptr, nullptr, "Name", nullptr, false);
    EXPECT_STREQ(path, "/Name");
}

TEST(PrefixMatchNoCase, ComparesUpToTheShorterTextOrABlank)
{
    EXPECT_TRUE(prefixMatchNoCase("/Srv/", "/srv/file"));
    EXPECT_TRUE(prefixMatchNoCase("anything", ""));
    EXPECT_TRUE(prefixMatchNoCase("a[ one", "A{ two"));
    EXPECT_FALSE(prefixMatchNoCase("a b", "a_b"));
    EXPECT_FALSE(prefixMatchNoCase("/srv/", "/srw/"));
}

} // namespace
