// What must hold of a town whatever the player does. Every check throws a Failure.
//
// The audit hands out coin rewards so large that the town's lifetime coins count how many were paid. It keeps its own
// count in the writable folder, so the next run can tell what a kill has cost.
#pragma once

#include "core/Types.h"
#include "save/PacketItem.h"

#include <iosfwd>

#include <map>
#include <optional>
#include <string>
#include <vector>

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

    /// What the rewards of the queue pay into.
    struct sHoldings {
        std::int64_t lifetimeCoins = 0;
        std::int64_t lifetimeUtopium = 0;
        std::int64_t chroma = 0;
        std::int64_t animals = 0;
        std::map<std::string, int, std::less<>> buildings; ///< By kind.
    };

private:
    void checkRewards();
    /// Of every packet that has left the queue since the last check, that it was paid.
    void checkPayments();
    void note() const;
    /// After a kill: the town does not hold a reward whose packet it still queues.
    void checkLastPaymentKept(std::istream& notes) const;

    /// The last reward that went into the town's layout, whose packet is struck off in the other save.
    struct sPayment {
        sPacketItem packet;
        Seconds playTime; ///< When it left the queue.
        std::int64_t before, after;
    };

    std::int64_t mGiven = 0;
    std::int64_t mPaid = 0;
    std::int64_t mSurelySaved = 0; ///< Of `mGiven`, those that have seen the end of a frame.
    std::vector<sPacketItem> mQueue;
    sHoldings mHoldings;
    std::optional<sPayment> mLastPayment;
    const void* mTown = nullptr; ///< Another town, after a load, owes nothing for this one's queue.
};

} // namespace playtest
