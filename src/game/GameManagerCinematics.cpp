// The scenes in which a mission's pod leaves town. While one plays, touches and rewards wait.
#include "game/GameManager.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/Localized.h"
#include "core/Parse.h"
#include "core/Report.h"
#include "core/ShaderSprite.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/ui/Text.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"
#include "town/GuestNPC.h"
#include "town/TerrainNPC.h"

using namespace engine;

namespace {

constexpr float kCameraSeconds = 1;
constexpr int kCountdownStart = 5;
constexpr int kCountdownZ = 9999;
// Added to the position of the pod's tile node; the scene's animation is placed relative to that
// point.
constexpr Vec2 kAnchorOffset{0, 69.5f};

// What differs between the two scenes. `place` only names the scene in the log. open() captures a
// setting by reference for its delayed countdown, so settings must outlive the scene, as the
// constants below do.
struct SceneSetting {
    std::string_view place;
    Vec2 cameraOffset; ///< In cells from the pod.
    float zoom;
    float countdownHeight;
    const char* countdownSound;
    const char* layout;
};

constexpr SceneSetting kLaunch{"cGameManager::rocketLaunch", {5, 5}, 0.6f, 184.5f, "CountdownBeep.mp3",
                               "stimulate/rocketLaunch.csb"};
constexpr SceneSetting kDive{"cGameManager::vesselDive", {2, 2}, 1, 123, "Countdown_Sonar.mp3",
                             "stimulate/vesselDive.csb"};

/// Gives the vessel's tile, its record and its nodes the identity of the wonder part.
void turnIntoWonderPart(cGameManager& game, const std::string& vesselId, const std::string& partId)
{
    cGQBuildManager* manager = game.getBuildManager();
    cTileSaveData* tile = manager->getTileSaveData(vesselId);
    const cTileStaticData* part = manager->getTileStaticData(partId);
    if (!tile)
        return;

    // Only the name inside the id is exchanged; whatever else the vessel's id holds is kept.
    std::string newId = vesselId;
    cUtilities::replaceAll(newId, kVesselName, partId);
    // Without data for the part, or if the renaming fails, the records stay as they were. The
    // nodes below are still refreshed and shown.
    if (part && manager->renameTile(vesselId, newId)) {
        tile->setStaticData(part);
        cCityLayoutData* city = game.getCityLayoutSystem();
        // The record is still listed under the old id, so it has to be found before it is renamed.
        if (cBuildingSaveData* record = city->getBuildingSaveDataByName(vesselId)) {
            record->setStaticData(part);
            city->renameBuilding(record, newId);
        }
        game.markCityDirty();
    }
    for (cTileNode* node : tile->nodes) {
        // A node leaves the manager under its old identity and enters it under the new one, so its
        // data may change only between the two calls.
        manager->unregisterNode(node);
        node->stopAllActions();
        node->forceSetStaticData(tile->getStaticData());
        node->drawNodeID();
        manager->registerNode(node);
        node->updateSprite();
        node->setVisible(true);
    }
}

} // namespace

// Each scene is a chain in which a step hands the next one to play(): sealRocket, blastOff,
// flyAway for the launch, and sealVessel, dive, surface for the dive. Both start in open() and end
// with release() and then forget().
struct cGameManager::Cinematics {
    /// Moves the camera to the pod, counts down and calls `start`. Does nothing for a pod that is not on the grid.
    void open(const SceneSetting& setting, const std::string& podId, Callback start);
    /// Puts the scene's animation in the place of the pod.
    void loadAnimation(const SceneSetting& setting);
    /// Plays a clip once and goes on with `next`; at once when there is no such clip.
    void play(std::string_view clip, Callback next);
    // Stops the timeline and gives touches and packets back. The scene still counts as playing
    // until forget().
    void release();
    void forget();

    void sealRocket();
    void blastOff();
    void flyAway();
    void sealVessel();
    void dive();
    void surface();

    // Looked up anew each time, because the pod is removed or renamed during its scene. Null from
    // then on, so callers test it.
    cTileSaveData* pod() const { return game.getBuildManager()->getTileSaveData(tileId); }

    cGameManager& game = *getInstance();
    bool playing = false;
    std::string tileId;
    std::string wonderPartId;
    Weak<Node> mCinematicAnchor;
    Weak<Node> mCinematicNode;
    Weak<Timeline> mCinematicTimeline;
    std::string mSpecialGeneGuestId;
};

void cGameManager::Cinematics::open(const SceneSetting& setting, const std::string& podId, Callback start)
{
    cBuildTerrain* terrain = game.getTerrain();
    const cTileSaveData* tile = game.getBuildManager()->getTileSaveData(podId);
    // Returns before anything is held, so a failed start leaves nothing to release, and `start` is
    // not called.
    if (!terrain || !tile || tile->nodes.empty())
        return logEvent(setting.place, "Missing origin tile node");

    playing = true;
    tileId = podId;
    game.setPacketBusy(true);
    game.holdTouches(TouchHold::Cinematic, true);
    // The offset is added to the pod's cell: a pod at (10, 12) with an offset of {5, 5} puts the
    // camera on (15, 17).
    terrain->panZoomToTile(tile->getCoord().toVec2() + setting.cameraOffset, setting.zoom, kCameraSeconds);

    const cTileNode* node = tile->nodes.front();
    mCinematicAnchor = make<Node>(podId);
    mCinematicAnchor->setPosition(node->position() + kAnchorOffset);
    // The anchor hangs beside the pod's node at the same depth, not below it, so the animation can
    // go on after the pod has been removed.
    terrain->getScrollNode()->addChild(mCinematicAnchor, node->localZ());

    auto* label = make<Text>(std::to_string(kCountdownStart), "fonts/04b03.ttf", 50);
    label->setOutline(5, withAlpha(kBlack));
    label->setPosition(mCinematicAnchor->position() + Vec2(0, setting.countdownHeight));
    terrain->getScrollNode()->addChild(label, node->localZ() + kCountdownZ, "countdown");

    const auto countDown = [this, &setting, label = Weak<Text>(label)] {
        game.rocketCountdown(kCountdownStart, label, setting.countdownSound);
    };
    // The camera gets one second, then the countdown starts and runs for five, so `start` is
    // called about six seconds after open().
    terrain->runAction(
        act::sequence(act::after(kCameraSeconds, countDown), act::after(kCountdownStart, std::move(start))));
}

void cGameManager::Cinematics::loadAnimation(const SceneSetting& setting)
{
    mCinematicNode = loadLayout(setting.layout);
    mCinematicTimeline = mCinematicNode ? loadTimeline(setting.layout) : nullptr;
    // With no timeline, play() skips each clip and the scene still runs through to its release().
    if (!mCinematicTimeline)
        return;
    mCinematicTimeline->runOn(mCinematicNode);
    // The animation has to face the same way as a flipped pod.
    if (pod() && pod()->getFlip())
        mCinematicNode->setScaleX(-mCinematicNode->scaleX());
    mCinematicAnchor->addChild(mCinematicNode);
}

void cGameManager::Cinematics::play(std::string_view clip, Callback next)
{
    if (!mCinematicTimeline || !mCinematicTimeline->play(clip))
        return next();
    mCinematicTimeline->setLastFrameCallback([this, next] {
        mCinematicTimeline->setLastFrameCallback({});
        next();
    });
}

void cGameManager::Cinematics::release()
{
    if (mCinematicTimeline)
        mCinematicTimeline->stop();
    game.holdTouches(TouchHold::Cinematic, false);
    game.setPacketBusy(false);
}

// Only lets go of the nodes. Taking the anchor off the scroll node is left to the scene's last
// step.
void cGameManager::Cinematics::forget()
{
    playing = false;
    mCinematicAnchor = nullptr;
    mCinematicNode = nullptr;
    mCinematicTimeline = nullptr;
}

bool cGameManager::isCinematicPlaying() const
{
    return mCinematics->playing;
}

// Calls itself once a second. From 5 it shows 5, 4, 3, 2, 1 and removes the label at 0. The wait
// runs on the label, so the countdown ends if the label goes early.
void cGameManager::rocketCountdown(int count, Text* label, const std::string& sound)
{
    if (!label)
        return;
    if (count < 1)
        return label->removeFromParent();
    label->setString(std::to_string(count));
    cUtilities::playSFX(sound);
    label->runAction(act::after(1, [=, this] { rocketCountdown(count - 1, label, sound); }));
}

// ---- The rocket's launch ----

void cGameManager::rocketLaunch(const std::string& tileId)
{
    mCinematics->open(kLaunch, tileId, [this] { mCinematics->sealRocket(); });
}

void cGameManager::Cinematics::sealRocket()
{
    loadAnimation(kLaunch);
    cUtilities::playSFX("PrepareForLaunch.mp3");

    // The ship that flies keeps the colours of the one that stood there.
    const NormalSprite* standing = pod() ? pod()->nodes.front()->getBuildingSprite() : nullptr;
    const Sprite* coat = standing ? standing->find<Sprite>("OVERLAY_1") : nullptr;
    // If the standing ship has no coat, the flying one's frame is cleared and does not keep the
    // one from the layout.
    if (Sprite* flying = mCinematicNode ? mCinematicNode->find<Sprite>("ship/coat") : nullptr)
        flying->setFrame(coat ? coat->frame() : nullptr);
    // The standing pod is hidden only if there is an animation to take its place.
    if (mCinematicNode && pod())
        pod()->nodes.front()->showBuilding(false);

    // The fade in flyAway runs on the anchor and would not reach the animation's nodes without
    // this.
    cUtilities::setRecursiveCascadeOpacityEnabled(mCinematicAnchor, true);
    play("A_Seal", [this] { blastOff(); });
}

void cGameManager::Cinematics::blastOff()
{
    game.getMissionSystem()->removeMissionPod(tileId);
    cUtilities::playSFX("TakeOff.mp3");
    play("B_Blast", [this] { flyAway(); });
}

void cGameManager::Cinematics::flyAway()
{
    // This clip loops, so it cannot end the scene; the anchor's climb does.
    if (mCinematicTimeline)
        mCinematicTimeline->play("C_Fly", Loop::Yes);
    const auto end = [this] {
        release();
        // The wait runs on the terrain because the anchor removes itself right after this
        // callback.
        game.getTerrain()->runAction(act::after(0.1f, [this] {
            forget();
            game.forceUIProc();
        }));
    };
    // Cubed time makes a slow start: halfway through, the ship has risen 125 of its 1000 units.
    // The fade takes the last half second, so both end at 1.5 seconds.
    const Action climb = act::moveBy(1.5f, {0, 1000}).eased([](float t) { return t * t * t; });
    const Action fade = act::sequence(act::delay(1), act::fadeOut(0.5f));
    mCinematicAnchor->runAction(act::sequence(act::parallel(climb, fade), act::call(end), act::removeSelf()));
}

// ---- The vessel's dive ----

void cGameManager::vesselDive(const std::string& tileId, const std::string& wonderPartId)
{
    // Set before open(), because the later steps read it from here.
    mCinematics->wonderPartId = wonderPartId;
    mCinematics->open(kDive, tileId, [this] { mCinematics->sealVessel(); });
}

void cGameManager::Cinematics::sealVessel()
{
    loadAnimation(kDive);
    cUtilities::playSFX("Vessel_Ready.mp3");
    if (mCinematicNode) {
        mCinematicNode->setName(wonderPartId);
        if (pod())
            pod()->nodes.front()->showBuilding(false);
    }
    play("A_Seal", [this] { dive(); });
}

void cGameManager::Cinematics::dive()
{
    game.getTerrain()->setBuildSetFunc(wonderPartId);
    cUtilities::playSFX("Vessel_Dive.mp3");
    play("B_Dive", [this] { surface(); });
}

void cGameManager::Cinematics::surface()
{
    // Comes after the dive clip, so the exchange shows only when the vessel is under. From here on
    // pod() looks for an id that has been renamed.
    turnIntoWonderPart(game, tileId, wonderPartId);
    // The part has just been given its depth anew, and the splash belongs in front of it.
    mCinematicAnchor->setLocalZ(mCinematicAnchor->localZ() + 1);
    play("C_Splash", [this] {
        // The part's id is captured by value, since another dive may have set wonderPartId by the
        // time the notice comes.
        game.getTerrain()->runAction(act::after(1.3f, [this, partId = wonderPartId] {
            game.processWonderCompleteNotif(partId);
            // A reward that came during the dive is shown now, or when the notice has been read.
            if (!game.getDropNotif(BarStyle::Orange))
                game.forceUIProc();
        }));
        // Must come before forget(), which drops the timeline that release() stops.
        release();
        mCinematicAnchor->removeFromParent();
        forget();
    });
}

void cGameManager::processWonderCompleteNotif(const std::string& wonderPartId)
{
    const std::vector<std::string> pieces = split(wonderPartId, "Part");
    if (pieces.size() != 2)
        return;
    const std::string& wonder = pieces[0];
    // The notice is for the last part only. For "TowerPart3" the code looks for a mission
    // "TowerPart4"; if there is one, the wonder is unfinished and nothing is shown.
    if (getMissionSystem()->getMissionStaticData(wonder + "Part" + std::to_string(toInt64(pieces[1]) + 1)))
        return;

    const std::string name = upperCasedForDisplay(localized(wonder + "_DisplayName"));
    dropNotif(
        localized("Wonder_Completed", name, localized(wonder + "_Completed")),
        [this] {
            // Closing runs the bar's onGone first, so the hold and the shade are gone before
            // rewards are processed.
            closeDropNotif(BarStyle::Orange);
            forceUIProc();
        },
        {}, kUntilClosed, BarStyle::Orange);
    if (getDropNotif(BarStyle::Orange)) {
        holdTouches(TouchHold::WonderNotice, true);
        // Without an owner, no popup can withdraw the notice. The shade is held weakly because it
        // may have gone with the popup layer.
        adoptDropNotif(BarStyle::Orange, nullptr, [this, shade = Weak<Node>(addDarkenBlocker(getPopupLayer()))] {
            holdTouches(TouchHold::WonderNotice, false);
            if (shade)
                shade->removeFromParent();
        });
    }
    updateSpiritWatchDisplay();
    updateLandWatchDisplay();
}

// ---- The special-gene guest ----

void cGameManager::setSpecialGeneGuestId(const std::string& guestId)
{
    mCinematics->mSpecialGeneGuestId = guestId;
}

void cGameManager::beamUpSpecialGeneGuest()
{
    const cTerrainNPC* walkers = getTerrainNPC();
    // Taking the id out clears it, so it serves for one call. If that guest is not found, the
    // first of the special-gene guests goes instead; with none, nothing happens.
    cGuestNPC* guest = walkers->getGuestNPC(std::exchange(mCinematics->mSpecialGeneGuestId, {}));
    if (!guest && !walkers->getSpecialGeneGuestIDs().empty())
        guest = walkers->getGuestNPC(walkers->getSpecialGeneGuestIDs().front());
    if (guest)
        guest->beamUp();
}
