/*
 * Sends one clone at a time out of a workplace. The walker starts inactive, rests, and on spawning
 * picks a clone who is not out yet; when the walk is over, the clone goes back in and the rest
 * begins again. The shown id and the director's cell for that clone are set together and cleared
 * together.
 */
#include "town/PeepNPC.h"

#include "city/TileSaveData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/TerrainNPC.h"

using namespace engine;

namespace {

constexpr float kFigureScale = 0.5f;
constexpr Vec2 kFigurePosition{0, 8};
/// In front of a three-cell building that runs along x.
constexpr Vec2 kFigurePositionAtLongHome{123, -53.5f};
constexpr float kStrideSeconds = 0.2f;

bool isLongHome(const cTileSaveData& tile)
{
    return tile.nodes.size() == 3 && tile.getStaticData() && tile.getStaticData()->maxCell.y != 1;
}

} // namespace

cPeepNPC* cPeepNPC::create(const cBuildingSaveData* home, int extra)
{
    auto* walker = make<cPeepNPC>();
    return walker->init(home, Kind::Peep, extra) ? walker : nullptr;
}

Node* cPeepNPC::showCharacter()
{
    // An origin node exists only if the home's tile does, so this check also covers the
    // dereference of `getHomeTile` below.
    if (getDisplayNode() || !getOriginTileNode())
        return nullptr;
    Node* figure = loadLayout("characters/_CharacterTemplate.csb");
    if (!figure)
        return nullptr;
    figure->setPosition(isLongHome(*getHomeTile()) ? kFigurePositionAtLongHome : kFigurePosition);
    // Scales the walker and not the figure, because turning sets the figure's own x scale to 1 or
    // -1.
    setScale(kFigureScale);
    showFigure(figure);
    return figure;
}

void cPeepNPC::initNPC()
{
    const std::string id = getInactivePeepID();
    Node* figure = id.empty() ? nullptr : showCharacter();
    if (!figure)
        return;
    // Recorded only once the figure exists, so a layout that fails to load leaves no clone marked
    // as out.
    mShownPeepId = id;
    director().setPeepTileCell(id, getHomeTile()->getCoord());
    cPeopleData::getPersonNode(cGameManager::getInstance()->getCityLayoutSystem()->getPeepData(id), figure);
}

void cPeepNPC::moveAnim()
{
    // Hides one leg for 0.2 seconds, then the other, so a two-second step holds five full cycles.
    const auto stride = [this](bool left) {
        return act::sequence(act::call([this, left] { showLegs(left, !left); }), act::delay(kStrideSeconds));
    };
    runAction(act::forever(act::sequence(stride(false), stride(true))), kWalkAnimationTag);
}

void cPeepNPC::stopMoveAnim()
{
    stopAction(kWalkAnimationTag);
    showLegs(true, true);
}

void cPeepNPC::showLegs(bool left, bool right)
{
    const Node* figure = getDisplayNode();
    if (!figure)
        return;
    if (Node* leg = figure->child("leg_l"))
        leg->setVisible(left);
    if (Node* leg = figure->child("leg_r"))
        leg->setVisible(right);
}

void cPeepNPC::doInactive()
{
    if (!enterState(State::Inactive))
        return;
    // Has to come before the rest is scheduled: removing the figure stops all actions and would
    // cancel the next spawn.
    sendPeepInside();
    spawnAfterRest();
}

void cPeepNPC::sendPeepInside()
{
    if (mShownPeepId.empty())
        return;
    removeFigure();
    // The exchange empties the id as it hands it over, so a second call, such as the one from
    // `onExit`, does nothing.
    director().removePeepTileCell(std::exchange(mShownPeepId, {}));
}

void cPeepNPC::onExit()
{
    // The base class only drops the figure, so the clone's cell has to be given back here.
    sendPeepInside();
    cNPC::onExit();
}
