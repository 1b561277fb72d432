/*
 * Runs the stay of a visitor beside a road, from the beam that brings it to the beam that takes it
 * away. `linkupToMgr` registers the guest with the director and starts `doInactive`, which queues
 * `doSpawn`; that builds the figure, plays the beam and ends in `doIdle`. `beamUp` plays the way
 * out and removes the node, and `onExit` undoes the registrations. `mLeaving` marks the way out
 * and is what lets `doDespawn` stop the guest. The derived guests supply the icon and their own
 * registration, each done before the call to the base class, and the mini-quest guest also its own
 * looks and idling.
 */
#include "town/GuestNPC.h"

#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/Random.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/GameManager.h"
#include "progress/CreditsManager.h"
#include "save/PeopleData.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"
#include "ui/building/GuestPopup.h"

#include <limits>

using namespace engine;

namespace {

constexpr char kButton[] = "button";
constexpr char kIcon[] = "notif_spr";
constexpr char kBeamLayout[] = "stimulate/cloneBeaming.csb";
constexpr float kBeamScale = 2;
/// In front of every tile of the town.
constexpr int kIconZ = std::numeric_limits<int>::max();

// The three phases of a beam, which add up to `kBeamUpSeconds`.
constexpr float kBeamAloneSeconds = 0.75f;
constexpr float kFadeSeconds = 0.75f;
constexpr float kTintSeconds = 1.5f;

constexpr const char* kMiniQuestGuestCards[] = {"35", "36", "37", "38"};
constexpr int kTurnAroundPercent = 75;

} // namespace

// The guest is entered twice, under its road and under its own id, and `onExit` has to remove
// both.
void cGuestNPC::linkupToMgr()
{
    director().setRoadNPC(getHomeID(), this);
    director().setGuestNPC(mGuestId, this);
    doInactive();
}

void cGuestNPC::onExit()
{
    mLeaving = true;
    // `liftIcon` hung the icon beside the tiles, outside this node, so it would stay behind if it
    // were not removed here.
    if (mIcon)
        mIcon->removeFromParent();
    director().removeRoadNPC(getHomeID(), true);
    director().removeGuestNPC(mGuestId, true);
    cPeepNPC::onExit();
}

void cGuestNPC::initNPC()
{
    // Without a figure nothing is set up, and `doSpawn` goes back to inactive on finding no
    // display node.
    Node* figure = showCharacter();
    if (!figure)
        return;
    dress(figure);
    if (auto* button = figure->require<Widget>(kButton)) {
        button->setVisible(true);
        button->setTouchHandler([this](TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                openPopup();
        });
    }
    // `refreshIcon` needs the icon that `liftIcon` finds.
    liftIcon(figure);
    refreshIcon();
}

void cGuestNPC::liftIcon(Node* figure)
{
    mIcon = figure->require<Sprite>(kIcon);
    if (!mIcon)
        return;
    // The place in the figure is noted before the icon moves to another parent, as `update` works
    // from it. The icon no longer inherits the guest's scale either, so that is multiplied in: 0.5
    // on a guest at 0.8 becomes 0.4.
    mIconPlace = mIcon->position();
    mIcon->setScale(mIcon->scaleY() * scaleY());
    getOriginTileNode()->parent()->addChild(mIcon, kIconZ);
    scheduleUpdate();
}

void cGuestNPC::update(float)
{
    // The noted place goes from the figure's space to the world and from there into the space of
    // the icon's new parent, which keeps the icon with a guest that moves.
    if (mIcon && getDisplayNode())
        mIcon->setPosition(mIcon->parent()->convertToLocal(getDisplayNode()->convertToWorld(mIconPlace)));
}

void cGuestNPC::dress(Node* figure)
{
    const cSplicerSystem* splicer = cGameManager::getInstance()->getSplicer();
    // Jobs are looked up by their id as text, so the number 2002 becomes "2002".
    const cJobStaticData* job = splicer->getJobStaticDataByID(std::to_string(getExtra()));
    if (job)
        director().setPeepTileCell(job->name, getHomeTile()->getCoord());
    cPeopleData::getPersonNode(job, figure, false, 1);
}

void cGuestNPC::refreshIcon()
{
    if (mIcon)
        mIcon->setPicture(getIconPicture());
}

void cGuestNPC::showIcon(bool show)
{
    if (mIcon)
        mIcon->setVisible(show);
}

void cGuestNPC::openPopup() const
{
    // A popup may have opened while the finger was on the guest.
    cGameManager& game = *cGameManager::getInstance();
    // The offer is checked at the tap, so a compensation guest whose gifts have all been claimed
    // by then opens nothing.
    if (game.getCurrentPopup() || game.getBuildManager()->isInEditMode() || !hasSomethingToOffer())
        return;
    game.addPopupToMainLayer(cGuestPopup::create(mGuestKind, mGuestId));
}

void cGuestNPC::doInactive()
{
    if (!enterState(State::Inactive))
        return;
    removeFigure();
    // Queued as an action, not called directly: `doSpawn` comes back here when no figure loads,
    // and direct calls would then nest without end.
    runAction(act::call([this] { doSpawn(); }));
}

void cGuestNPC::doSpawn()
{
    if (!enterState(State::Spawn))
        return;
    initNPC();
    if (!getDisplayNode())
        return doInactive();

    // The beam comes first because `playBeam` also lets opacity and colour pass down to the
    // figure's parts. The guest then starts out clear and black, fades in as a silhouette and
    // takes on its colours before the icon shows.
    playBeam();
    setOpacity(0);
    setColor(kBlack);
    runAction(act::sequence(act::delay(kBeamAloneSeconds), act::fadeIn(kFadeSeconds), act::tintTo(kTintSeconds, kWhite),
                            act::call([this] {
                                showIcon(true);
                                doIdle();
                            })));
}

bool cGuestNPC::doDespawn()
{
    // A guest that is not leaving ignores the request and carries on.
    if (mLeaving) {
        stopMoveAnim();
        stopAllActions();
    }
    return false;
}

void cGuestNPC::beamUp()
{
    if (!getDisplayNode() || mLeaving)
        return;
    if (auto* button = getDisplayNode()->find<Widget>(kButton)) {
        button->setVisible(false);
        button->setEnabled(false);
    }
    // Must be set before `doDespawn`, which otherwise stops nothing. It also turns a second
    // `beamUp` away.
    mLeaving = true;
    doDespawn();

    cUtilities::playSFX(kBeamSound);
    playBeam();
    // The stopped actions may have been the arrival, halfway through its fade, so the guest is put
    // back to full opacity and colour.
    setOpacity(255);
    setColor(kWhite);
    // The arrival in reverse: 0.75 s of beam, 1.5 s to black and 0.75 s of fading make 3 s, after
    // which the guest removes itself.
    runAction(act::sequence(act::delay(kBeamAloneSeconds), act::tintTo(kTintSeconds, kBlack),
                            act::fadeOut(kFadeSeconds), act::removeSelf()));
}

void cGuestNPC::playBeam()
{
    // The icon is no child of the guest and would not fade with it, so it is hidden outright.
    showIcon(false);
    cUtilities::setRecursiveCascadeOpacityEnabled(this, true);
    cUtilities::setRecursiveCascadeColorEnabled(this, true);

    // The beam stands beside the guest, not on it, so that it does not fade along.
    Node* beam = loadLayout(kBeamLayout);
    if (!beam)
        return;
    beam->setPosition(parent()->convertToLocal(getDisplayNode()->worldPosition()));
    beam->setScale(kBeamScale);
    parent()->addChild(beam, localZ());
    // The callback holds only the beam, so it does not depend on the guest still being there.
    if (Timeline* timeline = playTimeline(beam, kBeamLayout, "animation0", Loop::No))
        timeline->setLastFrameCallback([beam] { beam->removeFromParent(); });
}

// The special-gene guest

cSpecialGeneGuestNPC* cSpecialGeneGuestNPC::create(const cBuildingSaveData* road, std::string id, int jobNumber)
{
    auto* guest = make<cSpecialGeneGuestNPC>(std::move(id));
    return guest->init(road, Kind::Guest, jobNumber) ? guest : nullptr;
}

std::string_view cSpecialGeneGuestNPC::getIconPicture() const
{
    return "always_on_screen_ui/sprites/notif_specialgene.png";
}

void cSpecialGeneGuestNPC::linkupToMgr()
{
    director().addSpecialGeneGuestID(getGuestID());
    cGameManager::getInstance()->setSpecialGeneGuestId(getGuestID());
    cGuestNPC::linkupToMgr();
}

void cSpecialGeneGuestNPC::onExit()
{
    director().removeSpecialGeneGuestID(getGuestID());
    cGuestNPC::onExit();
}

// The compensation guest

cCompensationGuestNPC* cCompensationGuestNPC::create(const cBuildingSaveData* road, std::string id)
{
    auto* guest = make<cCompensationGuestNPC>(std::move(id));
    return guest->init(road, Kind::Guest, kJobNumber) ? guest : nullptr;
}

bool cCompensationGuestNPC::isAnythingOwed()
{
    // The result is an index, so 0 is a find and only a negative value means that nothing is owed.
    return cGameManager::getInstance()->firstFoundUnclaimedCompensation() >= 0;
}

std::string_view cCompensationGuestNPC::getIconPicture() const
{
    return "always_on_screen_ui/sprites/notif_specialcompensation.png";
}

void cCompensationGuestNPC::linkupToMgr()
{
    director().setCompensationGuest(this);
    cGuestNPC::linkupToMgr();
}

void cCompensationGuestNPC::onExit()
{
    director().setCompensationGuest(nullptr);
    cGuestNPC::onExit();
}

// The mini-quest guest

cMiniQuestGuestNPC* cMiniQuestGuestNPC::create(const cBuildingSaveData* road, std::string id)
{
    auto* guest = make<cMiniQuestGuestNPC>(std::move(id));
    // The job number is 0 because this guest's `dress` looks up no job.
    return guest->init(road, Kind::Guest, 0) ? guest : nullptr;
}

std::string_view cMiniQuestGuestNPC::getIconPicture() const
{
    // Asked again at each `refreshIcon`, which is how `updateNotifSpr` switches between the two
    // pictures.
    const bool hasGift = cGameManager::getInstance()->getMiniQuestSystem()->hasFulfillable();
    return hasGift ? "always_on_screen_ui/sprites/Notif-Gift.png"
                   : "always_on_screen_ui/sprites/notif_specialpurchase.png";
}

void cMiniQuestGuestNPC::dress(Node* figure)
{
    // The sheet is loaded before a portrait from the cards is set as the picture.
    SpriteFrameCache::instance().addSheet(cCreditsManager::kSheet);
    const auto* card = cGameManager::getInstance()->getCredits()->getStaticData(randomPick(kMiniQuestGuestCards));
    if (auto* body = figure->require<Sprite>("body"); body && card) {
        mPortrait = card->portrait;
        body->setPicture(mPortrait);
    }
    // The portrait replaces the body alone, so the other parts of the figure are hidden.
    for (const char* name : {"clothes", "leg_l", "leg_r"})
        if (Node* part = figure->child(name))
            part->setVisible(false);
}

// Replaces the usual idling: the guest may turn round on the spot, then idles again.
void cMiniQuestGuestNPC::doIdle()
{
    if (!enterState(State::Idle))
        return;
    if (randomChance(kTurnAroundPercent))
        turnAround();
    idleAgainSoon();
}

void cMiniQuestGuestNPC::linkupToMgr()
{
    director().setMiniQuestGuest(this);
    cGuestNPC::linkupToMgr();
}

void cMiniQuestGuestNPC::onExit()
{
    director().setMiniQuestGuest(nullptr);
    cGuestNPC::onExit();
}
