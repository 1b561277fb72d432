// A user save in which no field has its default, as a text and as fields.
#pragma once

#include "save/UserData.h"

namespace test {

// The numbers follow the order of the lines, so that two fields that were swapped show at once:
// 105 and 106, text7 and text8. The values from 5000000001 on are larger than any 32-bit number
// holds and would come out changed if a field or a parser were too narrow. The flags can only be 0
// or 1, so they hold whichever is not the default. The text ends with a line end after GQKENDSAVE.
inline constexpr char kRichUserSave[] = R"(GQKSAVE Ada#150
LIFE_TIME_COINS 5000000001
LIFE_TIME_UTOPIUM 5000000002
CURRENT_COINS 5000000003
CURRENT_UTOPIUM 5000000004
CURRENT_CHROMA 105
CURRENT_TOWN_LEVEL 106
CURRENT_AC_SLOTS text7
CURRENT_UNLOCKED_JOBS text8
COMPENSATION text9
MINIQUEST text10
CURRENT_PEEP_IDENTIFIER 111
CURRENT_PACKET_QUEUE text12
CURRENT_PEEP_COUNT 113
CURRENT_BUILDING_COUNT 114
LAST_LOCAL_TIME 5000000015
LAST_TICK_TIME 5000000016
LATEST_TIME 5000000017
CURRENT_HEART_COUNT 118
CURRENT_LAND_COUNT 119
CURRENT_LAND_LIMIT 120
CURRENT_SPIRIT_COUNT 121
CURRENT_SPIRIT_LIMIT 122
CURRENT_LEVEL 123
MISSION_REFRESHES_USED 124
MISSION_BASE_CPS 125
MISSION_BASE_LAND 126
CURRENT_UTOPIUM_EARNED_FROM_TREES 127
PLAY_TIME 5000000028
LAST_RATEMYAPP_TIME 5000000029
NEXT_AUTOSAVE_TIME 5000000030
LAST_AUTOSAVE_TIME 5000000031
LAST_SAVED_JOB_COUNT 132
DAILY_RESET_TIME 5000000033
DAILY_UTOPIUM 0
NEWS_FEED_DISABLED 1
HAS_SHOP_NEW_GLOW 1
HAS_CALENDAR_GLOW 1
HAS_ALTAR_INTROD 1
DIVINATION_PEEP_ID text39
HOUSES_DECOR_DEALS text40
ACHIEVEMENTS text41
ADS text42
CREDITS text43
MISSIONS text44
MISSION_LISTS_DRAWN 1
TERRAIN_CAMERA text45
UNLOCKED_TILE_SKIN_ID text46
CALENDAR_WEEK_TICKS 147
CALENDAR_LATEST_TIME 5000000058
RESEARCH_LAB_LEVEL 148
NUMBER_OF_UPGRADES 149
NUMBER_OF_MINING_OPERATIONS 150
NUMBER_OF_ANIMALS_ADOPTED 151
CURRENT_TUTORIAL -1
DAILY_ANIMAL 0
DAILY_BONUS 0
DISPLAY_SPIRIT_WATCH 155
SPACE_BG_INDEX 156
REPORT_UUID text57
GQKENDSAVE
)";

// Holds the values of the text above, in the same order. A new field needs a line there and an
// assignment here, with a value that differs from its default and from its neighbours. The name
// and number in the first line of the text have no field here.
inline sUserFields richUserFields()
{
    sUserFields fields;
    fields.lifeTimeCoins = 5000000001;
    fields.lifeTimeUtopium = 5000000002;
    fields.currentCoins = 5000000003;
    fields.currentUtopium = 5000000004;
    fields.currentChroma = 105;
    fields.currentTownLevel = 106;
    fields.currentAcSlots = "text7";
    fields.currentUnlockedJobs = "text8";
    fields.compensation = "text9";
    fields.miniQuest = "text10";
    fields.currentPeepIdentifier = 111;
    fields.currentPacketQueue = "text12";
    fields.currentPeepCount = 113;
    fields.currentBuildingCount = 114;
    fields.lastLocalTime = 5000000015;
    fields.lastTickTime = 5000000016;
    // CALENDAR_LATEST_TIME ends in the key of this field. The two times differ, so a search that
    // takes one line for the other is noticed.
    fields.latestTime = 5000000017;
    fields.currentHeartCount = 118;
    fields.currentLandCount = 119;
    fields.currentLandLimit = 120;
    fields.currentSpiritCount = 121;
    fields.currentSpiritLimit = 122;
    fields.currentLevel = 123;
    fields.missionRefreshesUsed = 124;
    fields.missionBaseCps = 125;
    fields.missionBaseLand = 126;
    fields.currentUtopiumEarnedFromTrees = 127;
    fields.playTime = 5000000028;
    fields.lastRateMyAppTime = 5000000029;
    fields.nextAutosaveTime = 5000000030;
    fields.lastAutosaveTime = 5000000031;
    fields.lastSavedJobCount = 132;
    fields.dailyResetTime = 5000000033;
    // These flags cannot carry a number of their own. False stands where a fresh user has true,
    // and true where it has false.
    fields.dailyUtopium = false;
    fields.newsFeedDisabled = true;
    fields.hasShopNewGlow = true;
    fields.hasCalendarGlow = true;
    fields.hasAltarIntrod = true;
    fields.divinationPeepId = "text39";
    fields.housesDecorDeals = "text40";
    fields.achievements = "text41";
    fields.ads = "text42";
    fields.credits = "text43";
    fields.missions = "text44";
    fields.missionListsDrawn = true;
    fields.terrainCamera = "text45";
    fields.unlockedTileSkinId = "text46";
    fields.calendarWeekTicks = 147;
    fields.calendarLatestTime = 5000000058;
    fields.researchLabLevel = 148;
    fields.numberOfUpgrades = 149;
    fields.numberOfMiningOperations = 150;
    fields.numberOfAnimalsAdopted = 151;
    // The one negative number in the set, which shows whether the sign survives writing and
    // reading.
    fields.currentTutorial = -1;
    fields.dailyAnimal = false;
    fields.dailyBonus = false;
    fields.displaySpiritWatch = 155;
    fields.spaceBgIndex = 156;
    fields.reportUuid = "text57";
    return fields;
}

} // namespace test
