/*
 * Checks how the user save and the city save are written, backed up, judged and repaired as one
 * pair. The tests put files of known content in place, run a save or a start of the game, and read
 * back what the files hold. New texts are first written as drafts ending in .pair, and a marker
 * file tells the next start that whole drafts wait to be moved into place. Many cases take away
 * file rights or plant folders, pipes and links at the names that the game uses. They clean up
 * after themselves, since the next round uses the same names.
 */
#include "save/SaveFiles.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "save/SaveFileStats.h"
#include "support/SmallWorld.h"
#include "support/TestEnvironment.h"

#include "core/FileIO.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The shortest user text that counts as whole: its first line, a value and the closing line.
constexpr char kOldUserSave[] = "GQKSAVE #150\nCURRENT_COINS 1\nGQKENDSAVE";
// Has no closing line, yet counts as whole, because its first heading carries no number. That is
// the older form of a city save.
constexpr char kOldCitySave[] = "PEEPDATASTART\nBUILDINGSTART\nANIMALSTART\n1,1,N\nRESIDENCECOLORSTART";

// What a file can hold in a case. Nothing is an empty file, unlike NoFile. NewSave is used only
// for what comes out: any valid text that is not one of the two known ones.
enum class Holds { NoFile, Nothing, Garbage, OldSave, OlderSave, NewSave };

// One row of the table: what the saved file and its backup hold before, whether the tutorial runs,
// and what both must hold afterwards.
struct sCarefulCase {
    Holds main, backup;
    bool inTutorial;
    Holds mainAfter, backupAfter;
    /// The other file of the pair, which stays as it stands; its backup holds an older save.
    Holds other = Holds::OldSave;
};

/// A file of the pair, with its backup and a whole old save of it.
struct sPairFile {
    const char* name;
    const char* backup;
    const char* oldSave;
};
constexpr sPairFile kUserFile{kUserSaveFile, kUserBackupFile, kOldUserSave};
constexpr sPairFile kCityFile{kCitySaveFile, kCityBackupFile, kOldCitySave};

class CarefulSave : public test::SmallWorld {
protected:
    // Removes the file first, so that NoFile really leaves none and nothing of the last case
    // remains.
    static void put(const std::string& file, Holds content, const std::string& oldSave)
    {
        cUtilities::deleteWritableFile(file);
        if (content != Holds::NoFile)
            cUtilities::WriteToFile(file, textOf(content, oldSave));
    }

    // Tells by its content what a file holds. The known texts are compared first, because an old
    // save is valid too and would otherwise be taken for a new one.
    static Holds look(const std::string& file, const std::string& oldSave)
    {
        if (!saveFileExists(file))
            return Holds::NoFile;
        for (const Holds content : {Holds::Nothing, Holds::OldSave, Holds::OlderSave})
            if (cUtilities::ExtractFileData(file) == textOf(content, oldSave))
                return content;
        // Neither empty nor known: a valid text must have just been written by the game, and the
        // rest is damage.
        return cUtilities::ValidateGameFileData(file) ? Holds::NewSave : Holds::Garbage;
    }

    // Gives the text for each content. Garbage is the first 20 characters, which end in the middle
    // of the second line: CURRENT for the user, BUILDI for the city. OlderSave stays valid but
    // differs from OldSave, so a backup that moved can be told from one that stayed.
    static std::string textOf(Holds content, const std::string& oldSave)
    {
        switch (content) {
        case Holds::Garbage: return oldSave.substr(0, 20);
        case Holds::OldSave: return oldSave;
        case Holds::OlderSave: return oldSave + "\nolder";
        default: return "";
        }
    }

    /// The backups move only together, and only from a pair of whole saves, so that they always hold one pair.
    void checkEveryCase(const sPairFile& file, const sPairFile& other, const Callback& save)
    {
        using enum Holds;
        // In the first row both files of the pair are whole, so the old save moves into the
        // backup. Where the main file is missing, empty or damaged the backup stays, and a missing
        // one becomes an empty file. During the tutorial the main file is not replaced, but a
        // whole one is still backed up. The last two rows fail on the other file: it is damaged or
        // missing, so neither backup moves.
        constexpr sCarefulCase kCases[] = {
            {OldSave, OlderSave, false, NewSave, OldSave},
            {OldSave, Garbage, false, NewSave, OldSave},
            {NoFile, NoFile, false, NewSave, Nothing},
            {NoFile, OlderSave, false, NewSave, OlderSave},
            {Nothing, OlderSave, false, NewSave, OlderSave},
            {Garbage, OlderSave, false, NewSave, OlderSave},
            {Garbage, Garbage, false, NewSave, Garbage},
            {NoFile, NoFile, true, Nothing, Nothing},
            {OldSave, OlderSave, true, OldSave, OldSave},
            {NoFile, OlderSave, true, Nothing, OlderSave},
            {OldSave, OlderSave, false, NewSave, OlderSave, Garbage},
            {OldSave, OlderSave, false, NewSave, OlderSave, NoFile},
        };
        for (const sCarefulCase& entry : kCases) {
            // Names the failing row by its index in the table.
            SCOPED_TRACE(&entry - kCases);
            put(file.name, entry.main, file.oldSave);
            put(file.backup, entry.backup, file.oldSave);
            // Both files of the pair are put back for each row, since the save of the row before
            // may have moved either backup.
            put(other.name, entry.other, other.oldSave);
            put(other.backup, OlderSave, other.oldSave);
            user.currentTutorial = entry.inTutorial ? 4 : kTutorialOver;
            save();
            EXPECT_EQ(look(file.name, file.oldSave), entry.mainAfter);
            EXPECT_EQ(look(file.backup, file.oldSave), entry.backupAfter);
            // Saving one file must not write the other.
            EXPECT_EQ(look(other.name, other.oldSave), entry.other);
            // The other backup moves exactly when this one does. In the first row both go to
            // OldSave; in the rows where this one stays, the other must still hold OlderSave.
            EXPECT_EQ(look(other.backup, other.oldSave), entry.backupAfter == OldSave ? OldSave : OlderSave);
        }
    }
};

/// While it lives, no file may grow past a few bytes more than the old saves, as on a disk that is nearly full.
class NearlyFullDisk {
public:
    NearlyFullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &mUsual);
        // Going over the limit raises SIGXFSZ, which would end the test program. Ignored, it lets
        // the write fail with an error that the game can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // Lowers the soft limit alone. The hard limit stays, because a process without special
        // rights could not raise it again in the destructor.
        const rlimit tight{kRoom, mUsual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    NearlyFullDisk(const NearlyFullDisk&) = delete;
    NearlyFullDisk& operator=(const NearlyFullDisk&) = delete;
    ~NearlyFullDisk() { setrlimit(RLIMIT_FSIZE, &mUsual); }

    // Counted in bytes for each file and not for all together. The old saves, 39 and 65 bytes
    // long, fit with room to spare.
    static constexpr rlim_t kRoom = 200;

private:
    rlimit mUsual{};
};

/// A writer of the game's own text, as the two saves have.
std::function<void()> writerOf(const char* name, const std::string& text)
{
    // Takes a copy of the text, since the writer runs only later, when the save calls it.
    return [name, text] { overwriteSaveFile(name, [&](cTRVFileIO* writer) { writer->WriteLine(text); }); };
}

std::string pairOnDisk()
{
    return cUtilities::ExtractFileData(kUserSaveFile) + "|" + cUtilities::ExtractFileData(kCitySaveFile);
}

} // namespace

TEST(SavePair, IsStoredWholeOrNotAtAllAndOnlyTheGamesOwnTextEndsARunOfFailures)
{
    const std::string newUser = std::string(kOldUserSave) + "\nCURRENT_LEVEL 2";
    // Longer than the room by itself, whatever else is on the disk, while newUser with its 55
    // bytes fits.
    const std::string bigUser = newUser + "\n" + std::string(NearlyFullDisk::kRoom, 'x');
    const std::string bigCity = std::string(kOldCitySave) + "\n" + std::string(NearlyFullDisk::kRoom, 'x');
    const auto saveBoth = [](const std::string& user, const std::string& city) {
        saveAsOne({{kUserSaveFile, kUserBackupFile, writerOf(kUserSaveFile, user)},
                   {kCitySaveFile, kCityBackupFile, writerOf(kCitySaveFile, city)}});
    };

    // A missing file is stood in for by a blank one, and a text that is not valid is undone; neither saves the town.
    {
        const NearlyFullDisk disk;
        saveWithBackup(kUserSaveFile, kUserBackupFile, writerOf(kUserSaveFile, bigUser));
    }
    EXPECT_EQ(cUtilities::ExtractFileData(kUserSaveFile), "");
    // The blank file is no save of the town, so the run of failures has begun. It ends when both
    // texts are stored.
    EXPECT_NE(unsavedRun(), 0);
    saveBoth(kOldUserSave, kOldCitySave);
    EXPECT_EQ(unsavedRun(), 0);

    const std::string before = pairOnDisk();
    {
        const NearlyFullDisk disk;
        saveBoth(newUser, bigCity);
    }
    // The user save would fit, but alone it would not agree with the city.
    EXPECT_EQ(pairOnDisk(), before);
    // No marker may stay behind from a save that failed, or the next start would take the pair for
    // one that was cut short.
    EXPECT_FALSE(isPairUnfinished());
    EXPECT_NE(unsavedRun(), 0);
    // The user's draft was written in full before the city's failed, and has to be cleared away
    // with it.
    EXPECT_THAT(engine::files::listFiles(test::home()), testing::Not(testing::Contains(testing::EndsWith(".pair"))));

    // The same texts go in once the limit is gone, so it was the lack of room that stopped them.
    saveBoth(newUser, bigCity);
    EXPECT_EQ(pairOnDisk(), newUser + "|" + bigCity);
    EXPECT_EQ(unsavedRun(), 0);
}

TEST_F(CarefulSave, OfTheUserAlwaysWritesAndNeverSpoilsAGoodBackup)
{
    checkEveryCase(kUserFile, kCityFile, [&] { user.CarefulExecuteSave(); });
}

TEST_F(CarefulSave, OfTheCityAlwaysWritesAndNeverSpoilsAGoodBackup)
{
    checkEveryCase(kCityFile, kUserFile, [&] { city().CarefulExecuteSave(); });
}

TEST(SaveChecks, AFileIsReadWithPlainLineEndsAndWithoutTheLastOnes)
{
    cUtilities::WriteToFile("SaveData_1", "a\r\nb\rc\n");
    cUserData::copyFileContent("SaveData_1", "SaveData_2");
    // The copy keeps the line ends as they are and adds two of its own.
    EXPECT_EQ(readSaveFile("SaveData_2"), "a\r\nb\rc\n\n\n");
    EXPECT_EQ(cUtilities::ExtractFileData("SaveData_2"), "a\nb\nc");
    EXPECT_EQ(cUtilities::ExtractFileData("SaveData_3"), "");
    // With a text given, that text is judged and not the one in the file: SaveData_2 holds no save
    // and still passes. The file has to exist, though, so SaveData_3 fails with the same text.
    EXPECT_TRUE(cUtilities::ValidateGameFileData("SaveData_2", kOldUserSave));
    EXPECT_FALSE(cUtilities::ValidateGameFileData("SaveData_3", kOldUserSave));
}

TEST(SaveChecks, SingleValuesAreReadWithoutLoading)
{
    // -2 means that there is no such line, -1 that the line is there but gives no time. A line
    // without its end counts as cut off: the 5 might be the start of a longer number.
    const std::pair<const char*, Seconds> times[] = {{"X 1\nLATEST_TIME 5000000000\n", 5'000'000'000},
                                                     {"X 1\n", -2},
                                                     {"LATEST_TIME 5", -1},
                                                     {"LATEST_TIME x\n", -1}};
    for (const auto& [text, time] : times)
        EXPECT_EQ(cUtilities::FetchLatestTimeFromSave(text), time) << text;

    const char* save =
        "LIFE_TIME_COINS 7\nLIFE_TIME_UTOPIUM 8\nCURRENT_UNLOCKED_JOBS Law|JOBS_UNLOCK:|A|B|UNCLAIMED:|C,1\n"
        "CURRENT_LAND_LIMIT 9\n";
    // Two jobs are counted, A and B. What follows UNCLAIMED: is not unlocked yet, and what comes
    // before JOBS_UNLOCK: is not a job.
    EXPECT_EQ(std::tuple(cUtilities::FetchLifetimeCoinFromSave(save), cUtilities::FetchLifetimeUtopiumFromSave(save),
                         cUtilities::FetchLandLimitFromSave(save), cUtilities::FetchNoOfJobsFromSave(save)),
              std::tuple(7, 8, 9, 2));
    // Without the closing word the list may have been cut short, so it counts as none at all.
    EXPECT_EQ(cUtilities::FetchNoOfJobsFromSave("CURRENT_UNLOCKED_JOBS JOBS_UNLOCK:|A|B"), 0);
}

TEST(SaveChecks, ACityIsFurtherOnlyByWhatPlayNeverTakesFromIt)
{
    // Two bakeries and a bank: a workplace's line has sixteen fields, any other building's twelve. The enterprise
    // upgrade is bought.
    const std::string peeps = "PEEPDATASTART 2\nClone_1|Residence2_0|1|1|Baker|Bakery_1|null|Rye\n";
    const std::string bakery = "Bakery_1|0|0|2|1|0|0|-1|-1|0|1|Clone_1,empty|0,0|0|0|0\n";
    const std::string secondBakery = "Bakery_4|2|0|2|0|0|0|-1|-1|0|1|empty,empty|0,0|0|0|0\n";
    const std::string bank = "Bank_2|4|0|2|0|0|0|-1|-1|0|1|empty,empty|0,0|0|0|0\n";
    const std::string home = "Residence2_0|0|2|6|1|0|0|-1|-1|0|1|Clone_1,empty\n";
    const std::string rest =
        "ANIMALSTART\n1,2,Y\nRESIDENCECOLORSTART\nENTERPRISE_UPGRADE\n1\nTILESKIN_START\n\nCITYENDSAVE";
    const auto city = [&](std::string buildings) { return peeps + "BUILDINGSTART\n" + buildings + rest; };
    const std::string grown = city(bakery + home + bank + secondBakery);
    // The grown city with other animal lines.
    const auto withAnimals = [&](const std::string& animals) {
        std::string text = grown;
        // The 6 characters include the line end, so the new lines have to bring their own.
        return text.replace(text.find("1,2,Y\n"), 6, animals);
    };
    // The grown city with another line after the heading of the upgrade.
    const auto withUpgrade = [&](const std::string& line) {
        std::string text = grown;
        // Replaces just the 1 and leaves the line end after it.
        return text.replace(text.find("1\nTILESKIN_START"), 1, line);
    };
    // The grown city whose bank's line alone ends after `length` characters.
    const auto withBankCutAt = [&](std::size_t length) {
        // Leaves the bank's line end in place, so the lines after it stay whole. Cut at 43
        // characters the line ends in "0,", its thirteenth field: more than twelve, so it still
        // counts as a workplace. Cut at 30 it ends in the twelfth field, like the line of any
        // other building, and the bank is lost.
        std::string text = grown;
        return text.replace(text.find(bank), bank.size() - 1, bank.substr(0, length));
    };

    // Whether the grown city is further than each of these.
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"the same city", grown, false},
        {"homes and a second bakery cleared", city(bakery + bank), false},
        {"a workplace of a new kind built", city(bakery + home + bank + secondBakery + "Diner_5" + bank.substr(6)),
         false},
        {"the bank lost", city(bakery + home + secondBakery), true},
        {"no buildings at all", city(""), true},
        {"cut after the first building", grown.substr(0, grown.find(home)), true},
        {"cut in the bank's job flags, a line that loads as a workplace", grown.substr(0, grown.find(bank) + 43), true},
        {"the bank's line alone cut in its job flags", withBankCutAt(43), false},
        {"cut in the bank's slots", grown.substr(0, grown.find(bank) + 30), true},
        {"the bank's line alone cut in its slots", withBankCutAt(30), true},
        {"cut after its last workplace, before its animals", grown.substr(0, grown.find(rest)), true},
        {"the animal's line alone cut in its count, a line that loads", withAnimals("1,\n"), false},
        {"cut in the animal's number", grown.substr(0, grown.find("1,2,Y") + 1), true},
        {"every animal spent", withAnimals("1,0,Y\n"), false},
        {"cut before its enterprise line", grown.substr(0, grown.find("1\nTILESKIN_START")), true},
        {"the upgrade not bought", withUpgrade("0"), true},
        {"cut before its buildings", peeps, true},
        {"the tutorial's text", rest.substr(0, rest.find("CITYENDSAVE")), true},
        {"nothing", "", true},
    };
    // Homes, a second bakery and spent animals are no loss, since play can take them away. The
    // last workplace of a kind, a kind of animal and the bought upgrade are.
    for (const auto& [what, other, further] : cases)
        EXPECT_EQ(cUtilities::holdsFurtherCity(grown, other), further) << what;
    // Turned round, the third row is true: the city with the diner has a kind of workplace that
    // the grown one lacks.
    EXPECT_TRUE(cUtilities::holdsFurtherCity(std::get<1>(cases[2]), grown));
    EXPECT_TRUE(cUtilities::holdsFurtherCity(withAnimals("1,2,Y\n7,1,N\n"), grown)) << "an animal of a new kind";
    std::string windows = grown;
    cUtilities::replaceAll(windows, "\n", "\r\n");
    // Line ends must make no difference in either direction, or one and the same city would seem
    // further than itself.
    EXPECT_FALSE(cUtilities::holdsFurtherCity(grown, windows));
    EXPECT_FALSE(cUtilities::holdsFurtherCity(windows, grown));

    // A pair is further by either text.
    const std::string user = "LIFE_TIME_COINS 7\n";
    // Equal coins, but the other city has lost its bank.
    EXPECT_TRUE(cUtilities::holdsFurtherPair(user, grown, user, city(bakery)));
    // One coin more in a lifetime is enough, though this city is behind the other.
    EXPECT_TRUE(cUtilities::holdsFurtherPair("LIFE_TIME_COINS 8\n", city(bakery), user, grown));
    // Behind in coins, and the city lacks nothing that counts, so neither text makes the pair
    // further.
    EXPECT_FALSE(cUtilities::holdsFurtherPair(user, city(bakery + bank), "LIFE_TIME_COINS 8\n", grown));
}

TEST(SaveChecks, AValueIsReadOnlyFromTheLineThatItsWholeKeyBegins)
{
    // Each text puts first a line on which the key is part of a longer word, or follows something else.
    using Fetch = std::function<std::int64_t(std::string_view)>;
    const std::tuple<Fetch, const char*, std::int64_t> cases[] = {
        {cUtilities::FetchLatestTimeFromSave, "CALENDAR_LATEST_TIME 9\nLATEST_TIME 5\n", 5},
        {cUtilities::FetchLatestTimeFromSave, "CALENDAR_LATEST_TIME 9\n", -2},
        {cUtilities::FetchLastAutosaveTimeFromSave, "X LAST_AUTOSAVE_TIME 9\nLAST_AUTOSAVE_TIME 5\n", 5},
        {cUtilities::FetchLandLimitFromSave, "OLD_CURRENT_LAND_LIMIT 9\nCURRENT_LAND_LIMIT 5\n", 5},
        {cUtilities::FetchLandInUseFromSave, "CURRENT_LAND_LIMIT 9\nCURRENT_LAND_COUNT 5\n", 5},
        {cUtilities::FetchLifetimeCoinFromSave, "LIFE_TIME_COINS_SPENT 9\nLIFE_TIME_COINS 5\n", 5},
        {cUtilities::FetchLifetimeUtopiumFromSave, "OLD_LIFE_TIME_UTOPIUM 9\nLIFE_TIME_UTOPIUM 5\n", 5},
        {cUtilities::FetchNoOfJobsFromSave,
         "OLD_CURRENT_UNLOCKED_JOBS JOBS_UNLOCK:|A|UNCLAIMED:\nCURRENT_UNLOCKED_JOBS JOBS_UNLOCK:|A|B|C|UNCLAIMED:\n",
         3},
        // The list ends with its line, though a later one holds the word that should have closed it.
        {cUtilities::FetchNoOfJobsFromSave, "CURRENT_UNLOCKED_JOBS JOBS_UNLOCK:|A|B\nMISSIONS C|UNCLAIMED:\n", 0},
    };
    for (const auto& [fetch, text, value] : cases)
        EXPECT_EQ(fetch(text), value) << text;

    // The line that begins with OLD_ holds 0 and must be passed over for the one with 5. In the
    // second text the 0 belongs to the key itself, so the tutorial is not over.
    EXPECT_TRUE(cUtilities::didUserDataStrPassedTutorial(
        "GQKSAVE #150\nCURRENT_UNLOCKED_JOBS -\nOLD_CURRENT_TUTORIAL 0\nCURRENT_TUTORIAL 5\nGQKENDSAVE"));
    EXPECT_FALSE(cUtilities::didUserDataStrPassedTutorial(
        "GQKSAVE #150\nCURRENT_TUTORIAL 0\nCURRENT_UNLOCKED_JOBS -\nGQKENDSAVE"));
}

TEST(SaveChecks, ACityIsWholeWhenItReachesItsEndOrWasWrittenBeforeTheEndLine)
{
    // The number after the first heading tells the two forms apart. With it the closing line is
    // required, so each cut below makes the text invalid. The bare heading of the older form asks
    // for no end, and even the sections after the colours may be missing.
    const std::string whole =
        "PEEPDATASTART 2\nBUILDINGSTART\nANIMALSTART\nRESIDENCECOLORSTART\nENTERPRISE_UPGRADE\n1\n"
        "TILESKIN_START\n\nCITYENDSAVE";
    const std::pair<std::string, bool> cases[] = {
        {whole, true},
        {whole + "\r\n\n", true},
        {whole.substr(0, whole.size() - 1), false},
        {whole.substr(0, whole.find("ENTERPRISE_UPGRADE")), false},
        {whole.substr(0, whole.find("TILESKIN_START") + 15), false},
        {"PEEPDATASTART 2\nRESIDENCECOLORSTART\nCITYENDSAVE\nTILESKIN_START\n", false},
        // Older versions wrote no end, and some no sections after the colours.
        {kOldCitySave, true},
        {std::string(kOldCitySave) + "\nENTERPRISE_UPGRADE\n1\nTILESKIN_START\n", true},
        {"PEEPDATASTART\r\nBUILDINGSTART\r\nRESIDENCECOLORSTART", true},
        {"PEEPDATASTART", false},
    };
    // Line ends after the closing line do no harm. The closing line in the middle of a text, with
    // a section after it, does not count as the end.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(cUtilities::ValidateCityDataStr(text), valid) << text;
}

TEST(SaveFileStats, ScoresHowCompleteASaveLooks)
{
    const std::tuple<const char*, std::string, int> cases[] = {
        {"SaveData", "", 1},
        {"SaveData", "GQKSAVE #150", 2},
        {"SaveData", "GQKSAVE #150\nCURRENT_COINS 1", 3},
        {"SaveData", std::string(" ") + kOldUserSave, 3},
        {"SaveData", "GQKSAVE #150\nCURRENT_UNLOCKED_JOBS -\nCURRENT_TUTORIAL 0\nGQKENDSAVE", 3},
        {"SaveData_backup", kOldUserSave, 4},
        {"CityLayout", "ANIMALSTART\nRESIDENCECOLORSTART\nENTERPRISE_UPGRADE\n0\nTILESKIN_START", 2},
        {"CityLayout", kOldUserSave, 3},
        {"CityLayout", kOldCitySave, 4},
        {"LogFile", kOldUserSave, 0},
    };
    // No such file exists yet, so the score is 0 whatever the text. This has to come before the
    // loop, which creates it.
    EXPECT_EQ(SaveFileStats("SaveData", kOldUserSave).score, 0);
    for (const auto& [file, text, score] : cases) {
        cUtilities::WriteToFile(file, text);
        // For a file on the disk its own content is scored and the text passed in is left aside.
        EXPECT_EQ(SaveFileStats(file, "ignored").score, score) << text;
    }
    // Under this name it is the other way round: there is no file, and the text passed in is what
    // gets the score.
    EXPECT_EQ(SaveFileStats("CloudSaveData", "").score, 0);
    EXPECT_EQ(SaveFileStats("CloudSaveData", kOldUserSave).score, 4);
}

TEST(SaveChecks, AFileThatTheGameCouldOnlyLoseStopsItsStart)
{
    namespace files = engine::files;
    const auto pathOf = [](const char* name) { return cUtilities::GetWritablePath(name); };
    // Each row spoils another file in its own way, so that the message must name the right file as
    // well as the right problem.
    const struct {
        const char* name;
        // Gets the full path, at which nothing stands any more, and puts something there that the
        // game cannot use.
        std::function<void(const std::string&)> spoil;
        const char* problem;
    } kCases[] = {
        {kUserSaveFile, [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "is not a file"},
        {kCityBackupFile, [](const std::string& path) { files::createDirectory(path); }, "is not a file"},
        {kCitySaveFile,
         [](const std::string& path) {
             files::write(path, "");
             ::chmod(path.c_str(), 0);
         },
         "cannot be read"},
        {kUserBackupFile,
         [](const std::string& path) {
             // Truncating to a greater length makes the file grow without writing its content, so
             // a file one byte over the limit costs nothing.
             files::write(path, "");
             ::truncate(path.c_str(), kSaveFileLimit + 1);
         },
         "is larger than the 16384 KB that Kelvara writes"},
    };
    for (const auto& [name, spoil, problem] : kCases) {
        SCOPED_TRACE(name);
        // Gives each round four usable files, so that the one spoiled below is the only one to be
        // found.
        for (const char* save : {kUserSaveFile, kUserBackupFile, kCitySaveFile, kCityBackupFile})
            cUtilities::WriteToFile(save, "");
        // A process with the rights of root may read a file whatever its mode says. For the rest
        // of the round those rights are given up, so that mode 0 has its effect.
        const test::WithoutFileRights player;
        EXPECT_EQ(findUnusableFile(), std::nullopt);
        files::remove(pathOf(name));
        spoil(pathOf(name));
        EXPECT_THAT(findUnusableFile(),
                    testing::Optional(testing::HasSubstr(std::string(name) + " in " + test::home() + " " + problem)));
        ::chmod(pathOf(name).c_str(), 0600);
        // A folder or a file may stand here, and each of the two calls clears one of them.
        files::removeDirectory(pathOf(name));
        files::remove(pathOf(name));
    }
}

TEST(SaveChecks, ASaveFileLargerThanTheGameWritesReadsAsEmptyWithoutBeingRead)
{
    const std::string path = cUtilities::GetWritablePath("SaveData_1");
    cUtilities::WriteToFile("SaveData_1", kOldUserSave);
    // Grows the file to exactly the limit, which is still allowed. The save stays at its
    // beginning, with zero bytes after it.
    ASSERT_EQ(::truncate(path.c_str(), kSaveFileLimit), 0);
    EXPECT_THAT(readSaveFile("SaveData_1"), testing::StartsWith(kOldUserSave));
    // One byte more, and the same file reads as empty and is not valid, although its beginning has
    // not changed.
    ASSERT_EQ(::truncate(path.c_str(), kSaveFileLimit + 1), 0);
    EXPECT_EQ(readSaveFile("SaveData_1"), "");
    EXPECT_FALSE(cUtilities::ValidateGameFileData("SaveData_1"));
    engine::files::remove(path);
}

TEST(SaveSlot, AStartPutsInPlaceOnlyTheWholeDraftsThatItsMarkerVouchesFor)
{
    namespace files = engine::files;
    const auto pathOf = [](const std::string& name) { return cUtilities::GetWritablePath(name); };
    const std::string newUser = std::string(kOldUserSave) + "\nCURRENT_LEVEL 2";
    const std::string newCity = std::string(kOldCitySave) + "\n2,2,Y";
    // Writes a whole new user save as the draft. WriteToFile takes a name and not a path, so the
    // home folder is cut off the front.
    const std::function<void(const std::string&)> whole = [&](const std::string& path) {
        cUtilities::WriteToFile(path.substr(test::home().size()), newUser);
    };
    // Replaced: the start moves both drafts into place. Kept: it throws the marker away and leaves
    // the slot alone. Waits: it leaves everything as it is until the draft can be read.
    enum class Slot { Replaced, Kept, Waits };
    // The drafts stand for the slot that the marker names, or that a reading of it as a number would take.
    const struct {
        std::string marker;
        int slot;
        std::function<void(const std::string&)> putUserDraft;
        Slot outcome;
    } kCases[] = {
        {"1", 1, whole, Slot::Replaced},
        {"3", 3, whole, Slot::Replaced},
        {"1", 1, [](const std::string& path) { files::write(path, "garbage"); }, Slot::Kept},
        {"1", 1, [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, Slot::Kept},
        {"1", 1, [](const std::string& path) { files::createDirectory(path); }, Slot::Kept},
        {"1", 1, [&](const std::string& path) { ::symlink(pathOf("elsewhere").c_str(), path.c_str()); }, Slot::Kept},
        // What cannot be read now may be the very draft that the slot lacks: it waits for a start that can read it.
        {"1", 1,
         [&](const std::string& path) {
             whole(path);
             ::chmod(path.c_str(), 0);
         },
         Slot::Waits},
        {"x", 0, whole, Slot::Kept},
        {"-1", -1, whole, Slot::Kept},
        {"4", 4, whole, Slot::Kept},
        {"99999999999", std::numeric_limits<int>::max(), whole, Slot::Kept},
        // The game writes the bare number, so any other way to write it is damage.
        {"1\n", 1, whole, Slot::Kept},
        {"01", 1, whole, Slot::Kept},
        {"+1", 1, whole, Slot::Kept},
        // Longer than any marker that the game writes, so damaged and never read, though it would read as 1.
        {std::string(64 << 10, '0') + "1", 1, whole, Slot::Kept},
    };
    // The target of the link in one of the rows. It is a whole save, so following the link would
    // succeed and be noticed.
    cUtilities::WriteToFile("elsewhere", newUser);
    for (const auto& entry : kCases) {
        SCOPED_TRACE(&entry - kCases);
        const auto& [marker, slot, putUserDraft, outcome] = entry;
        const std::string slotUser = slotFileName(kUserSaveFile, slot);
        const std::string slotCity = slotFileName(kCitySaveFile, slot);
        files::remove(pathOf(slotUser));
        cUtilities::WriteToFile(slotUser, kOldUserSave);
        cUtilities::WriteToFile(slotCity, kOldCitySave);
        // The city's draft is whole in each row, so the outcome hangs on the marker and the user's
        // draft alone.
        cUtilities::WriteToFile(slotCity + ".pair", newCity);
        putUserDraft(pathOf(slotUser + ".pair"));
        files::write(pathOf(kUnfinishedSlotFile), marker);
        // Counts what the start reads, to show below that the marker of 65537 characters was
        // judged by its size.
        const std::size_t readBefore = test::bytesRead();
        {
            const test::WithoutFileRights player;
            finishCutShortSaves();
            // A slot that waits has to be reported as unfinished, and one that was settled must
            // not be.
            EXPECT_EQ(isSlotUnfinished(slot), outcome == Slot::Waits);
        }
        if (marker.size() > 1024) {
            EXPECT_LT(test::bytesRead() - readBefore, marker.size());
        }
        if (outcome == Slot::Waits) {
            // The city's draft could be moved at once, but then the slot would hold a new city
            // beside an old user. Both wait, and so does the marker.
            EXPECT_EQ(cUtilities::ExtractFileData(slotCity), kOldCitySave);
            EXPECT_TRUE(saveFileExists(kUnfinishedSlotFile));
            ::chmod(pathOf(slotUser + ".pair").c_str(), 0600);
            // The draft can be read now, so this second start finishes what the first had to
            // leave.
            finishCutShortSaves();
        }
        // A slot is replaced whole or not at all.
        const bool replaced = outcome != Slot::Kept;
        EXPECT_EQ(cUtilities::ExtractFileData(slotUser), replaced ? newUser : kOldUserSave);
        EXPECT_EQ(cUtilities::ExtractFileData(slotCity), replaced ? newCity : kOldCitySave);
        // By now each marker is gone, either used or found to be damaged.
        EXPECT_FALSE(saveFileExists(kUnfinishedSlotFile));
        // Drafts at names that are not the game's own are the player's, and stay.
        const bool ownSlot = slot >= 1 && slot <= kSaveSlotCount;
        // Drafts of slots 1 to 3 are gone whatever the outcome. Those of 0, -1, 4 and the largest
        // int, names that the game does not use, are still there.
        EXPECT_EQ(files::inspect(pathOf(slotCity + ".pair")) != files::FileState::Missing, !ownSlot);
        files::removeDirectory(pathOf(slotUser + ".pair"));
        files::remove(pathOf(slotUser + ".pair"));
        files::remove(pathOf(slotCity + ".pair"));
        EXPECT_THAT(files::listFiles(test::home()), testing::Not(testing::Contains(testing::EndsWith(".pair"))));
    }
    // The link was removed and not what it pointed to.
    EXPECT_EQ(cUtilities::ExtractFileData("elsewhere"), newUser);
}

TEST(SaveSlot, ALinkAtAMarkerOrADraftIsNeitherFollowedNorKeptAndAPlayersFilesAreLeftAlone)
{
    namespace files = engine::files;
    const auto pathOf = [](const std::string& name) { return cUtilities::GetWritablePath(name); };
    // A folder outside the game's own, so that anything the start does by way of a link shows up
    // there.
    const std::string elsewhere = files::makeTemporaryDirectory("elsewhere").value();
    const std::string newUser = std::string(kOldUserSave) + "\nCURRENT_LEVEL 2";
    const std::string newCity = std::string(kOldCitySave) + "\n2,2,Y";
    const std::string slotUser = slotFileName(kUserSaveFile, 1);
    const std::string slotCity = slotFileName(kCitySaveFile, 1);
    // Gives the slot and the backups old saves, which must all still be there after the start.
    for (const auto& [name, text] : {std::pair{slotUser, kOldUserSave},
                                     {slotCity, kOldCitySave},
                                     {kUserBackupFile, kOldUserSave},
                                     {kCityBackupFile, kOldCitySave}})
        cUtilities::WriteToFile(name, text);
    // Every marker a link to a file outside that names slot 1, beside whole drafts of slot 1 and of the backups; the
    // user draft of the slot a link to a whole save outside.
    files::write(elsewhere + "/marker", "1");
    cUtilities::WriteToFile("outside", newUser);
    // The game's writer reaches only its own folder, so the save is written there and then moved
    // out.
    ASSERT_TRUE(files::move(pathOf("outside"), elsewhere + "/user"));
    ASSERT_EQ(::symlink((elsewhere + "/user").c_str(), pathOf(slotUser + ".pair").c_str()), 0);
    cUtilities::WriteToFile(slotCity + ".pair", newCity);
    cUtilities::WriteToFile(std::string(kUserBackupFile) + ".pair", newUser);
    cUtilities::WriteToFile(std::string(kCityBackupFile) + ".pair", newCity);
    for (const char* marker : {kUnfinishedSlotFile, kUnfinishedPairFile, kUnfinishedBackupsFile})
        ASSERT_EQ(::symlink((elsewhere + "/marker").c_str(), pathOf(marker).c_str()), 0);
    // A link is no marker, even if the file behind it has the right content.
    EXPECT_FALSE(isPairUnfinished());
    EXPECT_FALSE(isSlotUnfinished(1));

    // Names of the player's that end as the game's drafts do.
    files::createDirectory(pathOf("holiday.part"));
    files::write(pathOf("holiday.part/photo"), "sea");
    files::write(pathOf("notes.part"), "fifteen bytes!!");
    ::chmod(pathOf("notes.part").c_str(), 0);
    files::write(pathOf("notes.pair"), "mine");
    {
        const test::WithoutFileRights player;
        finishCutShortSaves();
        // The start has to clear every link from the game's own names, so that none of them is
        // reported as taken.
        EXPECT_EQ(findTakenName(), std::nullopt);
    }
    for (const char* marker : {kUnfinishedSlotFile, kUnfinishedPairFile, kUnfinishedBackupsFile})
        EXPECT_EQ(files::inspect(pathOf(marker)), files::FileState::Missing) << marker;
    // The drafts were whole, but only links vouched for them, so nothing may have been moved into
    // place.
    for (const auto& [name, text] : {std::pair{slotUser, kOldUserSave},
                                     {slotCity, kOldCitySave},
                                     {kUserBackupFile, kOldUserSave},
                                     {kCityBackupFile, kOldCitySave}})
        EXPECT_EQ(cUtilities::ExtractFileData(name), text) << name;
    // Both files outside are still there, and no other has joined them.
    EXPECT_THAT(files::listNames(elsewhere), testing::ElementsAre("marker", "user"));
    EXPECT_EQ(files::read(elsewhere + "/marker"), "1");
    EXPECT_EQ(files::read(pathOf("holiday.part/photo")), "sea");
    // Its rights were taken away, so its presence is checked and not its content.
    EXPECT_NE(files::inspect(pathOf("notes.part")), files::FileState::Missing);
    EXPECT_EQ(files::read(pathOf("notes.pair")), "mine");
    files::removeDirectory(pathOf("holiday.part"));
    for (const char* name : {"notes.part", "notes.pair"})
        files::remove(pathOf(name));
    files::removeDirectory(elsewhere);
}

TEST(SaveSlot, AMoveThatTheStartCannotFinishStaysForTheNextStart)
{
    namespace files = engine::files;
    const auto pathOf = [](const std::string& name) { return cUtilities::GetWritablePath(name); };
    // The marker of a slot holds its number. That of the backups is empty, as there is only one
    // pair of them.
    const struct {
        const char* marker;
        const char* markerText;
        std::string user, city;
    } kCases[] = {
        {kUnfinishedSlotFile, "2", slotFileName(kUserSaveFile, 2), slotFileName(kCitySaveFile, 2)},
        {kUnfinishedBackupsFile, "", kUserBackupFile, kCityBackupFile},
    };
    const std::string newUser = std::string(kOldUserSave) + "\nCURRENT_LEVEL 2";
    const std::string newCity = std::string(kOldCitySave) + "\n2,2,Y";
    for (const auto& [marker, markerText, user, city] : kCases) {
        SCOPED_TRACE(marker);
        cUtilities::WriteToFile(user, kOldUserSave);
        cUtilities::WriteToFile(city, kOldCitySave);
        cUtilities::WriteToFile(user + ".pair", newUser);
        cUtilities::WriteToFile(city + ".pair", newCity);
        files::write(pathOf(marker), markerText);
        // The old city cannot be replaced while it cannot be read.
        ::chmod(pathOf(city).c_str(), 0);
        {
            const test::WithoutFileRights player;
            finishCutShortSaves();
        }
        // The marker and the draft are what the next start needs to finish the move. Without
        // either the new city would be lost.
        EXPECT_TRUE(saveFileExists(marker));
        EXPECT_TRUE(saveFileExists(city + ".pair"));
        // Just the slot's marker makes slot 2 unfinished. A move of the backups that waits says
        // nothing about the slots.
        EXPECT_EQ(isSlotUnfinished(2), marker == std::string(kUnfinishedSlotFile));
        ::chmod(pathOf(city).c_str(), 0600);
        // With the rights given back, the same call completes the move, and both the marker and
        // the drafts are cleared.
        finishCutShortSaves();
        EXPECT_EQ(cUtilities::ExtractFileData(user), newUser);
        EXPECT_EQ(cUtilities::ExtractFileData(city), newCity);
        EXPECT_FALSE(saveFileExists(marker));
        EXPECT_FALSE(isSlotUnfinished(2));
        EXPECT_THAT(files::listFiles(test::home()), testing::Not(testing::Contains(testing::EndsWith(".pair"))));
    }
}

TEST(SaveSlot, IsLeftAsItWasWhereOneOfItsFilesCannotBeReplaced)
{
    const auto pathOf = [](const std::string& name) { return cUtilities::GetWritablePath(name); };
    const std::string slotUser = slotFileName(kUserSaveFile, 1);
    const std::string slotCity = slotFileName(kCitySaveFile, 1);
    const std::string newUser = std::string(kOldUserSave) + "\nCURRENT_LEVEL 2";
    // The current pair has a new user and the same city as the slot, so a half-finished save would
    // show in the user file of the slot.
    cUtilities::WriteToFile(kUserSaveFile, newUser);
    cUtilities::WriteToFile(kCitySaveFile, kOldCitySave);
    cUtilities::WriteToFile(slotUser, kOldUserSave);
    cUtilities::WriteToFile(slotCity, kOldCitySave);
    ::chmod(pathOf(slotCity).c_str(), 0);
    {
        const test::WithoutFileRights player;
        // The user's file could be replaced and the city's could not, so the whole save has to be
        // refused.
        EXPECT_FALSE(saveSlotPair(1));
    }
    ::chmod(pathOf(slotCity).c_str(), 0600);
    EXPECT_EQ(cUtilities::ExtractFileData(slotUser), kOldUserSave);
    // The failure is known at once and told by the result, so no marker may ask the next start to
    // finish it.
    EXPECT_FALSE(saveFileExists(kUnfinishedSlotFile));
    EXPECT_THAT(engine::files::listFiles(test::home()), testing::Not(testing::Contains(testing::EndsWith(".pair"))));

    // Nothing else has changed but the rights, and the same call now succeeds.
    EXPECT_TRUE(saveSlotPair(1));
    EXPECT_EQ(cUtilities::ExtractFileData(slotUser), newUser);
    EXPECT_EQ(cUtilities::ExtractFileData(slotCity), kOldCitySave);
}

TEST(SaveSlot, AStartClearsWhatStandsAtTheNamesOfTheDraftsAndMarkersOrSetsItAsideAndTheTownSavesAgain)
{
    namespace files = engine::files;
    const auto pathOf = [](const std::string& name) { return cUtilities::GetWritablePath(name); };
    // Where the planted links lead. It must still exist after each round: clearing a link must not
    // reach the folder behind it.
    const std::string elsewhere = pathOf("elsewhere");
    files::createDirectory(elsewhere);
    const struct {
        const char* kind;
        std::function<void(const std::string&)> plant;
        // True for the one kind that holds something of the player's: it is not deleted but
        // renamed, with _kept at the end.
        bool setAside = false;
    } kKinds[] = {
        {"an empty folder", [](const std::string& path) { files::createDirectory(path); }},
        {"a folder with a file",
         [](const std::string& path) {
             files::createDirectory(path);
             files::write(path + "/note", "mine");
         },
         true},
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
        {"a link to a folder", [&](const std::string& path) { ::symlink(elsewhere.c_str(), path.c_str()); }},
        {"a file that cannot be read",
         [](const std::string& path) {
             files::write(path, "");
             ::chmod(path.c_str(), 0);
         }},
    };
    const auto draftOf = [](const std::string& name) { return name + ".pair"; };
    // Three drafts, the three markers, and the draft of a draft. With five kinds to plant this
    // makes 35 rounds.
    const std::string kNames[] = {
        draftOf(kUserSaveFile), draftOf(kCityBackupFile), draftOf(slotFileName(kCitySaveFile, 2)), kUnfinishedPairFile,
        kUnfinishedSlotFile,    kUnfinishedBackupsFile,   draftOf(kUserSaveFile) + ".part"};
    int round = 0;
    const auto saveTown = [&] {
        // The round's number makes each text new, so that comparing the files proves this very
        // save was stored and not an earlier one.
        const std::string user = std::string(kOldUserSave) + "\nCURRENT_LEVEL " + std::to_string(++round);
        // Both files change, so that both backups move on.
        const std::string city = std::string(kOldCitySave) + "\n" + std::to_string(round) + ",1,N";
        saveAsOne({{kUserSaveFile, kUserBackupFile, writerOf(kUserSaveFile, user)},
                   {kCitySaveFile, kCityBackupFile, writerOf(kCitySaveFile, city)}});
        EXPECT_EQ(pairOnDisk(), user + "|" + city);
        EXPECT_EQ(unsavedRun(), 0);
        EXPECT_FALSE(isPairUnfinished());
    };
    for (const std::string& name : kNames)
        for (const auto& [kind, plant, setAside] : kKinds) {
            SCOPED_TRACE(name + ": " + kind);
            plant(pathOf(name));
            // Only a file at the pair's marker, readable or not, sends the next start to the backups.
            const bool pairUnfinished = isPairUnfinished();
            // What cannot be read at the slot's marker may name the slot that the start is to finish: it stays, no
            // slot is loaded and the start is stopped, until it can be read.
            const bool hidesASlot =
                name == kUnfinishedSlotFile && kind == std::string_view("a file that cannot be read");
            {
                const test::WithoutFileRights player;
                finishCutShortSaves();
                if (hidesASlot) {
                    // As the marker cannot be read, it might mean any slot, so slot 1 has to count
                    // as unfinished too.
                    EXPECT_TRUE(isSlotUnfinished(1));
                    EXPECT_THAT(findTakenName(), testing::Optional(testing::HasSubstr(name + " in " + test::home() +
                                                                                      " cannot be read")));
                    // Storing a slot now would write over the marker and with it the number of the
                    // slot that waits.
                    EXPECT_FALSE(saveSlotPair(2));
                    ::chmod(pathOf(name).c_str(), 0600);
                    // The marker turns out to be empty and names no slot, so the start can clear
                    // it.
                    finishCutShortSaves();
                }
            }
            EXPECT_EQ(findTakenName(), std::nullopt);
            // The start clears the name but must not lose the message: the pair counts as
            // unfinished after it exactly as before.
            EXPECT_EQ(isPairUnfinished(), pairUnfinished);
            if (setAside) {
                EXPECT_EQ(files::read(pathOf(name + "_kept/note")), "mine");
            }
            EXPECT_TRUE(files::directoryExists(elsewhere));
            saveTown();
            // Frees the name for the next planting. While it is taken, a folder could not be set
            // aside.
            files::removeDirectory(pathOf(name + "_kept"));

            // What appears there while the game runs keeps no later save from being stored, of the pair or a slot.
            plant(pathOf(name));
            {
                const test::WithoutFileRights player;
                // Here no start has run since the planting, so the save itself has to clear the
                // way.
                saveTown();
                // Works with each kind but one: the unreadable marker of a slot still stops it
                // until its rights are given back.
                EXPECT_EQ(saveSlotPair(2), !hidesASlot);
                ::chmod(pathOf(name).c_str(), 0600);
            }
            if (hidesASlot) {
                EXPECT_TRUE(saveSlotPair(2));
            }
            EXPECT_EQ(findTakenName(), std::nullopt);
            // Slot 2 must hold the pair that was saved last, in both of its files.
            EXPECT_EQ(cUtilities::ExtractFileData(slotFileName(kUserSaveFile, 2)) + "|" +
                          cUtilities::ExtractFileData(slotFileName(kCitySaveFile, 2)),
                      pairOnDisk());
            EXPECT_TRUE(files::directoryExists(elsewhere));
            files::removeDirectory(pathOf(name + "_kept"));
        }

    // What can be neither cleared nor set aside is told by name, and stays as it is.
    const std::string draft = draftOf(kUserSaveFile);
    files::createDirectory(pathOf(draft));
    files::write(pathOf(draft + "/note"), "mine");
    // Takes the very name to which the folder would be moved, so the start can neither delete the
    // folder nor rename it.
    files::write(pathOf(draft + "_kept"), "mine too");
    finishCutShortSaves();
    EXPECT_THAT(findTakenName(),
                testing::Optional(testing::HasSubstr(draft + " in " + test::home() + " is not a file")));
    EXPECT_EQ(files::read(pathOf(draft + "/note")), "mine");
    EXPECT_EQ(files::read(pathOf(draft + "_kept")), "mine too");
    // The home folder serves the tests that follow as well, so what the game had to leave is
    // removed here.
    files::removeDirectory(pathOf(draft));
    files::remove(pathOf(draft + "_kept"));
    files::removeDirectory(elsewhere);
}
