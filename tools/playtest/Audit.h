// What must hold of a town whatever the player does. Every check throws a Failure.
//
// The audit hands out coin rewards so large that the town's lifetime coins count how many were paid. It keeps its own
// count in the writable folder, so the next run can tell what a kill has cost.
#pragma once

#include "save/PacketItem.h"

#include <optional>

namespace playtest {

class Audit {
public:
    /// Call it in a town. Checks that the town is no older than the one last noted in this folder, by a few seconds.
    Audit();

    void giveReward();
    /// Call it after every input: the balances, the rewards, and that the town's records agree with each other.
    void check();
    /// Both save files are whole.
    static void checkSaves();

private:
    void checkRewards();
    void checkPaymentOfFirstPacket();
    void note() const;

    std::int64_t mGiven = 0;
    std::int64_t mPaid = 0;
    std::int64_t mSurelySaved = 0; ///< Of `mGiven`, those that have seen the end of a frame.
    std::optional<sPacketItem> mFirstPacket;
    std::int64_t mLifetimeUtopium = 0;
};

} // namespace playtest
