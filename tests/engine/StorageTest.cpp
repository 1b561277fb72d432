/*
 * Checks file access, the settings file and the encodings against real files in the test's home
 * folder. Besides ordinary files, the tests set up pipes, links, folders, missing rights and a
 * size limit, and check both the result of a call and what it leaves on disk. The settings tests
 * make a second Settings object to see what the first one has stored. Cases that share one path
 * clear it at the end of each round, since a leftover would change the next case.
 */
#include "engine/io/Encoding.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <csignal>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using namespace std::string_literals;

TEST(StorageTest, AFullDiskLeavesTheOldFileWhole)
{
    const std::string path = test::home() + "save";
    // The s suffix keeps the zero byte in the string, so this also shows that contents don't end
    // at a zero.
    ASSERT_TRUE(files::write(path, "old\0save"s));

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops; with the hard one unchanged, it can be raised again afterwards.
    const rlimit tight{100, usual.rlim_max};
    // Going over the limit raises this signal, which ends the process by default. Ignored, it lets
    // the write fail with an error instead, part of the way through the 1000 bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool written = files::write(path, std::string(1000, 'x'));
    // Restored before the expectations, whose output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(files::read(path), "old\0save"s);
    // The failed write must leave no draft of its own behind either.
    EXPECT_THAT(files::listFiles(test::home()), testing::ElementsAre("save"));
}

TEST(StorageTest, TheFirstSearchPathThatHoldsANameCounts)
{
    // The home folder comes after the path that holds the test resources, so it only supplies
    // names that are not found there.
    files::addSearchPath(test::home());
    files::write(test::home() + "both", "later");
    files::write(test::home() + "one", "later");
    test::putResource("both", "earlier");

    EXPECT_EQ(files::read("both"), "earlier");
    EXPECT_EQ(files::read("one"), "later");
    // A name found nowhere, an empty name and a folder all give nothing instead of an empty
    // string.
    for (const std::string& name : {"neither"s, ""s, test::home()})
        EXPECT_EQ(files::read(name), std::nullopt) << name;
}

TEST(StorageTest, WhatCannotBeReadIsNeitherWaitedOnNorReplaced)
{
    using files::FileState;
    const std::string path = test::home() + "save";
    const std::string elsewhere = files::makeTemporaryDirectory("elsewhere").value();
    const struct {
        const char* kind;
        std::function<void()> make;
        FileState state;
    } kCases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, FileState::NotAFile},
        {"a folder", [&] { ASSERT_TRUE(files::createDirectory(path)); }, FileState::NotAFile},
        {"mode 000",
         [&] {
             files::write(path, "old");
             ::chmod(path.c_str(), 0);
         },
         FileState::Unreadable},
        // What a link leads to is never read or written, here or elsewhere.
        {"a link to a file",
         [&] {
             files::write(elsewhere + "/old", "old");
             ASSERT_EQ(::symlink((elsewhere + "/old").c_str(), path.c_str()), 0);
         },
         FileState::NotAFile},
    };
    for (const auto& [kind, make, state] : kCases) {
        SCOPED_TRACE(kind);
        make();
        // stat follows links, so for the link this is the target's inode. Had the write put a new
        // file over the link, the number afterwards would differ as well.
        struct stat before {};
        ::stat(path.c_str(), &before);
        {
            const test::WithoutFileRights player;
            // Opening a pipe for reading can block until someone opens it for writing. Reading in
            // another thread turns such a hang into a failure after two seconds.
            auto reading = std::async(std::launch::async, [&] {
                // The guard outside was made by another thread, so the reading thread takes one of
                // its own.
                const test::WithoutFileRights sameRights;
                return files::read(path);
            });
            if (reading.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
                // Opening the writing end releases a blocked reader; without that, get() below
                // would wait forever. O_NONBLOCK makes this open fail, not wait, when there is no
                // reader.
                ADD_FAILURE() << "reading waits";
                ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK)); // Lets it go on.
            }
            EXPECT_EQ(reading.get(), std::nullopt);
            EXPECT_EQ(files::inspect(path), state);
            EXPECT_FALSE(files::write(path, "new"));
        }
        struct stat after {};
        ::stat(path.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        // The guard has ended, so the file of mode 000 can be read again and must still hold its
        // old text.
        EXPECT_EQ(files::read(path), state == FileState::Unreadable ? std::optional("old"s) : std::nullopt);
        ::chmod(path.c_str(), 0600);
        // The path may hold a folder or something else, so both kinds of removal are tried before
        // the next case.
        files::removeDirectory(path);
        files::remove(path);
    }
    EXPECT_THAT(files::listFiles(test::home()), testing::IsEmpty());
    EXPECT_EQ(files::read(elsewhere + "/old"), "old");
    files::removeDirectory(elsewhere);
}

TEST(StorageTest, ALinkAtALogInTheWritableFolderGoesAndWhatItLeadsToIsNeverWritten)
{
    const std::string elsewhere = files::makeTemporaryDirectory("elsewhere").value();
    const std::string outside = elsewhere + "/outside";
    files::write(outside, "old");
    for (const bool bounded : {false, true}) {
        SCOPED_TRACE(bounded ? "kept within a size" : "appended");
        const std::string path = test::home() + "log";
        ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
        // The bounded form ends the line itself, while the plain one adds just what it is given;
        // both leave "line\n". The bound of 2 is smaller than the line, which must still be kept
        // whole.
        EXPECT_TRUE(bounded ? files::appendBounded(path, "line", 2) : files::append(path, "line\n"));
        EXPECT_EQ(files::read(outside), "old");
        // The link has been replaced by an ordinary file, since inspect reports a link as
        // NotAFile.
        EXPECT_EQ(files::inspect(path), files::FileState::Readable);
        EXPECT_EQ(files::read(path), "line\n");
        files::remove(path);
    }
    files::removeDirectory(elsewhere);
}

TEST(StorageTest, WhatStandsAtTheNameOfAWritesDraftGoesFirstAndAFolderThatHoldsSomethingIsSetAside)
{
    const std::string path = test::home() + "save";
    const std::string draft = path + files::kWriteDraftEnd;
    const std::string kept = draft + files::kSetAsideEnd;
    const std::string elsewhere = files::makeTemporaryDirectory("elsewhere").value();
    // By default the write is expected to succeed with nothing set aside, so only the cases that
    // differ state more.
    const struct {
        const char* kind;
        std::function<void()> plant;
        bool written = true;
        bool setAside = false;
    } kCases[] = {
        {"an empty folder", [&] { files::createDirectory(draft); }},
        {"a folder with a file",
         [&] {
             files::createDirectory(draft);
             files::write(draft + "/note", "mine");
         },
         true, true},
        {"a pipe", [&] { ::mkfifo(draft.c_str(), 0600); }},
        {"a link to a folder", [&] { ::symlink(elsewhere.c_str(), draft.c_str()); }},
        {"a file that cannot be read",
         [&] {
             files::write(draft, "old");
             ::chmod(draft.c_str(), 0);
         }},
        // Where it can be neither cleared nor set aside, nothing changes.
        {"a folder with a file, and its set-aside name taken",
         [&] {
             files::createDirectory(draft);
             files::write(draft + "/note", "mine");
             files::write(kept, "mine too");
         },
         false},
    };
    for (const auto& [kind, plant, written, setAside] : kCases) {
        SCOPED_TRACE(kind);
        // This must come before the planting, because a write clears its draft's name and would
        // take the obstacle away.
        files::write(path, "old");
        plant();
        {
            const test::WithoutFileRights player;
            EXPECT_EQ(files::write(path, "new"), written);
        }
        EXPECT_EQ(files::read(path), written ? "new" : "old");
        // The note moves along with a folder that was set aside, and stays in the draft when the
        // write gave up. In the other cases there is no note to find.
        EXPECT_EQ(files::read((setAside ? kept : draft) + "/note"),
                  setAside || !written ? std::optional("mine"s) : std::nullopt);
        // Clearing a link at the draft's name must remove the link alone and not the folder it
        // leads to.
        EXPECT_TRUE(files::directoryExists(elsewhere));
        files::removeDirectory(kept);
        files::remove(kept);
        files::removeDirectory(draft);
        files::remove(draft);
    }
    files::removeDirectory(elsewhere);
}

TEST(StorageTest, SettingsAreOnDiskAtOnce)
{
    // A quote, a line break, a backslash and a character beyond ASCII would each garble a line of
    // the file if written or read back carelessly.
    const std::string awkward = "a \"b\"\n\\ 小";
    Settings settings;
    settings.setBool("on", false);
    settings.setInt("count", -2);
    settings.setString("name", awkward);
    settings.setString("gone", "x");
    settings.remove("gone");

    // The first object still exists here, so the values can't have been waiting for its destructor
    // to write them.
    Settings restarted;
    // The default is the opposite of the stored value, so a lost entry would show.
    EXPECT_FALSE(restarted.getBool("on", true));
    EXPECT_EQ(restarted.getInt("count"), -2);
    EXPECT_EQ(restarted.getString("name"), awkward);
    // A text that is not a number gives the default.
    EXPECT_EQ(restarted.getInt("name", 7), 7);
    EXPECT_TRUE(restarted.getBool("gone", true));
}

TEST(StorageTest, ALineThatIsNotAPairIsPassedOverAndKept)
{
    const std::string path = test::home() + Settings::kFileName;
    // Not pairs: a single word, three quoted words and a quote left open. The indented line with
    // an unquoted value and a carriage return is one.
    files::write(path, "stray\n\"save_key\" \"abc\"\n\"a\" \"b\" \"c\"\r\n\"open\n  \"bgm_on\" true\r\n\n");
    Settings settings;
    EXPECT_EQ(settings.getString("save_key"), "abc");
    EXPECT_TRUE(settings.getBool("bgm_on"));
    EXPECT_FALSE(settings.has("a") || settings.has("stray") || settings.has("open"));

    // Every line stays where the player put it; a new pair comes last.
    settings.setBool("bgm_on", false);
    settings.setString("username", "ada");
    // The changed pair is rewritten in the usual quoted form in its old place. The other lines
    // keep their very bytes, including a carriage return and the blank line.
    EXPECT_EQ(files::read(path), "stray\n\"save_key\" \"abc\"\n\"a\" \"b\" \"c\"\r\n\"open\n\"bgm_on\" \"false\"\n\n"
                                 "\"username\" \"ada\"\n");
    EXPECT_EQ(Settings().getString("save_key"), "abc");
}

TEST(StorageTest, AByteOrderMarkBeforeTheFirstKeyIsPassedOver)
{
    const std::string path = test::home() + Settings::kFileName;
    // Both a quoted and a bare first pair are tried, since the mark stands directly before the key
    // and could otherwise be taken for a part of it.
    for (const char* first : {"\"save_key\" \"abc\"", "save_key abc"}) {
        SCOPED_TRACE(first);
        files::write(path, "\xEF\xBB\xBF"s + first + "\n\"bgm_on\" \"true\"\n");
        Settings settings;
        EXPECT_EQ(settings.getString("save_key"), "abc");
        settings.setBool("bgm_on", false);
        // The set above rewrote the file, so the first key must survive that as well.
        EXPECT_EQ(Settings().getString("save_key"), "abc");
    }
}

TEST(StorageTest, SettingsThatCannotBeReadAreLeftAsTheyAre)
{
    const std::string path = test::home() + Settings::kFileName;
    // The filler alone reaches the limit, so the pair in front of it puts the file over. That pair
    // would be readable, yet none of the file is used.
    const std::string large = "\"save_key\" \"abc\"\n" + std::string(files::kSmallFileLimit, '#') + "\n";
    for (const auto& [text, mode, state] : {std::tuple{large, 0600, files::FileState::TooLarge},
                                            {"\"save_key\" \"abc\"\n"s, 0, files::FileState::Unreadable}}) {
        SCOPED_TRACE(static_cast<int>(state));
        files::write(path, text);
        ::chmod(path.c_str(), mode);
        {
            const test::WithoutFileRights player;
            Settings settings;
            EXPECT_EQ(settings.fileState(), state);
            EXPECT_EQ(settings.getString("save_key", "fallback"), "fallback");
            // The value is kept in memory and can be read back, but flush reports failure and the
            // file keeps its text; otherwise the player's stored pairs would be lost to an almost
            // empty file.
            settings.setString("username", "ada");
            EXPECT_EQ(settings.getString("username"), "ada");
            EXPECT_FALSE(settings.flush());
        }
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(files::read(path), text);
    }
}

TEST(EncodingTest, Base64AndMd5MatchTheirStandards)
{
    // The bytes 00 FF 00 split into the six-bit values 0, 15, 60 and 0, which are A, P, 8 and A.
    // The s suffix is needed to keep the zero bytes.
    for (const auto& [bytes, text] : {std::pair{""s, ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\0\xff\0"s, "AP8A"}}) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
    // Missing padding, padding in the middle, too much padding, a character outside the alphabet,
    // and leading spaces. The last has a length of 8, a multiple of four, so it must fail by its
    // characters.
    for (const char* invalid : {"Zg", "Z=g=", "Z===", "Zg!=", "    Zg=="})
        EXPECT_EQ(base64Decode(invalid), std::nullopt) << invalid;
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}
