/*
 * Checks how files are stored on disk: enciphered saves, plain resources, the log and patch
 * packages, along with the Base64 helpers. The tests work on real files below test::home().
 * Content usually goes in through encipher or files::write and is then inspected either raw with
 * onDisk or through the cipher with decipher, which separates what is stored from what is read
 * back. Packages are assembled byte by byte with packageEntry, so that single entries can be
 * damaged on purpose.
 */
#include "engine/io/Files.h"
#include "core/Crypto.h"
#include "core/FileLogger.h"
#include "core/FileUnpacker.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "engine/io/Encoding.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace std::string_literals;
namespace files = engine::files;

namespace {

// The name is appended as it is, so test::home() has to end in a separator.
std::string path(std::string_view name)
{
    return test::home() + std::string(name);
}

// The marker text distinguishes a file that does not exist from one that is empty.
std::string onDisk(std::string_view name)
{
    return files::read(path(name)).value_or("(missing)");
}

// There is no CloseFile here. Callers read the file as soon as this returns, so the bytes must
// have reached the disk by the time the local object is gone.
void encipher(std::string_view name, std::string_view bytes)
{
    cTRVFileIO file;
    file.OpenFileOverwrite(path(name));
    file.WriteData(bytes.data(), bytes.size());
}

// The text starts as "stale" to prove that GetData replaces it even when there is nothing to read:
// a missing file must give an empty string.
std::string decipher(std::string_view name)
{
    cTRVFileIO file;
    file.OpenFileRead(name);
    std::string text = "stale";
    file.GetData(text);
    return text;
}

std::string numberedLines(int count)
{
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += std::to_string(line) + '\n';
    return text;
}

// An entry is a four-byte length with the lowest byte first, a name padded with zeros to 256
// bytes, the MD5 digest as hex text and then the content. Only the two low length bytes are
// filled, so content must stay below 65536 bytes. A content of 401 bytes gives 145, 1, 0, 0.
std::string packageEntry(std::string name, const std::string& content)
{
    name.resize(256);
    const std::string length{static_cast<char>(content.size()), static_cast<char>(content.size() >> 8), 0, 0};
    return length + name + engine::md5Hex(content) + content;
}

} // namespace

TEST(FileIO, SavesRoundTripThroughTheCipher)
{
    // Enciphering the key itself gives zero bytes on disk.
    const std::string text = settings::kSaveKey.get() + numberedLines(50);
    encipher("Save", text);
    EXPECT_EQ(onDisk("Save").size(), text.size());
    EXPECT_THAT(onDisk("Save"), StartsWith(std::string(32, '\0')));
    EXPECT_EQ(decipher(path("Save")), text);

    // Reading into a string ends at the first zero byte, although all five bytes were written.
    encipher("Save", "ab\0cd"s);
    EXPECT_EQ(decipher(path("Save")), "ab");
    EXPECT_EQ(decipher(path("Missing")), "");
}

TEST(FileIO, TheKeyIsAStoredSetting)
{
    settings::kSaveKey.set("\1\2");
    encipher("Save", "bbb");
    // The key is applied by exclusive or and repeats: 'b' is 0x62, which gives 0x63 'c' with 1 and
    // 0x60 '`' with 2, and the third byte uses 1 again.
    EXPECT_EQ(onDisk("Save"), "c`c");
}

TEST(FileIO, ClosingWritesOnlyWhatIsPending)
{
    cTRVFileIO file;
    file.OpenFileOverwrite(path("Save"));
    file.CloseFile();
    EXPECT_FALSE(file.IsOpen());

    // The object keeps its path after closing, so a later line still goes to the same file. The
    // second CloseFile below has nothing pending and must not replace the file with an empty one.
    file.WriteLine("abc");
    EXPECT_TRUE(file.CloseFile());
    file.CloseFile();
    EXPECT_EQ(decipher(path("Save")), "abc\n");

    file.OpenFileOverwrite(path("no/such/folder"));
    file.WriteLine("lost");
    EXPECT_FALSE(file.CloseFile());
    // The line that could not be written is dropped and does not leak into the next file. Opening
    // for overwriting without writing leaves the old content alone.
    file.OpenFileOverwrite(path("Save"));
    file.CloseFile();
    EXPECT_EQ(decipher(path("Save")), "abc\n");
}

TEST(FileIO, TheWritableCopyHidesTheResource)
{
    test::putResource("Notes", "shipped");
    cTRVFileIONoEncrypt file;
    file.OpenFileRead("Notes");
    EXPECT_EQ(file.GetData(), "shipped");

    // A file in the writable folder takes precedence over a shipped resource of the same name.
    files::write(path("Notes"), "patched");
    file.OpenFileRead("Notes");
    EXPECT_EQ(file.GetData(), "patched");
    EXPECT_FALSE(cEngFileIO::FileExist(test::home()));
}

TEST(Crypto, Base64KeepsBytesButEndsATextAtZero)
{
    std::string encoded, text;
    std::vector<std::uint8_t> bytes;
    cCrypto::Base64Encrypt("ab\0c"s, encoded);
    EXPECT_EQ(encoded, "YWIAYw==");
    cCrypto::Base64Decrypt(encoded, text);
    cCrypto::Base64Decrypt(encoded, bytes);
    EXPECT_EQ(text, "ab");
    EXPECT_THAT(bytes, ElementsAre('a', 'b', 0, 'c'));
    // Undecodable input empties the target, which still held "ab".
    cCrypto::Base64Decrypt("!!!!", text);
    EXPECT_EQ(text, "");
}

TEST(FileLogger, AFirstRunStartsTheLogWithItsFirstLine)
{
    cFileLogger log;
    log.Read();
    EXPECT_EQ(log.getFullLogContent(), "open log error.");
    // The error text returned for a missing log is only for display and must not end up in the
    // file as its first line.
    log.Log("one");
    log.Log("two");
    log.Read();
    EXPECT_EQ(log.getFullLogContent(), "one\ntwo\n");
}

TEST(FileLogger, TrimsFromFiveThousandLines)
{
    const std::string start = "cFileLogger::Read @ Tue Mar 12 09:00:00 2024\n\n";
    files::write(path("LogFile"), numberedLines(4999));
    cFileLogger().Read();
    EXPECT_EQ(onDisk("LogFile"), numberedLines(4999) + start);

    // At 5000 lines the oldest is dropped: substr(2) removes "1\n". With 4999 lines, as above,
    // nothing is cut and only the start marker is added.
    files::write(path("LogFile"), numberedLines(5000));
    cFileLogger().Read();
    EXPECT_EQ(onDisk("LogFile"), numberedLines(5000).substr(2) + "\n\n" + start);
}

TEST(FileLogger, ALogPastItsBoundStartsAfresh)
{
    // The line break puts the file one byte past the limit, so the old content is discarded as a
    // whole instead of being trimmed.
    files::write(path("LogFile"), std::string(cFileLogger::kLongestLog, 'x') + "\n");
    cFileLogger log;
    log.Read();
    log.Log("one");
    EXPECT_EQ(onDisk("LogFile"), "one\n");
}

TEST(FileLogger, CollectsAndDeletesOldLogs)
{
    encipher("log0", "zero\n");
    encipher("log2", "two\n");
    // The count is the highest number to look for, so log0 to log2 are tried. The absent log1 is
    // passed over without ending the search.
    settings::kLogCount.set(2);
    cFileLogger log;
    log.FetchLogCount();
    EXPECT_EQ(log.getOldFullLogContent(), "zero\ntwo\n");
    EXPECT_EQ(onDisk("log2"), "(missing)");
    log.Read();
    EXPECT_EQ(settings::kLogCount.get(), -2);
}

// The targets exist beforehand with the content "old", so a test can tell an applied entry from a
// skipped one. SaveData lies outside the patch folder and must never change.
class FileUnpacker : public Test {
protected:
    FileUnpacker()
    {
        unpacker.Init("patch");
        for (const char* name : {"patch/a", "patch/b", "patch/c", "SaveData"})
            files::write(path(name), "old");
    }

    bool apply(const std::string& package)
    {
        encipher("package", package);
        return unpacker.ProcessFile(path("package"));
    }

    cFileUnpacker unpacker;
};

TEST_F(FileUnpacker, AppliesOnlyWholeEntriesWithTheRightDigest)
{
    std::string corrupt = packageEntry("a", "new"), cut = packageEntry("c", "new");
    // The byte is changed after the digest was computed, so the two no longer agree. The other
    // entry loses its last byte and has to come last in the package, or the next entry would
    // supply the missing byte.
    corrupt.back() = '!';
    cut.pop_back();
    // The leading zero and the length of 401 show that content is treated as binary and that the
    // second length byte is used.
    const std::string content = "\0"s + std::string(400, 'n');

    // A package must start with "X". The refused one is not remembered, because the next package
    // has the same name and is still processed.
    EXPECT_FALSE(apply("Y" + packageEntry("a", "new")));
    // Skipped entries do not make the package fail, and a name without an existing file is not
    // created.
    EXPECT_TRUE(apply("X" + corrupt + packageEntry("b", content) + packageEntry("unknown", "new") + cut));
    EXPECT_EQ(onDisk("patch/a"), "old");
    EXPECT_EQ(onDisk("patch/b"), content);
    EXPECT_EQ(onDisk("patch/c"), "old");
    EXPECT_EQ(onDisk("patch/unknown"), "(missing)");
}

TEST_F(FileUnpacker, SkipsUnsafeNames)
{
    // These 256 characters fill the name field without a terminating zero. As a path they would
    // lead to patch/b, so the entry is refused for its form alone.
    const std::string unterminated = "." + std::string(254, '/') + "b";
    EXPECT_TRUE(apply("X" + packageEntry("../SaveData", "new") + packageEntry("/a", "new") +
                      packageEntry(unterminated, "new") + packageEntry("c", "new")));
    for (const char* name : {"SaveData", "patch/a", "patch/b"})
        EXPECT_EQ(onDisk(name), "old") << name;
    EXPECT_EQ(onDisk("patch/c"), "new");
}

TEST_F(FileUnpacker, RemembersAppliedPackagesAcrossRuns)
{
    encipher("PatchLog", "\n");
    apply("X" + packageEntry("a", "new"));
    unpacker.Done();
    EXPECT_THAT(decipher("PatchLog"), StartsWith("package "));

    // Editing the file makes a second application visible. The package still counts as processed,
    // so the result is true while the edit survives.
    files::write(path("patch/a"), "edited");
    cFileUnpacker nextRun;
    nextRun.Init("patch/");
    EXPECT_TRUE(nextRun.ProcessFile(path("package")));
    EXPECT_EQ(onDisk("patch/a"), "edited");
}
