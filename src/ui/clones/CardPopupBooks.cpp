// The cards of the credit book and the achievement book, each with Utopium to collect once.
#include "ui/clones/CardPopup.h"

#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "progress/CreditsManager.h"
#include "ui/clones/CollectionBookPopup.h"

// Fills the card from the entry that the id names; without one the layout stays as authored. The
// texts are set as they stand in the data, not looked up as keys.
void cCardPopup::showCreditCard()
{
    const cCreditsManager& credits = *game()->getCredits();
    const cCreditsStaticData* card = credits.getStaticData(mId);
    if (!card)
        return;

    // The tint is drawn anew each time, so the same entry can look different when it is opened
    // again.
    tint("bgsprite", cGameManager::getRandomBuildTypeColor());
    localizeImage("utopiacorp_label", "popup_title_utopiacorp");
    setPicture("peep", card->portrait);
    setString("top_label", card->company);
    setString("name_label", card->displayName);
    setString("title_label", card->role);
    setString("bottom_label", card->quote);
    // The button gets its handler only while there is Utopium left to collect.
    if (card->utopiumReward != 0 && !credits.hasCollected(mId)) {
        show(onTap(
            "collect_button", [this] { collectReward(); }, TapSound::Silent));
        setString("collect_button/text", "+" + std::to_string(card->utopiumReward));
    }
}

// A locked achievement swaps its icon for the locked frame but still shows its title, description
// and reward. An unlocked one offers the button, and a collected one shows a label instead.
void cCardPopup::showAchievementCard()
{
    const cAchievementsManager& achievements = *game()->getAchievements();
    const cAchievementsStaticData* achievement = achievements.getStaticDataByID(mId);
    if (!achievement)
        return;

    const bool unlocked = achievements.isAchievementUnlocked(mId);
    setPicture("achievement_slot/ac_sprite",
               unlocked ? achievement->getIconFrame() : cAchievementsManager::kLockedFrame);
    setString("title", achievement->getDisplayTitle());
    setString("desc", achievement->getDisplayDesc());

    // With nothing to earn the card ends here, so neither the button nor the collected label is
    // set up.
    if (achievement->utopiumReward == 0) {
        hide("reward");
        return;
    }
    setText("reward", "Achievement_RewardText", achievement->utopiumReward);
    if (!unlocked)
        return;
    if (achievements.isAchievementCollected(mId)) {
        setText(show("collected_text"), "Achievement_Collected");
    } else {
        show(onTap(
            "collect_button", [this] { collectReward(); }, TapSound::Silent));
        setText("collect_button/text", "Achievement_Collect");
    }
}

// Pays through the manager that keeps the entry, then updates what is on screen. A credit card
// just loses its button; an achievement card is replaced by a new one, which reads the collected
// state and shows the label.
void cCardPopup::collectReward()
{
    if (mType == PacketType::CreditView) {
        game()->getCredits()->collectFor(mId);
        hide("collect_button");
    } else {
        game()->getAchievements()->collectAchievement(mId);
        // The book finds its card by name, so the fresh one inherits it.
        parent()->addChild(create(mId, mType, mAmount), localZ(), name());
        removeFromParent();
    }
    if (auto* book = dynamic_cast<cCollectionBookPopup*>(game()->getCurrentPopup()))
        book->refreshCenterPage();
}
