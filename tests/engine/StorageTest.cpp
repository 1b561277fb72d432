#include "engine/io/Encoding.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

using namespace engine;
using namespace std::string_literals;

TEST(StorageTest, AFullDiskLeavesTheOldFileWhole)
{
    const std::string path = test::home() + "save";
    ASSERT_TRUE(files::write(path, "old\0save"s));

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool written = files::write(path, std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(files::read(path), "old\0save"s);
    EXPECT_THAT(files::listFiles(test::home()), testing::ElementsAre("save"));
}

TEST(StorageTest, TheFirstSearchPathThatHoldsANameCounts)
{
    files::addSearchPath(test::home());
    files::write(test::home() + "both", "later");
    files::write(test::home() + "one", "later");
    test::putResource("both", "earlier");

    EXPECT_EQ(files::read("both"), "earlier");
    EXPECT_EQ(files::read("one"), "later");
    for (const std::string& name : {"neither"s, ""s, test::home()})
        EXPECT_EQ(files::read(name), std::nullopt) << name;
}

TEST(StorageTest, SettingsAreOnDiskAtOnce)
{
    const std::string awkward = "a \"b\"\n\\ 小";
    Settings settings;
    settings.setBool("on", false);
    settings.setInt("count", -2);
    settings.setString("name", awkward);
    settings.setString("gone", "x");
    settings.remove("gone");

    Settings restarted;
    EXPECT_FALSE(restarted.getBool("on", true));
    EXPECT_EQ(restarted.getInt("count"), -2);
    EXPECT_EQ(restarted.getString("name"), awkward);
    EXPECT_EQ(restarted.getInt("name", 7), 7);
    EXPECT_TRUE(restarted.getBool("gone", true));
}

TEST(EncodingTest, Base64AndMd5MatchTheirStandards)
{
    for (const auto& [bytes, text] : {std::pair{""s, ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\0\xff\0"s, "AP8A"}}) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
    for (const char* invalid : {"Zg", "Z=g=", "Z===", "Zg!=", "    Zg=="})
        EXPECT_EQ(base64Decode(invalid), std::nullopt) << invalid;
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}
