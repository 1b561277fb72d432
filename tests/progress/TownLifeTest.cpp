/*
 * Plays whole sessions of the game and checks what outlasts them. One test leaves a trace in many
 * systems, ends the session, moves the clock on by a week and looks for each trace in the
 * continued town. The others follow a mission skip that has to be paid for and two achievements
 * that share the news bar.
 */
#include "engine/base/Clock.h"
#include "progress/AchievementsManager.h"
#include "progress/CalendarSystem.h"
#include "progress/CreditsManager.h"
#include "progress/MissionSystem.h"
#include "support/TownFixture.h"
#include "town/ArrivalCenterSystem.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"

#include <gmock/gmock.h>

namespace {

using TownLife = test::SessionTest;

TEST_F(TownLife, GoesOnAfterAWeekAway)
{
    earlierSession([this] {
        startTown();
        game().getArrivalCenter()->rushCloneArrived(1);
        game().getSplicer()->startSplicing(1, "Engineer");
        game().getMissionSystem()->refreshMissionListIndex(MissionType::Normal);
        game().getMissionSystem()->refreshWonderMission();
        game().getAchievements()->completeAchievement(Achievement::Demolished);
        game().getCredits()->collectFor("1");
        user().currentLevel = 5;
        game().getMiniQuestSystem()->incrementQty(MiniQuestID::Calendar);
        // Set to false here so that the true at the end can come only from the time away.
        user().dailyBonus = false;
        driver.wait(1);
    });
    engine::clock::advance(kWeek);
    continueTown();
    driver.wait(2);

    EXPECT_EQ(game().getArrivalCenter()->getCloneSlot(1)->status, sArrivalCenterSlot::StatusEnum::Spliced);
    EXPECT_TRUE(game().getSplicer()->isJobUnlocked("Engineer"));
    EXPECT_TRUE(game().getMissionSystem()->isMissionSaveOfTypeIndexValid(0, MissionType::Normal));
    EXPECT_TRUE(game().getMissionSystem()->getMission("MonumentPart1"));
    EXPECT_TRUE(game().getAchievements()->isAchievementUnlocked(Achievement::Demolished));
    EXPECT_TRUE(game().getCredits()->hasCollected("1"));
    EXPECT_EQ(game().getMiniQuestSystem()->getQuest(MiniQuestID::Calendar)->stageCount, 1);
    EXPECT_EQ(game().getCalendar()->getCurrentSeason(), SeasonType::Thaw);
    EXPECT_TRUE(user().dailyBonus);
}

TEST_F(TownLife, ASkipWithoutRefreshesOffersNewOnesForUtopium)
{
    startTown();
    cMissionSystem* missions = game().getMissionSystem();
    ASSERT_TRUE(missions->refreshMissionListIndex(MissionType::Normal));
    const std::string id = missions->getMissionSaveOfType(MissionType::Normal).front()->definition.id;
    user().missionRefreshesUsed = cMissionSystem::kMaxRefreshes;
    const auto utopium = user().currentUtopium;

    // With the refreshes used up, the skip is refused and the player is asked instead. The yes
    // costs one utopium, after which the same mission can be skipped.
    EXPECT_FALSE(missions->skipMission(id));
    ASSERT_TRUE(play("wait 1\ntap yes\nwait 1"));
    EXPECT_EQ(user().currentUtopium, utopium - 1);
    EXPECT_TRUE(missions->skipMission(id));
}

TEST_F(TownLife, AchievementsTakeTurnsInTheNewsBar)
{
    startTown();
    cAchievementsManager* achievements = game().getAchievements();
    achievements->completeAchievement(Achievement::MovedBuilding);
    achievements->completeAchievement(Achievement::Demolished);
    // Both achievements were completed at once, but the first holds the bar, so the second is not
    // yet marked as shown.
    EXPECT_FALSE(achievements->getSaveDataByIndex(Achievement::Demolished)->shown);

    // Long enough for both turns: afterwards the second achievement's record is in the user data
    // and the bar is free.
    driver.wait(30);
    EXPECT_THAT(user().achievements,
                testing::HasSubstr(achievements->getStaticDataIDByIndex(Achievement::Demolished) + "|1|0|1"));
    EXPECT_FALSE(game().isBreakingNewsLive());
}

} // namespace
