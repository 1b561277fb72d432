/*
 * Writes small static tables and texts as resources, starts the game's systems on them, and gives
 * tests short ways to add tiles, clones and missions. The order matters: tables first, then texts,
 * then the game manager, from which the fixture takes its other references. Tiles go through
 * stage, which puts them on the grid and hands them to the city, or through build, which also
 * commits them. The rich city is loaded from one saved text, and saveCity reads back what a save
 * wrote.
 */
#include "support/SmallWorld.h"

#include "core/FileLogger.h"
#include "core/TextDatabase.h"
#include "progress/MissionSystem.h"
#include "save/SaveFiles.h"

#include <fmt/format.h>

namespace test {
namespace {

void loadTexts()
{
    putResource("localization/localization_language_list.txt",
                R"({"languageList": [{"label": "english", "text_location": "small_world.tsv"}]})");
    putResource("localization/small_world.tsv",
                "JobData Chef\tHead_Chef\n"
                "JobData_FemaleFirstName Chef\tCleo\nJobData_FemaleLastName Chef\tChef\n"
                "JobData_MaleFirstName Baker\tBob\nJobData_MaleLastName Baker\tBaker\n"
                "Animal_Category Cat\tCats\nAnimal_Category Pet\tPets");
    cTextDatabase::getInstance()->Init();
    cTextDatabase::getInstance()->SelectLanguage("english");
}

cGameManager& startGame()
{
    putTable("workplace_building_static_data.tsv", R"(
1;;Bakery;1;4;Chef;;Baker;;;;;600;;Work;F&B;Y;Y;1;0,0,Land
2;;Town Hall;5;3;Mayor;;;;;;;600;;TownHall;ADMINISTRATION;N;N;1;0,0,Land
3;;SpacePort;5;3;Mechanic;;;;;;;600;;ArrivalCenter;ADMINISTRATION;N;N;1;0,0,Land
4;;Hotel;5;1;Porter;;;;;;;600;;Hotel;SERVICES;Y;N;1;0,0,Land)");
    putTable("resident_building_static_data.tsv", R"(
1;Residence1;2;60;Residence;Y;Y;100;Coins;1;0,0,Land
2;Residence3;4;60;Residence;Y;Y;300;Coins;1;0,0,Land)");
    putTable("decor_static_data.tsv", "\n1;;Bench;2;150;1;Basic;Decor;1;0,0,Land");
    putTable("path_static_data.tsv", "\n1;PlainR;5;0;Road;Y;Y;1;0,0,Astro");
    putTable("trees_static_data.tsv", "\n1;;Tree1;2u;1;;1;0,0,Land");
    putTable("terrain_static_data.tsv", "\n1;Water;WaterTerrain;20;0;;;0,0,Astro");
    // Jobs and workplaces name each other: Chef and Baker point to Bakery here, and the Bakery row
    // above lists both, so a renaming has to reach both tables.
    putTable("jobs_static_data.tsv", R"(
1;Mayor;DEFAULT;DEFAULT;Administration;Normal;;;;;;Town Hall;;;;;
2;Mechanic;DEFAULT;DEFAULT;Technical;Normal;;;;;;SpacePort;;;;;
3;Chef;Mayor;Mechanic;Hospitality;Normal;;;;;;Bakery;;Hotel;;;
4;Baker;Chef;Chef;Creative 1;Normal;;;;;;Bakery;;;MI_1_2;;Y
5;Porter;Mayor;Mayor;Services;Normal;;;;;;Hotel;;;;;
10;Pilot;Mayor;Mayor;Transport;Normal;;;;;;SpacePort;;;MI_Flight;;
11;Ghost;;;Special;Special;;;;;;;;;;;
12;Courier;;;Guest;Guest;;;;;;;;;;;)");
    putTable("animals_static_data.tsv", R"(
1;Tabby;;1;Cat, Pet;THAW, FROST;;;0;;Y
2;Siamese;;1;Cat;THAW;;;0;;
3;Manx;;02;Cat;;;;0;N;
4;Beagle;;1;Dog, Pet;FROST;;;0;;
5;Poodle;;1;Dog;;;;0;;
12;Catdog;;2;Cat,Dog;;Tabby;Beagle;35;;
13;Dodo;;1;Bird;;;;0;Y;)");
    putTable("animals_category_colors.tsv", "\nCat;300;2;3\nDog;x;1;1");
    putTable("land_upgrade_data.tsv", "\n1;1000;2;3\n2;5000;4;5\n");
    putTable("housesNdecor.tsv", "\nH1;1\nH2;1\nH3;2\nH4;3\nUnlisted;\n");
    putTable("shop_offers.tsv", R"(
Neon;C;ThemeArt_Neon;10,20,30;Glow
;AltTile;BakeryNeon;Bakery
;AltTile;BakeryDark;Bakery
;UnlockTile;Bench
Neon;NC;Repeated;1,1,1;Repeated
;AltTile;HotelNeon;Hotel
Gift;NC;ThemeArt_Gift;1,2;Box
;UnlockTile;Tree1)");
    loadTexts();
    return *cGameManager::getInstance();
}

} // namespace

std::string putTable(const std::string& name, std::string rows)
{
    // Each ";" becomes a tab, so a cell can't hold a semicolon itself. Rows that begin with a line
    // break leave "header" as the whole first line; the missions table continues it with
    // ";ID;Type".
    std::ranges::replace(rows, ';', '\t');
    putResource("staticdata/" + name, "header" + rows);
    return "staticdata/" + name;
}

// The sections refer to each other by id: Clone_1 lives in Residence1_1 and works in Bakery_2, and
// the lines of both buildings list Clone_1. An id changed in one place has to change in the
// others.
const char* const kRichCity = R"(PEEPDATASTART 2
Clone_1|Residence1_1|0|3|Chef|Bakery_2|null|Cleo Chef
Clone_2|Residence1_1|1|2|Baker|Bakery_2|Bench_4|Bob Baker
Clone_3|Hotel_3_4|1|1|null|null|null|-
Clone_4|RocketShip_9|0|1|null|null|null|-
BUILDINGSTART
Town Hall_0|0|3|1|0|0|1|4102444800|-1|0|1|empty|0|0|0|0
Residence1_1|-2|3|2|2|1|0|-1|-1|0|1|Clone_2,Clone_1
Bakery_2|4|-5|2|2|0|0|-1|4102444700|0|7|Clone_1,Clone_2|1,0|1|1|1
Hotel_3|6|6|1|0|0|0|-1|-1|0|1|empty|0|0|0|0
Bench_4|1|1|0|0|1|0|-1|-1|0|1|
Tree1_5|2|1|0|0|0|0|-1|-1|0|1|
WaterTerrain_6|3|1|0|0|0|0|-1|-1|0|1|
PlainR_7|4|1|0|0|0|0|-1|-1|0|1|
RocketShip_9|5|1|0|0|0|0|-1|-1|0|1|
ANIMALSTART
2,0,N
12,3,Y
RESIDENCECOLORSTART
Residence1_1,255,0,10,1,2,3
ENTERPRISE_UPGRADE
1
TILESKIN_START
Bakery_2,BakeryNeon
CITYENDSAVE
)";

// Members are initialised in the order of their declaration, game first, so the tables are written
// before the other systems are fetched.
SmallWorld::SmallWorld()
    : game(startGame()), user(*game.getUserData()), grid(*game.getBuildManager()), splicer(*game.getSplicer()),
      offers(*game.getShopOfferSystem())
{
    user.currentTutorial = kTutorialOver;
    offers.init();
}

cTileSaveData* SmallWorld::stage(const std::string& kind, TileCell cell)
{
    // One counter serves all kinds, so the ids differ: a Bench staged first is Bench_NEW1, and a
    // Tree1 after it Tree1_NEW2.
    const std::string id = fmt::format("{}_NEW{}", kind, ++mTilesStaged);
    // The grid takes ownership; the city and the caller get a plain pointer.
    cTileSaveData* tile = grid.addTile(std::make_unique<cTileSaveData>(id, grid.getTileStaticData(kind), cell, false));
    city().addNewBuilding(tile);
    return tile;
}

cBuildingSaveData* SmallWorld::build(const std::string& kind, TileCell cell)
{
    const cTileSaveData* tile = stage(kind, cell);
    city().commitGridEdits();
    // The id is read from the tile after the commit, since the one that stage gave it is
    // provisional.
    return city().getBuildingSaveDataByName(tile->getID());
}

void SmallWorld::spawnAll()
{
    for (const cBuildingSaveData* building : city().getBuildings()) {
        // The grid gets a clone of its own and the record stays with the city; the timer's type
        // and end are then set on the clone.
        cTileSaveData* tile = grid.addTile(building->Clone());
        tile->setTimeCounterType(building->getTimeCounterType());
        tile->setEndTime(building->getEndTime());
    }
}

cPeopleData* SmallWorld::addPeep(const std::string& job, cBuildingSaveData* home, bool male)
{
    const std::string homeId = home ? home->getID() : kNullId;
    return city().addNewPeep(cPeopleData::create("Clone", homeId, male, 1, job, kNullId, kNullId, kNullId), home);
}

void SmallWorld::loadMissions(const std::string& savedText)
{
    cMissionSystem& missions = *game.getMissionSystem();
    missions.init();
    missions.loadStaticData(putTable("missions.tsv", R"(;ID;Type;Reward;Old Reward;Req1;;;;;;;;
;Errand;Normal;U-3;U-3;J-0;;;;;;;;
;Flight;Unique;U-3;U-3;J-0;;;;;;;;)"));
    // loadFromFile reads the saved text from user, so it has to be put there first.
    user.missions = savedText;
    missions.loadFromFile();
}

void SmallWorld::startRocketMission(const std::string& podId)
{
    loadMissions("Errand," + podId + ",-,-,-,-,-,-,-,-,-DONE:");
}

void SmallWorld::loadRichCity()
{
    // The city text puts Clone_4 in RocketShip_9 and gives Bakery_2 the skin BakeryNeon, so the
    // mission and the skin come first.
    startRocketMission("RocketShip_9");
    offers.unlockSkin("BakeryNeon");
    city().loadDataStr(kRichCity);
}

std::string SmallWorld::saveCity()
{
    city().CarefulExecuteSave();
    return readSaveFile(kCitySaveFile);
}

std::string SmallWorld::lineLog()
{
    return cFileLogger::getInstance()->getFullLogContent();
}

} // namespace test
