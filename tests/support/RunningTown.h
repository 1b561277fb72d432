// A town past its tutorial, on its terrain and with its clocks running, but without a HUD or reward cards.
#pragma once

#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "save/UserData.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>

namespace test {

class RunningTown : public PlayedSceneTest {
protected:
    RunningTown();

    /// Before `start`: adds a finished tile, such as "Residence1_1", on a cell of its own.
    void place(const std::string& tileId);
    /// Before `start`: adds a clone, which is booked into its workplace only.
    void employ(const std::string& id, const std::string& job, const std::string& workplace = "null");
    /// Loads everything in the order of the game scene, from the tables and from the texts in `user`.
    void start();

    /// After `start`: buys a building as the player does, and returns its record.
    const cBuildingSaveData* build(const std::string& kind);
    /// Moves the wall clock without running a frame.
    static void jump(Seconds seconds);
    /// Each queued reward as "key,type,amount".
    std::vector<std::string> rewards() const;

    cGameManager& game;
    cUserData& user;
    cCityLayoutData& city;

private:
    std::string mPeepLines;
    std::string mBuildingLines;
    int mPlaced = 0;
};

} // namespace test
