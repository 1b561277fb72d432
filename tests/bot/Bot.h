// A thrifty player. It drops in a few times a day, spends only what the town has earned, and never rushes, watches an
// ad or visits the shop. What it cannot do throws a `playtest::Failure`.
#pragma once

#include "city/TileCell.h"
#include "core/Types.h"

#include <string>

class cCityLayoutData;
class cGameManager;
class cGenericPopup;
class cJobStaticData;
class cMissionSaveData;
class cPeopleData;
class cTileStaticData;
class cUserData;
enum class Achievement;
enum class MissionType;

namespace playtest {
class Driver;
}

namespace test {

class Bot {
public:
    /// The town must be on screen, past its tutorial.
    explicit Bot(playtest::Driver& driver);

    /// Plays the visits of the day that starts at `morning`.
    void playDay(Seconds morning);

    /// Everything noteworthy that it has done, a line each: "mission Epic", "mission Wonder"...
    const std::string& deeds() const { return mDeeds; }

private:
    // The day, and the hands (Bot.cpp)
    void lookRound();
    void pass(int seconds);
    void tap(std::string_view path);
    void open(cGenericPopup* popup);
    void backToTown();
    void collectRewards();
    void place(const std::string& kind);
    void putDown();
    TileCell findFreeCell(const cTileStaticData& kind) const;
    void agreeToPay();

    // Growing the town (BotTown.cpp)
    void startShifts();
    void claimGenes();
    void tendClones();
    void employ(const cPeopleData& clone);
    const cJobStaticData* findNewJob(bool mustFit) const;
    void buildHome();
    void buildDecor();
    void expandLand();
    void useSpecialBuildings();
    bool pressSpecialButton(const std::string& kind, std::string_view button = "special_button/button");
    int freeLand() const;

    // Missions and their animals (BotMissions.cpp)
    void startMissions(bool errandsToo);
    void startMission(MissionType type);
    bool canSupply(const std::string& missionId);
    void launchMissions();
    const cJobStaticData* findCrewJob(const cMissionSaveData& mission, const cPeopleData& clone) const;
    /// A mission whose pod stands waits for the town to use more land.
    bool needsLand() const;
    void noteRise(const cMissionSaveData& mission, std::string_view doing);
    void buyAnimals();
    void breedAnimal();

    // The last achievements (BotAchievements.cpp)
    /// Every job is found and every wonder stands.
    bool isGrown() const;
    bool lacks(Achievement achievement) const;
    void chaseAchievements();
    void landscape();
    void moveAndDemolish();
    void fillWorkplace();
    void upgradeWorkplace();
    void research();
    void checkIntoHotel();

    playtest::Driver& mDriver;
    cGameManager& mGame;
    cUserData& mUser;
    cCityLayoutData& mCity;
    std::string mDeeds;
};

} // namespace test
