// The walker of a workplace: now and then one of its workers comes out, strolls for a while and goes back in.
#pragma once

#include "town/NPC.h"

class cPeepNPC : public cNPC {
public:
    /// Null when the workplace is not on the grid.
    static cPeepNPC* create(const cBuildingSaveData* home, int extra = 0);

    /// Empty while everybody is inside.
    const std::string& getShownPeepID() const { return mShownPeepId; }

protected:
    void linkupToMgr() override { doInactive(); }
    void initNPC() override;
    void moveAnim() override;
    void stopMoveAnim() override;
    void doInactive() override;
    void onExit() override;

    /// Shows an undressed character template. Null when there is a figure already, or no place to stand.
    engine::Node* showCharacter();

private:
    void showLegs(bool left, bool right);
    void sendPeepInside();

    std::string mShownPeepId;
};
