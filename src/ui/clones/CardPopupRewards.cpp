// What closing a card grants. Taking the packet off the queue shows the next one at once, so the order of steps
// matters.
#include "ui/clones/CardPopup.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TutorialSteps.h"
#include "core/Parse.h"
#include "core/Report.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "ui/clones/AnimalSplicingPopup.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kClosing = "cCardPopup::exitButtonPressed";
/// The spirit-discount quest has no stage left at this discount, in percent.
constexpr int kTopSpiritDiscount = 50;

void dismissGuestAfterQuestReward(cGameManager& game)
{
    if (game.isMiniQuestRewardPending()) {
        game.getMiniQuestSystem()->setToBeDismissed(true);
        game.setMiniQuestRewardPending(false);
    }
}

/// As much of `amount` as the balance can still take. A gift is queued only when it fits, but what was earned while
/// its card was waiting may leave less room; the purse then fills rather than the sum refusing the whole reward.
std::int64_t fittingPart(std::int64_t balance, std::int64_t amount)
{
    return balance <= 0 ? amount : std::min(amount, std::numeric_limits<std::int64_t>::max() - balance);
}

/// New land opens the next stage of the spirit-discount quest, while that one trails the park's.
void openSpiritQuestStage(cGameManager& game)
{
    cMiniQuestSystem& quests = *game.getMiniQuestSystem();
    cMiniQuest* park = quests.getQuest(MiniQuestID::Park);
    const cMiniQuest* spirit = quests.getQuest(MiniQuestID::SpiritDiscount);
    const int discount = static_cast<int>(game.getSpiritDiscountMult() * 100);
    if (!park || !spirit || !park->getBuildingSaveDataRelated() || discount >= kTopSpiritDiscount ||
        park->stageIndex <= spirit->stageIndex)
        return;
    park->weeklyStamp = cMiniQuest::kExpandStamp;
    game.processMiniQuestNPCDismiss(game.getFirstFoundWorkplace("Park"));
    quests.saveToFile();
}

} // namespace

void cCardPopup::applyReward()
{
    using enum sPacketItem::PacketType;
    cShopOfferSystem& offers = *game()->getShopOfferSystem();
    switch (mType) {
    case NewClone: return grantNewClone();
    case SpecialJob: return grantSpecialGene();
    case LandLevel: return grantLand();
    case Coins:
    case Utopium:
    case Chroma: return grantCurrency();
    case Building: return startPlacing(mId);
    case Animals: return grantAnimals();
    case SplicedAnimal: return grantSplicedAnimal();
    case Animal:
        game()->addAnimal(mId, getAnimalsInPacket());
        game()->clearFirstPacketQueued();
        return;
    case MissionClone:
    case MissionRecipes:
    case BuildingCard:
    case ThemeSet:
        game()->clearFirstPacketQueued();
        offers.getOfferSkinUnlockAndTotal(mId);
        return;
    case ShopPreview:
        game()->clearFirstPacketQueued();
        game()->clearFakeStaticData();
        offers.saveToUser(false);
        return;
    case GachaSkin:
        offers.unlockSkin(getGachaSkin());
        game()->clearFirstPacketQueued();
        return;
    default: return;
    }
}

void cCardPopup::startPlacing(const std::string& kind)
{
    // An unknown kind can never be placed, and its packet would hold up the queue for good.
    if (!game()->getBuildManager()->getTileStaticData(kind)) {
        game()->clearFirstPacketQueued();
        return;
    }
    game()->getTerrain()->setBuildSetFunc(kind);
    game()->getTerrain()->enterModesFunc(EditMode::SingleBuild);
}

void cCardPopup::grantNewClone()
{
    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    const cPeopleData* clone = city.getPeepData(mId);
    if (!clone) {
        logEvent(kClosing, "no workplace unlock; peep-ID: {}", mId);
        game()->clearFirstPacketQueued();
        return;
    }

    const std::string workplace = game()->getBuildManager()->getTileStaticDataDisplayName(clone->jobData->workplace);
    const int step = game()->checkTutorial();
    logEvent(kClosing, "peep-ID: {}, jobDat-Name: {}, workplace-Name: {}, tutorial-Step: {}", mId, clone->getName(),
             workplace, step);

    if (step >= 0 && step < kTutorialSteps) {
        game()->setTutorialWorkplace(workplace);
        if (step == tutorial::kCollectEngineer && clone->job == tutorial::kSplicedJob)
            game()->advanceTutorial();
    } else if (!workplace.empty() && !city.doesBuildingExist(workplace, true)) {
        startPlacing(workplace);
        return;
    }
    game()->clearFirstPacketQueued();
}

void cCardPopup::unlockSpecialJob(const std::string& job)
{
    cSplicerSystem& splicer = *game()->getSplicer();
    splicer.removeUnclaimedJobID(job, 1);
    splicer.addUnlockedGroupID(kSpecialJob);
    splicer.addUnlockedJobID(job);
    game()->getUserData()->currentUnlockedJobs = splicer.getUnlockedJobsSaveDataStr();
    game()->markUserDataDirty();
}

void cCardPopup::grantSpecialGene()
{
    game()->clearFirstPacketQueued();
    unlockSpecialJob(mId);
    if (game()->getSplicer()->getUnlockedJobsByGroup(kSpecialJob).size() == 1)
        game()->toggleRateMyAppBox(true);
    game()->beamUpSpecialGeneGuest();
}

void cCardPopup::grantLand()
{
    game()->expandLand();
    game()->clearFirstPacketQueued();

    // New quests open at these levels; the guest leaves, to come back with them.
    if (const int level = game()->getUserData()->currentLevel;
        level == cMiniQuest::kCalendarQuestLevel || level == cMiniQuest::kTownHallQuestLevel)
        game()->getMiniQuestSystem()->setToBeDismissed(true);
    openSpiritQuestStage(*game());
}

void cCardPopup::grantCurrency()
{
    cUserData& user = *game()->getUserData();
    if (mType == PacketType::Coins) {
        user.addCoins(fittingPart(user.currentCoins, mAmount));
        game()->spendCoins(0);
    } else if (mType == PacketType::Utopium) {
        user.addUtopium(fittingPart(user.currentUtopium, mAmount));
        game()->spendUtopium(0);
    } else {
        // The purse holds no more than its cap, so a larger amount fills it rather than overflowing to nothing.
        user.addChroma(static_cast<int>(std::clamp<std::int64_t>(mAmount, -1, cUserData::kMaxChroma)));
        game()->spendChroma(0);
    }
    game()->clearFirstPacketQueued();

    // These vouch for large gains, and another part of the same purchase or gift may follow.
    if (!game()->isPacketBusy()) {
        settings::kFromShop.set(false);
        settings::kFromBugReportGift.set(false);
    }
    if (mType != PacketType::Coins)
        dismissGuestAfterQuestReward(*game());
}

void cCardPopup::grantAnimals()
{
    for (const std::string& animalId : split(mId, "+"))
        game()->addAnimal(animalId, 1);
    game()->clearFirstPacketQueued();
    game()->markCityDirty();
    dismissGuestAfterQuestReward(*game());
}

void cCardPopup::grantSplicedAnimal()
{
    game()->getCityLayoutSystem()->unlockAnimalRecipe(toInt(mId));
    game()->addAnimal(mId, getAnimalsInPacket());
    game()->clearFirstPacketQueued();
    if (game()->isPacketBusy()) // The altar must not cover the next reward.
        return;

    const cBuildingSaveData* altar = game()->getFirstFoundWorkplace("Altar");
    replaceWith(cAnimalSplicingPopup::create(), altar ? altar->getID() : "");
}
