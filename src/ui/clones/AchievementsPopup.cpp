/*
 * Fills the collection book with the achievements on record and tells it how a slot looks and
 * whether a reward waits there. init checks the conditions first and gathers the ids afterwards,
 * then passes them to openBook; the two overrides look up the state again by id.
 */
#include "ui/clones/AchievementsPopup.h"

#include "game/GameManager.h"
#include "progress/AchievementsManager.h"

bool cAchievementsPopup::init()
{
    cAchievementsManager& achievements = *game()->getAchievements();
    // Runs before the list is read, so that an achievement fulfilled just now already appears as
    // earned.
    achievements.checkConditions(Achievement::All);
    if (!game()->isTutorialRunning())
        game()->markCityDirty();

    std::vector<std::string> ids;
    for (const cAchievementsSaveData& progress : achievements.getProgressList()) {
        // Records without static data are dropped, because fillSlot and hasRewardWaiting follow
        // that pointer unchecked.
        if (achievements.getStaticDataByID(progress.id))
            ids.push_back(progress.id);
    }
    return openBook({.sheet = cAchievementsManager::kSheet,
                     .titleKey = "Achievements_Title",
                     .slotLayout = "achievements/_achievement_slot.csb",
                     .cardType = PacketType::AchievementView},
                    std::move(ids));
}

void cAchievementsPopup::fillSlot(const cControls& slot, const std::string& id) const
{
    const cAchievementsManager& achievements = *game()->getAchievements();
    const bool unlocked = achievements.isAchievementUnlocked(id);
    slot.setPicture("ac_sprite",
                    unlocked ? achievements.getStaticDataByID(id)->getIconFrame() : cAchievementsManager::kLockedFrame);
}

bool cAchievementsPopup::hasRewardWaiting(const std::string& id) const
{
    const cAchievementsManager& achievements = *game()->getAchievements();
    // An earned achievement with a reward of zero has nothing to collect and doesn't count as
    // waiting.
    return achievements.isAchievementUnlocked(id) && !achievements.isAchievementCollected(id) &&
           achievements.getStaticDataByID(id)->utopiumReward != 0;
}
