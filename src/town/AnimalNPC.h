// One of the town's animals, which hops about on a tile for a while and then leaves for good.
#pragma once

#include "town/NPC.h"

class cAnimalNPC : public cNPC {
public:
    /// Null when the tile is not on the grid.
    static cAnimalNPC* create(const cBuildingSaveData* tile, int animal);

private:
    void linkupToMgr() override;
    void initNPC() override;
    void moveAnim() override;
    void stopMoveAnim() override;
    void doInactive() override;
    void onExit() override;

    void moveSpriteTo(float height);
};
