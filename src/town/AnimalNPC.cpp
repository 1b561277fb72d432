/*
 * Shows an animal on a tile for one walk and then takes it out of the scene. Linking registers it
 * with the director and makes it inactive; having no figure yet, it is set to spawn after a rest.
 * Once the figure is built, the next inactive state means that the walk is over, and the node is
 * removed. Leaving the scene also ends the registration.
 */
#include "town/AnimalNPC.h"

#include "core/Random.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "town/TerrainNPC.h"

using namespace engine;

namespace {

constexpr char kSpriteName[] = "animal";
constexpr float kRestHeight = 3;
constexpr int kLowestHop = 2;
constexpr int kHighestHop = 4;
constexpr float kHalfHopSeconds = 0.2f;

} // namespace

cAnimalNPC* cAnimalNPC::create(const cBuildingSaveData* tile, int animal)
{
    auto* walker = make<cAnimalNPC>();
    return walker->init(tile, Kind::Animal, animal) ? walker : nullptr;
}

void cAnimalNPC::linkupToMgr()
{
    director().addAnimalNPC(getExtra(), this);
    doInactive();
}

void cAnimalNPC::initNPC()
{
    if (getDisplayNode() || !getOriginTileNode())
        return;
    // Animal 7 loads "animals/7A.png"; without the picture no figure is shown.
    Sprite* sprite = Sprite::create("animals/" + std::to_string(getExtra()) + "A.png");
    if (!sprite)
        return;
    sprite->setName(kSpriteName);
    sprite->setAnchor({0.5f, 0});
    sprite->setScaleX(-1); // The pictures face left; a figure faces right.
    sprite->setPositionY(kRestHeight);

    Node* figure = make<Node>();
    figure->addChild(sprite);
    showFigure(figure);
}

void cAnimalNPC::moveAnim()
{
    // The call only starts the sprite's move and returns at once, so the delay of equal length
    // holds back the next half.
    const auto halfHop = [this](float height) {
        return act::sequence(act::call([this, height] { moveSpriteTo(height); }), act::delay(kHalfHopSeconds));
    };
    // Drawn once for each call, so the hops of one walk are equally high: a draw of 4 gives a top
    // of 7.
    const float top = kRestHeight + static_cast<float>(randomInt(kLowestHop, kHighestHop));
    runAction(act::forever(act::sequence(halfHop(top), halfHop(kRestHeight))), kWalkAnimationTag);
}

void cAnimalNPC::stopMoveAnim()
{
    stopAction(kWalkAnimationTag);
    moveSpriteTo(kRestHeight);
}

void cAnimalNPC::moveSpriteTo(float height)
{
    Node* sprite = getDisplayNode() ? getDisplayNode()->child(kSpriteName) : nullptr;
    if (!sprite)
        return;
    // Ends a half hop still under way, which would otherwise pull against the new move.
    sprite->stopAllActions();
    sprite->runAction(act::moveTo(kHalfHopSeconds, {0, height}));
}

void cAnimalNPC::doInactive()
{
    if (!enterState(State::Inactive))
        return;
    if (getDisplayNode())
        removeFromParent(); // It has had its walk.
    else
        spawnAfterRest();
}

void cAnimalNPC::onExit()
{
    // Removal goes by index, so the animal's place is looked up in the current list.
    const std::vector<cNPC*> walkers = director().getAnimalNPCs(getExtra());
    director().removeAnimalNPC(getExtra(), static_cast<int>(std::ranges::find(walkers, this) - walkers.begin()));
    cNPC::onExit();
}
