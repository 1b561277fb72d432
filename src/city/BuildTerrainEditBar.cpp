// The bar through which the player ends an edit. It offers "yes" only while there is something valid to confirm.
#include "city/BuildTerrain.h"

#include "city/BuildManager.h"
#include "core/Localized.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "save/CityLayoutData.h"

namespace {

// Keeps a bar on screen for as long as an edit runs and passes the player's answer on to the end
// of the edit. A repeating timer drives one refresh method, which chooses between a grey bar that
// names a rewarded building and a blue one that asks the question. Weak references to both bars
// tell the edit's own bars from other notices of the same style. The timer also marks the bar as
// open: without it a refresh does nothing.
constexpr char kKeepBarTimer[] = "keepEditBar";
constexpr float kKeepBarInterval = 0.25f;

} // namespace

void cBuildTerrain::openEditBar()
{
    mQuestionBar = mPacketBar = nullptr;
    mGame->removeDropNotif(BarStyle::Blue);
    // A notice may push the bar off the screen, and without it there is no way out of the edit.
    schedule(kKeepBarTimer, kKeepBarInterval, [this](float) { refreshEditBar(); });
    refreshEditBar();
}

void cBuildTerrain::closeEditBar()
{
    unschedule(kKeepBarTimer);
    // Closes a bar only if it is still the edit's own; another notice of that style stays.
    if (isShowing(BarStyle::Blue, mQuestionBar))
        mGame->closeDropNotif(BarStyle::Blue);
    if (isShowing(BarStyle::Grey, mPacketBar))
        mGame->closeDropNotif(BarStyle::Grey);
    mQuestionBar = mPacketBar = nullptr;
}

bool cBuildTerrain::isShowing(BarStyle style, const engine::Node* bar) const
{
    // The weak reference is null once the bar is destroyed, which counts as not showing.
    return bar && mGame->getDropNotif(style) == bar;
}

void cBuildTerrain::refreshEditBar()
{
    // An edit that was handed its tile is ended by its caller.
    if (!isScheduled(kKeepBarTimer))
        return;
    if (mEditIsForPacket && !canConfirm())
        return showPacketBar();
    // Another blue notice is left alone. The timer tries again, and the question appears once that
    // notice is gone.
    if (!mGame->getDropNotif(BarStyle::Blue))
        showQuestionBar();
    if (isShowing(BarStyle::Blue, mQuestionBar))
        mGame->showDropNotifButton2(BarStyle::Blue, canConfirm());
}

void cBuildTerrain::showPacketBar()
{
    const cTileStaticData* kind = getBuildSetStaticData();
    if (!kind || isShowing(BarStyle::Grey, mPacketBar))
        return;
    mGame->newJobBuildingDropNotif(kind->buildType == BuildType::Wonder
                                       ? mGame->getMissionSystem()->getWonderPartDisplayName(kind->name)
                                       : localized(kind->name + "_DisplayName"));
    // The bar is read back because later checks recognize it by its address.
    mPacketBar = mGame->getDropNotif(BarStyle::Grey);
}

void cBuildTerrain::showQuestionBar()
{
    if (isShowing(BarStyle::Grey, mPacketBar))
        mGame->removeDropNotif(BarStyle::Grey);

    // A building that comes as a reward cannot be declined.
    const Callback cancel = [this] { answerEditBar(false); };
    mGame->dropNotif(
        localized(getQuestionKey()), mEditIsForPacket ? nullptr : cancel, [this] { answerEditBar(true); }, kUntilClosed,
        BarStyle::Blue);
    mQuestionBar = mGame->getDropNotif(BarStyle::Blue);
}

void cBuildTerrain::showUsualQuestion()
{
    if (isShowing(BarStyle::Blue, mQuestionBar))
        mGame->setTextDropNotif(BarStyle::Blue, localized(getQuestionKey()));
}

void cBuildTerrain::answerEditBar(bool confirm)
{
    // The bar can still be tapped while it slides away.
    if (getCurrMode() != EditMode::None && (!confirm || canConfirm()))
        exitModes(confirm);
}

bool cBuildTerrain::canConfirm() const
{
    // Building needs at least one tile put down, moving needs a valid place, and deleting needs a
    // selection with no obstacle.
    switch (getCurrMode()) {
    case EditMode::SingleBuild:
    case EditMode::MultiBuild: return !mManager->getMultiEditTileMap().empty();
    case EditMode::Move: return isPlacedValidly(getTileInHand());
    case EditMode::Delete: return getTileInHand() && !findDeletionObstacle();
    default: return false;
    }
}

const char* cBuildTerrain::getQuestionKey() const
{
    // Moving and deleting start without a tile, so the bar first asks for one. In the build modes
    // the key does not depend on the tile.
    if (getCurrMode() == EditMode::Move && !getTileInHand())
        return "Building_MoveSelect_Notif";
    if (getCurrMode() != EditMode::Delete)
        return "Building_Location_Confirm";
    if (const char* obstacle = findDeletionObstacle())
        return obstacle;
    return getTileInHand() ? "Building_Removal_Confirm" : "Building_Removal_Select";
}

const char* cBuildTerrain::findDeletionObstacle() const
{
    const char* obstacle = nullptr;
    // Within one tile, residents come before the rocket, and the rocket before the first of its
    // type. Across tiles the last obstacle wins: an occupied house followed by a first instance
    // reports the first instance.
    for (const cTileSaveData* tile : getTilesOf(mManager->getSingleEditTileMap())) {
        const cBuildingSaveData* record = mCity->getBuildingSaveDataByName(tile->getID());
        if (record && record->occupants > 0)
            obstacle = "Building_Removal_Occupied";
        else if (tile->getKindBuildType() == BuildType::Rocketship)
            obstacle = "Building_Rocket_MultiDelete";
        else if (mCity->isFirstBuildingOfType(tile->getID()))
            obstacle = "Building_Removal_FirstInstance";
    }
    return obstacle;
}
