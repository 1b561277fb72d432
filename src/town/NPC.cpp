/*
 * Runs a walker's life as a chain of timed actions: spawn, then idle and roam by chance, fade out,
 * become inactive. Each step first calls `enterState`, and when that returns false the step has to
 * return at once, because a retry or the fade has taken its place or the walker has left the
 * scene. Derived classes supply the figure, its walking animation and the inactive step. The home
 * is kept as an id and looked up on each use, so it may disappear between two steps.
 */
#include "town/NPC.h"

#include "city/BuildingSaveData.h"
#include "city/GQBuildManager.h"
#include "city/Isometric.h"
#include "city/TileNode.h"
#include "core/Random.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/TerrainNPC.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kWalkerZ = 5;
/// The corner of the home that is nearest to the viewer.
constexpr Vec2 kFrontPoint{0, -iso::kHalfHeight};
constexpr float kStepLength = 23;

constexpr float kStepSeconds = 2;
constexpr float kFadeSeconds = 1;
constexpr float kRetrySeconds = 1;
constexpr int kRoamPercent = 25;

struct sSecondsRange {
    int shortest;
    int longest;

    int draw() const { return randomInt(shortest, longest); }
};
constexpr sSecondsRange kIdleTime{1, 3};
constexpr sSecondsRange kRestTime{3, 7};
constexpr sSecondsRange kWalkTime{10, 30};

} // namespace

bool cNPC::init(const cBuildingSaveData* home, Kind kind, int extra)
{
    if (!home)
        return false;
    // Set before the tile lookup, which searches by this id.
    mHomeId = home->getID();
    cTileNode* tileNode = getOriginTileNode();
    if (!tileNode)
        return false;
    mKind = kind;
    mExtra = extra;
    tileNode->addChild(this, kWalkerZ, kNodeName);
    // Comes last because it may start the first step, which needs the home, the kind and the extra
    // value in place.
    linkupToMgr();
    return true;
}

cTerrainNPC& cNPC::director()
{
    return *cGameManager::getInstance()->getTerrainNPC();
}

const cBuildingSaveData* cNPC::getHome() const
{
    return cGameManager::getInstance()->getCityLayoutSystem()->getBuildingSaveDataByName(mHomeId);
}

const cTileSaveData* cNPC::getHomeTile() const
{
    return cGameManager::getInstance()->getBuildManager()->getTileSaveData(mHomeId);
}

cTileNode* cNPC::getOriginTileNode() const
{
    const cTileSaveData* tile = getHomeTile();
    return tile && !tile->nodes.empty() ? tile->nodes.front() : nullptr;
}

std::string cNPC::getInactivePeepID() const
{
    const cBuildingSaveData* home = getHome();
    if (!home)
        return {};
    // A copy, so that erasing the empty slots and the clones already out leaves the home's record
    // alone.
    std::vector<std::string> inside = home->peepSlots;
    std::erase_if(inside, [](const std::string& id) { return id == kEmptySlot || director().isPeepActive(id); });
    return inside.empty() ? "" : randomPick(inside);
}

bool cNPC::enterState(State state)
{
    mState = state;
    return retryCheck();
}

bool cNPC::retryCheck()
{
    // Once the walker has left the scene, no step may schedule another action.
    if (mLeftScene)
        return false;
    const cBuildingSaveData* home = getHome();
    // While the town is edited or the home is being built, the step is put off by a second at a
    // time. Each retry enters the state again and so repeats this check.
    if (cGameManager::getInstance()->getBuildManager()->isInEditMode() || (home && home->isUnderConstruction())) {
        retryFSM(mState);
        return false;
    }
    return !doDespawn();
}

void cNPC::retryFSM(State state)
{
    // Also ends a running move, fade or leg animation, so that the retry is the only action left.
    stopAllActions();
    runAction(act::after(kRetrySeconds, [this, state] {
        switch (state) {
        case State::Idle: return doIdle();
        case State::Roam: return doRoam();
        case State::Spawn: return doSpawn();
        // An interrupted fade is not resumed: the walker turns invisible at once and goes
        // inactive.
        case State::FadingOut: setOpacity(0); return doInactive();
        case State::Inactive: return doInactive();
        }
    }));
}

void cNPC::spawnAfterRest()
{
    runAction(act::after(static_cast<float>(kRestTime.draw()), [this] { doSpawn(); }));
}

void cNPC::doSpawn()
{
    if (!enterState(State::Spawn))
        return;
    initNPC();
    // There may be nothing to show, for instance when all the clones of the home are already out.
    if (!mDisplay)
        return doInactive();
    // The fade acts on this node, and cascading passes it on to the figure. It is switched on
    // after `initNPC`, when the figure is in place.
    cUtilities::setRecursiveCascadeOpacityEnabled(this, true);
    setOpacity(0);
    runAction(act::sequence(act::fadeIn(kFadeSeconds), act::call([this] { doIdle(); })));
}

void cNPC::doIdle()
{
    // Comes before the check, so that the legs also stop when the idle step is put off or gives
    // way to the fade.
    stopMoveAnim();
    if (!enterState(State::Idle))
        return;
    if (randomChance(kRoamPercent))
        return doRoam();
    turnAround();
    idleAgainSoon();
}

void cNPC::idleAgainSoon()
{
    runAction(act::after(static_cast<float>(kIdleTime.draw()), [this] { doIdle(); }), kStepTag);
}

void cNPC::turnAround()
{
    if (mDisplay)
        mDisplay->setScaleX(-mDisplay->scaleX());
}

void cNPC::doRoam()
{
    if (!enterState(State::Roam))
        return;
    const cTileSaveData* tile = getHomeTile();
    if (!tile || !tile->getStaticData())
        return removeFromParent();

    const bool right = randomChance(50);
    if (mDisplay)
        mDisplay->setScaleX(right ? 1 : -1);
    const Vec2 target = findRoamTarget(position(), right, tile->getStaticData()->maxCell);
    runAction(act::sequence(act::moveTo(kStepSeconds, target), act::call([this] { doIdle(); })), kStepTag);
    moveAnim();
}

// Treats the two front edges as distances from the corner they share. The sign of x tells which
// edge the walker is on, and at the corner itself the direction decides. Heading right on the left
// edge at distance 10 gives 10 - 23 = -13, which is clamped to 0, so the walker stops at the
// corner; the next step to the right leads 23 up the right edge, if it is that long.
Vec2 cNPC::findRoamTarget(Vec2 from, bool right, TileCell maxCell)
{
    const bool onLeftEdge = from.x < 0 || (from.x == 0 && !right);
    const Vec2 outward{onLeftEdge ? -iso::kHalfWidth : iso::kHalfWidth, iso::kHalfHeight};
    // `maxCell` counts from zero, so a value of 2 makes an edge of three cells.
    const float edgeLength = outward.length() * static_cast<float>((onLeftEdge ? maxCell.x : maxCell.y) + 1);

    const float step = right == onLeftEdge ? -kStepLength : kStepLength;
    const float distance = std::clamp(from.distance(kFrontPoint) + step, 0.0f, edgeLength);
    return kFrontPoint + outward * (distance / outward.length());
}

bool cNPC::doDespawn()
{
    const Seconds now = gameTime();
    if (mLeaveAfter != kNoTime) // A clock set back leaves no walk longer than it was drawn.
        mLeaveAfter = std::min(mLeaveAfter, now + kWalkTime.longest);
    // `enterState` has already set the new state, so a walk ends between steps and not during one.
    // With a leave time of 100, a two-second step begun at 99 is finished before the fade starts.
    if (mState == State::Spawn || mState == State::Inactive || now <= mLeaveAfter)
        return false;
    mState = State::FadingOut;
    runAction(act::sequence(act::fadeOut(kFadeSeconds), act::call([this] { doInactive(); })));
    return true;
}

void cNPC::showFigure(Node* figure)
{
    figure->setName("NPC");
    addChild(figure);
    // Only a weak reference; the figure belongs to the node's children.
    mDisplay = figure;
    setPosition(kFrontPoint);
    mLeaveAfter = gameTime() + kWalkTime.draw();
}

void cNPC::removeFigure()
{
    // Cancels pending steps too, so a walker that is to go on needs its next step scheduled after
    // this call.
    stopAllActions();
    removeAllChildren();
    mDisplay = nullptr;
}

void cNPC::onExit()
{
    mLeftScene = true;
    removeFigure();
}
