// The base of every walker: a node on its home's tile that appears, idles, paces along the front edges and fades.
// Each step starts the next through a timed action, and waits while the town is being edited.
#pragma once

#include "core/Types.h"
#include "engine/scene/Node.h"

#include <string>

class cBuildingSaveData;
class cTerrainNPC;
class cTileNode;
class cTileSaveData;
struct TileCell;

class cNPC : public engine::Node {
public:
    enum class State { Idle, Roam, Spawn, FadingOut, Inactive };
    enum class Kind { Peep, Animal, Guest };

    static constexpr const char* kNodeName = "ai_npc";

    State getState() const { return mState; }
    Kind getKind() const { return mKind; }
    /// What is seen of the walker; null while it shows nothing.
    engine::Node* getDisplayNode() const { return mDisplay; }
    /// The first node of the home's tile; null when the home is gone.
    cTileNode* getOriginTileNode() const;
    /// A random clone of the home that is not out walking; empty when there is none.
    std::string getInactivePeepID() const;

    /// Where one step leads along the two front edges of a footprint that reaches to `maxCell`.
    static engine::Vec2 findRoamTarget(engine::Vec2 from, bool right, TileCell maxCell);

protected:
    static constexpr int kStepTag = 567;
    static constexpr int kWalkAnimationTag = 568;

    /// Attaches the walker to its home's tile. False when the home is not on the grid.
    bool init(const cBuildingSaveData* home, Kind kind, int extra);

    /// Registers with the director and starts the first step.
    virtual void linkupToMgr() = 0;
    /// Builds the display node, if there is anything to show.
    virtual void initNPC() = 0;
    virtual void moveAnim() = 0;
    virtual void stopMoveAnim() = 0;

    virtual void doInactive() = 0;
    virtual void doSpawn();
    virtual void doIdle();
    void doRoam();
    /// Starts to fade out once the walk is over; true when it did.
    virtual bool doDespawn();

    /// Enters a state. False when its step must not run now: it has been put off, or the walker is leaving.
    bool enterState(State state);
    bool retryCheck();
    void retryFSM(State state);
    void idleAgainSoon();
    void spawnAfterRest();
    void turnAround();

    /// Makes `figure` the display node, stands at the home's front and times the walk.
    void showFigure(engine::Node* figure);
    void removeFigure();
    void onExit() override;

    static cTerrainNPC& director();
    const std::string& getHomeID() const { return mHomeId; }
    /// The city's record and the grid's tile; null once the home is gone.
    const cBuildingSaveData* getHome() const;
    const cTileSaveData* getHomeTile() const;
    /// The animal's number, or the id of the job whose look a guest wears.
    int getExtra() const { return mExtra; }

private:
    State mState = State::Inactive;
    Kind mKind = Kind::Peep;
    int mExtra = 0;
    Seconds mLeaveAfter = kNoTime;
    bool mLeftScene = false;
    engine::Weak<engine::Node> mDisplay;
    std::string mHomeId;
};
