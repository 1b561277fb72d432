// What missions and mini quests share when they pay out.
#pragma once

#include "progress/MissionTypes.h"

#include <cstdint>
#include <optional>

class cMissionStaticData;
struct sPacketItem;

/// What a coin reward or requirement is worth now: its amount is a percentage of the next land upgrade's price.
std::int64_t missionCoinValue(int percent);

/// The packet of a reward that needs no name: coins, Utopium, Chroma or nine animals. Nothing for other types.
std::optional<sPacketItem> makeCommonRewardPacket(MissionRewardType type, int amount);

/// Nothing for a reward that does not come as a packet.
std::optional<sPacketItem> makeMissionRewardPacket(const cMissionStaticData& mission);
