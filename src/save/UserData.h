// The player's side of the saved game: currencies, counters, times, flags and the saved texts of other systems.
#pragma once

#include "core/Singleton.h"
#include "core/Types.h"
#include "game/GameTypes.h"

#include <memory>
#include <string>
#include <utility>

class cCommandMap;
class cTRVFileIO;

/// The tutorial runs through the steps from 0 to one below this.
inline constexpr int kTutorialSteps = 27;
/// What a saved text holds in place of nothing.
inline constexpr char kNoSavedText[] = "-";

/// Every saved field, named after its key ("CURRENT_COINS" is `currentCoins`). A new one also needs its line in the
/// key table of UserDataText.cpp. Texts must not hold white space.
struct sUserFields {
    // Changed through the operations of cUserData.
    std::int64_t lifeTimeCoins = 0;
    std::int64_t lifeTimeUtopium = 0;
    std::int64_t currentCoins = 0;
    std::int64_t currentUtopium = 0;
    int currentChroma = -1; ///< -1 until the game scene gives the starting amount.

    // The town.
    int currentTownLevel = 0;
    int currentPeepIdentifier = 0; ///< The number in the id of the newest peep.
    int currentPeepCount = 0;
    int currentBuildingCount = 0;
    int currentHeartCount = 0;
    int currentLandCount = 15;
    int currentLandLimit = 30;
    int currentSpiritCount = 2;
    int currentSpiritLimit = 8;
    int currentLevel = 1; ///< The land level.
    int researchLabLevel = 0;
    int numberOfUpgrades = 0;
    int numberOfMiningOperations = 0;
    int numberOfAnimalsAdopted = 0;

    // Clocks.
    Seconds lastRateMyAppTime = 0;
    Seconds lastLocalTime = 0;
    Seconds lastTickTime = 0;
    Seconds latestTime = 0; ///< The latest time ever seen; a clock that reads earlier was turned back.
    Seconds playTime = 0;
    Seconds nextAutosaveTime = 0;
    Seconds lastAutosaveTime = 0;
    int lastSavedJobCount = 0;

    // What each day renews.
    Seconds dailyResetTime = 0;
    int currentUtopiumEarnedFromTrees = 0;
    bool dailyUtopium = true;
    bool dailyAnimal = true;
    bool dailyBonus = true;
    int calendarWeekTicks = 0; ///< A bit for each day of this week already collected.
    /// The latest local time the calendar has seen: the week ticks are those of its week.
    Seconds calendarLatestTime = 0;
    int missionRefreshesUsed = 0;
    int missionBaseCps = 0;
    int missionBaseLand = 0;
    /// Mission Control has filled its lists once. A save from before this key is judged by the mission system.
    bool missionListsDrawn = false;

    // The interface.
    int currentTutorial = 0;
    int displaySpiritWatch = 0;
    int spaceBgIndex = 1;
    bool newsFeedDisabled = false;
    bool hasShopNewGlow = false;
    bool hasCalendarGlow = false;
    bool hasAltarIntrod = false;

    // The saved state of other systems.
    std::string currentAcSlots = kNoSavedText;
    std::string currentUnlockedJobs = kNoSavedText;
    std::string currentPacketQueue = kNoSavedText;
    std::string compensation = kNoSavedText;
    std::string miniQuest = kNoSavedText;
    std::string divinationPeepId = kNoSavedText;
    std::string housesDecorDeals = kNoSavedText;
    std::string achievements = kNoSavedText;
    std::string ads = kNoSavedText;
    std::string credits = kNoSavedText;
    std::string missions = kNoSavedText;
    std::string terrainCamera = kNoSavedText;
    std::string unlockedTileSkinId = kNoSavedText;
    std::string reportUuid = "none";

    bool operator==(const sUserFields&) const = default;
};

/// Whoever changes a field also sets the game manager's user-save dirty flag, or saves at once.
class cUserData : public cSingletonTemplate<cUserData>, public sUserFields {
public:
    enum class CurrencyType { Coins = 0, Utopium = 1, Chroma = 2 };

    static constexpr int kMaxChroma = 999'999;
    static constexpr int kStartingChroma = 100;

    cUserData();
    virtual ~cUserData();

    bool isTutorialOver() const { return currentTutorial == kTutorialOver; }

    // Gains. False, and no change, for a negative amount or a sum that overflows.
    bool addCoins(std::int64_t amount);
    /// Also refuses more than 20 at once, unless the setting "from_shop" or "from_bugreport_gift" is on.
    bool addUtopium(std::int64_t amount);
    bool addChroma(int amount);
    bool addCurrency(std::pair<CurrencyType, int> gain);

    // These do not look at the balance: the game manager's spending operations do.
    void spendCoins(std::int64_t amount);
    void spendUtopium(std::int64_t amount);
    void spendChroma(int amount);

    /// Gives the purse of a new game and starts its music.
    void resetAllCurrencies();
    /// The daily reset; `time` is when the next one is due.
    void setResetTime(Seconds time);
    /// Until the next daily reset, which a clock that ran ahead and was set right may have put beyond the next noon.
    Seconds timeUntilDailyReset() const;
    /// Leaves only the fixed hearts, one for each level of the research lab.
    void resetHeartCount();
    void debugPrint() const {}

    /// Saves, keeping the previous good save as the backup.
    void CarefulExecuteSave();
    /// Saves without touching the backup.
    void ExecuteSave();
    /// Writes only into a file that exists already.
    void saveToFile(const std::string& name);
    void writeData(cTRVFileIO* writer);
    /// Sets the fields whose keys the text holds.
    void loadDataStr(const std::string& text);
    void loadData(const std::string& name);
    /// Enciphers a save file that was stored as plain text.
    void saveNonEncryptedData();
    static void copyFileContent(const std::string& from, const std::string& to);

    /// Also empties the tag.
    void SetUsername(std::string name);
    void SetUsernameTag(std::string tag);

    std::string userName;
    std::string userNameTag;
    /// Numbers the ids of new buildings. Not saved: the terrain raises it for each building it loads.
    int buildingIdCounter = 0;

private:
    void saveNowAfterTutorial();

    std::unique_ptr<cCommandMap> mCommands;
};

using CurrencyType = cUserData::CurrencyType;
