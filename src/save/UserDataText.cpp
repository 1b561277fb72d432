// The user save: a header line, a "KEY value" line for each field, and an end line.
#include "save/UserData.h"

#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "save/LoadCommands.h"
#include "save/SaveFiles.h"

#include <fmt/format.h>

#include <variant>

namespace {

// Stands behind the "#" of the header line, in the place of the user's tag.
constexpr char kSaveVersionTag[] = "150";

// Ties a word of the save text to a field. The pointers to members let one table serve fields of
// four types, and std::visit picks the matching commandFor or lineFor for each. A further type
// needs its alternative here and overloads that take it. Changing a key makes saves that hold the
// old word lose that value on loading.
struct sSaveKey {
    std::string_view key;
    std::variant<int sUserFields::*, std::int64_t sUserFields::*, bool sUserFields::*, std::string sUserFields::*>
        field;
};

// Both the writer and the reader work from this table. Its order is the order of the lines.
constexpr sSaveKey kSaveKeys[] = {
    {"LIFE_TIME_COINS", &sUserFields::lifeTimeCoins},
    {"LIFE_TIME_UTOPIUM", &sUserFields::lifeTimeUtopium},
    {"CURRENT_COINS", &sUserFields::currentCoins},
    {"CURRENT_UTOPIUM", &sUserFields::currentUtopium},
    {"CURRENT_CHROMA", &sUserFields::currentChroma},
    {"CURRENT_TOWN_LEVEL", &sUserFields::currentTownLevel},
    {"CURRENT_AC_SLOTS", &sUserFields::currentAcSlots},
    {"CURRENT_UNLOCKED_JOBS", &sUserFields::currentUnlockedJobs},
    {"COMPENSATION", &sUserFields::compensation},
    {"MINIQUEST", &sUserFields::miniQuest},
    {"CURRENT_PEEP_IDENTIFIER", &sUserFields::currentPeepIdentifier},
    {"CURRENT_PACKET_QUEUE", &sUserFields::currentPacketQueue},
    {"CURRENT_PEEP_COUNT", &sUserFields::currentPeepCount},
    {"CURRENT_BUILDING_COUNT", &sUserFields::currentBuildingCount},
    {"LAST_LOCAL_TIME", &sUserFields::lastLocalTime},
    {"LAST_TICK_TIME", &sUserFields::lastTickTime},
    {"LATEST_TIME", &sUserFields::latestTime},
    {"CURRENT_HEART_COUNT", &sUserFields::currentHeartCount},
    {"CURRENT_LAND_COUNT", &sUserFields::currentLandCount},
    {"CURRENT_LAND_LIMIT", &sUserFields::currentLandLimit},
    {"CURRENT_SPIRIT_COUNT", &sUserFields::currentSpiritCount},
    {"CURRENT_SPIRIT_LIMIT", &sUserFields::currentSpiritLimit},
    {"CURRENT_LEVEL", &sUserFields::currentLevel},
    {"MISSION_REFRESHES_USED", &sUserFields::missionRefreshesUsed},
    {"MISSION_BASE_CPS", &sUserFields::missionBaseCps},
    {"MISSION_BASE_LAND", &sUserFields::missionBaseLand},
    {"CURRENT_UTOPIUM_EARNED_FROM_TREES", &sUserFields::currentUtopiumEarnedFromTrees},
    {"PLAY_TIME", &sUserFields::playTime},
    {"LAST_RATEMYAPP_TIME", &sUserFields::lastRateMyAppTime},
    {"NEXT_AUTOSAVE_TIME", &sUserFields::nextAutosaveTime},
    {"LAST_AUTOSAVE_TIME", &sUserFields::lastAutosaveTime},
    {"LAST_SAVED_JOB_COUNT", &sUserFields::lastSavedJobCount},
    {"DAILY_RESET_TIME", &sUserFields::dailyResetTime},
    {"DAILY_UTOPIUM", &sUserFields::dailyUtopium},
    {"NEWS_FEED_DISABLED", &sUserFields::newsFeedDisabled},
    {"HAS_SHOP_NEW_GLOW", &sUserFields::hasShopNewGlow},
    {"HAS_CALENDAR_GLOW", &sUserFields::hasCalendarGlow},
    {"HAS_ALTAR_INTROD", &sUserFields::hasAltarIntrod},
    {"DIVINATION_PEEP_ID", &sUserFields::divinationPeepId},
    {"HOUSES_DECOR_DEALS", &sUserFields::housesDecorDeals},
    {"ACHIEVEMENTS", &sUserFields::achievements},
    {"ADS", &sUserFields::ads},
    {"CREDITS", &sUserFields::credits},
    {"MISSIONS", &sUserFields::missions},
    {"MISSION_LISTS_DRAWN", &sUserFields::missionListsDrawn},
    {"TERRAIN_CAMERA", &sUserFields::terrainCamera},
    {"UNLOCKED_TILE_SKIN_ID", &sUserFields::unlockedTileSkinId},
    {"CALENDAR_WEEK_TICKS", &sUserFields::calendarWeekTicks},
    {"CALENDAR_LATEST_TIME", &sUserFields::calendarLatestTime},
    {"RESEARCH_LAB_LEVEL", &sUserFields::researchLabLevel},
    {"NUMBER_OF_UPGRADES", &sUserFields::numberOfUpgrades},
    {"NUMBER_OF_MINING_OPERATIONS", &sUserFields::numberOfMiningOperations},
    {"NUMBER_OF_ANIMALS_ADOPTED", &sUserFields::numberOfAnimalsAdopted},
    {"CURRENT_TUTORIAL", &sUserFields::currentTutorial},
    {"DAILY_ANIMAL", &sUserFields::dailyAnimal},
    {"DAILY_BONUS", &sUserFields::dailyBonus},
    {"DISPLAY_SPIRIT_WATCH", &sUserFields::displaySpiritWatch},
    {"SPACE_BG_INDEX", &sUserFields::spaceBgIndex},
    {"REPORT_UUID", &sUserFields::reportUuid},
};

/// Reads the header's "name#tag".
class sLoadUserID : public cCommandBase {
public:
    explicit sLoadUserID(cUserData& user) : mUser(user) {}

    // Takes the one word after the header: "Ann#150" gives the name Ann and the tag 150, and "Ann"
    // alone leaves the tag empty. A missing word, the placeholder or a second "#" leaves name and
    // tag untouched. The result is false on each path, so it does not tell whether a name was
    // taken.
    bool Execute(cCommandMap& context) override
    {
        const std::string word = context.ParserPopNext();
        const std::vector<std::string> pieces = split(word, "#");
        if (word.empty() || word == kNoSavedText || pieces.size() > 2)
            return false;
        // The name goes first because SetUsername empties the tag.
        mUser.SetUsername(pieces[0]);
        if (pieces.size() == 2)
            mUser.SetUsernameTag(pieces[1]);
        return false;
    }

private:
    // The user data that this command is registered with; its constructor passes itself in.
    cUserData& mUser;
};

// For strings this plain overload wins over the template below, which is left with the int, 64-bit
// and bool fields.
std::unique_ptr<cCommandBase> commandFor(std::string& field)
{
    return std::make_unique<Command::LoadStringVariable>(field);
}

template <class Integer>
std::unique_ptr<cCommandBase> commandFor(Integer& field)
{
    return std::make_unique<Command::LoadIntegerVariable<Integer>>(field);
}

std::string lineFor(std::string_view key, const std::string& text)
{
    // Left blank, the value would swallow the next key when the text is read back.
    return fmt::format("{} {}", key, text.empty() ? std::string_view(kNoSavedText) : text);
}

// Takes int and bool fields too, through conversion, so a flag is written as 0 or 1: "DAILY_BONUS
// 1".
std::string lineFor(std::string_view key, std::int64_t number)
{
    return fmt::format("{} {}", key, number);
}

} // namespace

// Builds the reader once: a command for the header, one for each row of the key table, and one for
// the end line. The commands are bound to the fields of this very object, so it has to stay where
// it is while they exist.
cUserData::cUserData() : mCommands(std::make_unique<cCommandMap>())
{
    mCommands->AddCommand(kUserSaveHeader, std::make_unique<sLoadUserID>(*this));
    // The lambda yields the field itself and not a copy, so that loading writes straight into this
    // object.
    for (const auto& [key, field] : kSaveKeys)
        mCommands->AddCommand(key, std::visit([this](auto member) { return commandFor(this->*member); }, field));
    // The end word is registered like the keys, but its command is given no field to fill.
    mCommands->AddCommand(kUserSaveEnd, std::make_unique<cCommandBase>());
}

// Defined here and not in the header, where cCommandMap is only declared: destroying the
// unique_ptr needs the complete type.
cUserData::~cUserData() = default;

// Writes through a writer that must be open already; with a closed one nothing changes, not even
// the tag.
void cUserData::writeData(cTRVFileIO* writer)
{
    if (!writer->IsOpen())
        return;
    // This also replaces the tag in memory, so after a write the user's tag is the version tag
    // whatever it was before.
    userNameTag = kSaveVersionTag;
    writer->WriteLine(fmt::format("{} {}#{}", kUserSaveHeader, userName, userNameTag));
    // A save made during the tutorial is just the header line. Loading it sets name and tag and
    // leaves the other fields at the values they have.
    if (!isTutorialOver())
        return;
    // Each row gives one line, so the field count of a full save follows the table without a
    // second list to keep in step.
    for (const sSaveKey& entry : kSaveKeys)
        writer->WriteLine(std::visit([&](auto member) { return lineFor(entry.key, this->*member); }, entry.field));
    // Only a full save gets this line; one cut short by the tutorial ends after its header.
    writer->WriteLine(kUserSaveEnd);
}

void cUserData::saveToFile(const std::string& name)
{
    // The helper supplies the writer, and this class only fills it.
    overwriteSaveFile(name, [this](cTRVFileIO* writer) { writeData(writer); });
}

void cUserData::ExecuteSave()
{
    saveToFile(kUserSaveFile);
}

void cUserData::CarefulExecuteSave()
{
    // The write is handed over as a callback, so the helper decides when it happens relative to
    // its handling of the backup.
    saveWithBackup(kUserSaveFile, kUserBackupFile, [this] { ExecuteSave(); });
}

void cUserData::copyFileContent(const std::string& from, const std::string& to)
{
    copySaveFile(from, to);
}

void cUserData::loadDataStr(const std::string& text)
{
    // An empty text changes nothing. With any other, fields whose keys are absent keep their
    // present values, since nothing is reset beforehand; loading over a used object can therefore
    // mix old and new.
    if (text.empty())
        return;
    // Not saved here: the city is loaded after it, and a user save stored alone may not agree with the city's file.
    mCommands->ParseStringSSV(text);
}

void cUserData::loadData(const std::string& name)
{
    // A file that yields no text leaves the fields as they are, through the empty test in
    // loadDataStr.
    loadDataStr(cUtilities::ExtractFileData(name));
}

void cUserData::saveNonEncryptedData()
{
    cTRVFileIONoEncrypt plainFile;
    plainFile.OpenFileRead(cUtilities::GetWritablePath(kUserSaveFile));
    // The header word is readable only in a plain file. One that lacks it is left alone, so a save
    // already enciphered is not enciphered a second time.
    if (const std::string text = plainFile.GetData(); contains(text, kUserSaveHeader))
        cUtilities::WriteToFile(kUserSaveFile, text);
}
