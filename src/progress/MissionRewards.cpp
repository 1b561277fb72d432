/*
 * Turns a mission's reward into the packet that pays it and the words that describe it. Both sides
 * switch on the reward type and take coin amounts from missionCoinValue, which works out the
 * percentage at the moment of the call, so a text made earlier can differ from a later payout. A
 * reward that cannot be expressed comes back as an empty optional or an empty string, and callers
 * have to expect that.
 */
#include "progress/MissionRewards.h"

#include "city/GQBuildManager.h"
#include "core/Localized.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/PacketItem.h"
#include "town/SplicerSystem.h"

namespace {

// Goes into the scaling along with each percentage, so the described and the paid coins rest on
// the same figure.
constexpr std::int64_t kLeastCoinValue = 500'000;

/// The reward in words; empty when there is nothing to name.
std::string describeReward(const cMissionStaticData& mission)
{
    const cGameManager* game = cGameManager::getInstance();
    switch (mission.rewardType) {
        using enum MissionRewardType;
    case Coins: {
        // The cast to float keeps 24 significant bits, so a large amount may be shown slightly off
        // from what the packet holds: 16,777,217 becomes 16,777,216.
        const auto coins = static_cast<std::int64_t>(static_cast<float>(missionCoinValue(mission.rewardAmount)));
        return cUtilities::convertMillionthNumber(coins) + " " + localized("Generic_coins");
    }
    case Utopium: return localized("Card_UtopiumEarned", mission.rewardAmount);
    case Chroma: return localized("Card_ChromaEarned", mission.rewardAmount);
    case NineAnimals: return localized("MissionControl_Reward_NineAnimals");
    case Building: {
        const cTileStaticData* kind = game->getBuildManager()->getTileStaticData(mission.rewardName);
        // A building name without tile data gives an empty text, which makes getMissionRewardStr
        // drop its prefix as well.
        return kind ? upperCasedForDisplay(localized(kind->name + "_DisplayName")) : "";
    }
    case Recipes: {
        const std::size_t count = game->getSplicer()->getMissionReqRecipes(mission.id).size();
        return count > 0 ? upperCasedForDisplay(localized("MissionControl_Reward_Recipes", count)) : "";
    }
    case SpecialJob:
    case SeasonalJob: {
        const cJobStaticData* job = game->getSplicer()->getJobStaticDataByName(mission.rewardName);
        return job ? upperCasedForDisplay(job->getDisplayName()) : "";
    }
    default: return {};
    }
}

} // namespace

std::int64_t missionCoinValue(int percent)
{
    return cGameManager::getInstance()->getCoinScaledToCity(percent, kLeastCoinValue);
}

std::optional<sPacketItem> makeCommonRewardPacket(MissionRewardType type, int amount)
{
    const std::string source = sPacketItem::kFromMission;
    switch (type) {
    case MissionRewardType::Coins: return sPacketItem(source, PacketType::Coins, missionCoinValue(amount));
    case MissionRewardType::Utopium: return sPacketItem(source, PacketType::Utopium, amount);
    case MissionRewardType::Chroma: return sPacketItem(source, PacketType::Chroma, amount);
    case MissionRewardType::NineAnimals:
        // Here the animals travel in the packet's text, in front of the source, and no amount is
        // passed.
        return sPacketItem(cGameManager::getInstance()->getNineAnimalRewardStr() + source, PacketType::Animals);
    default: return std::nullopt;
    }
}

std::optional<sPacketItem> makeMissionRewardPacket(const cMissionStaticData& mission)
{
    const std::string source = sPacketItem::kFromMission;
    // Named rewards put their name before the source. Recipes use the mission's id instead, the
    // same key that describeReward counts them by.
    switch (mission.rewardType) {
    case MissionRewardType::SpecialJob: return sPacketItem(mission.rewardName + source, PacketType::SpecialJob);
    case MissionRewardType::Building: return sPacketItem(mission.rewardName + source, PacketType::Building);
    case MissionRewardType::Recipes: return sPacketItem(mission.id + source, PacketType::MissionRecipes);
    // A seasonal job or a wonder part ends here too and gives no packet, as the common types do
    // not include them.
    default: return makeCommonRewardPacket(mission.rewardType, mission.rewardAmount);
    }
}

std::string cMissionSystem::getMissionRewardStr(const cMissionStaticData* definition) const
{
    if (!definition)
        return {};
    // Handled before describeReward, which has no case for it. The part's name is returned without
    // the reward prefix, and a part that carries a reward name gives an empty text.
    if (definition->rewardType == RewardType::WonderPart)
        return definition->rewardName.empty() ? upperCasedForDisplay(getWonderPartDisplayName(definition->id)) : "";
    const std::string reward = describeReward(*definition);
    return reward.empty() ? "" : localized("MissionControl_Reward") + reward;
}
