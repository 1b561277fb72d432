// The light show on the arrival center's pad from which a new clone steps. Every sprite removes itself at its end.
#include "city/BuildTerrain.h"

#include "city/BuildManager.h"
#include "city/TileNode.h"
#include "core/Random.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/GameTypes.h"
#include "save/CityLayoutData.h"

#include <fmt/core.h>

using namespace engine;

namespace {

// Plays a timed show of lights around a clone figure on the arrival center's tile node. The entry
// method finds the node and starts all the parts at once; each part hands its sprites to one
// helper, which hides them, waits, plays their action and removes them. The order on screen
// therefore comes from the waits, not from the order of the calls. The clone is the last to leave,
// after about 4.8 seconds.
constexpr int kLightZ = 9999;
// Lower than the lights, so that they are drawn over the clone.
constexpr int kCloneZ = 1002;

/// Adds a hidden sprite that shows after `wait` seconds, plays its part and leaves.
Sprite* stage(Node* pad, Sprite* sprite, Vec2 position, float wait, Action part, int z = kLightZ)
{
    // The wait is part of the sprite's own sequence, so no timer is kept. The sprite is returned
    // for callers that set its opacity or add a second action.
    sprite->setPosition(position);
    sprite->setVisible(false);
    sprite->runAction(act::sequence(act::delay(wait), act::show(), std::move(part), act::removeSelf()));
    pad->addChild(sprite, z);
    return sprite;
}

Sprite* spriteOf(std::string_view picture)
{
    return make<Sprite>(findPicture(picture));
}

void addRisingRings(Node* pad)
{
    // Lasts 0.4 + 0.4 + 0.8 = 1.6 seconds, as long as the climb it runs beside. Rings start 0.7
    // seconds apart, so up to three are in the air together.
    const Action glow = act::sequence(act::fadeIn(0.4f), act::delay(0.4f), act::fadeOut(0.8f));
    for (int i = 0; i < 5; ++i)
        stage(pad, spriteOf("stimulate/octagonal_light.png"), {-24, 30}, i * 0.7f,
              act::parallel(act::moveBy(1.6f, {0, 92}), glow))
            ->setOpacity(64);
}

void addBlueBeams(Node* pad)
{
    const Action sweep = act::sequence(act::progressTo(0.7f, 100), act::delay(0.3f), act::progressTo(0.7f, 0));
    const FramePtr beam = findPicture("stimulate/blue_beam.png");
    stage(pad, make<ProgressBar>(beam, ProgressBar::From::Right), {-25, 120}, 0.7f, sweep);
    stage(pad, make<ProgressBar>(beam, ProgressBar::From::Left), {-30, 120}, 0.7f, sweep);
}

void addLaser(Node* pad, Vec2 start, Vec2 end)
{
    const auto pass = [](Vec2 target, std::uint8_t opacity) {
        // Both halves take 0.5 seconds, so the beam reaches its target just as the last fade ends.
        return act::parallel(act::moveTo(0.5f, target),
                             act::sequence(act::fadeTo(0.2f, 140), act::fadeTo(0.3f, opacity)));
    };
    stage(pad, spriteOf("stimulate/laser_beam.png"), start, 0.8f, act::sequence(pass(end, 255), pass(start, 0)))
        ->setOpacity(0);
}

void addWhiteBeam(Node* pad)
{
    std::vector<Action> flicker{act::fadeIn(0.3f), act::delay(0.1f)};
    for (std::uint8_t opacity : {84, 255, 84, 255, 84})
        flicker.push_back(act::fadeTo(0.15f, opacity));
    stage(pad, spriteOf("stimulate/white_beam.png"), {-25, 88}, 0.8f, act::sequence(flicker))->setOpacity(128);
}

std::string sparkleFrame(int number)
{
    return fmt::format("stimulate/arrival_lights_{:03}.png", number);
}

const Animation& sparkle()
{
    constexpr char kName[] = "arrival_light";
    // The frames are looked up once and then shared through the cache. The second lookup is needed
    // because the local animation has been moved away.
    if (!AnimationCache::find(kName)) {
        Animation animation{{}, 0.1f};
        for (int number : {1, 1, 2, 3, 3, 2})
            animation.frames.push_back(findPicture(sparkleFrame(number)));
        AnimationCache::add(kName, std::move(animation));
    }
    return *AnimationCache::find(kName);
}

void addSparkles(Node* pad)
{
    constexpr int kRows = 8;
    // Row r appears at 0.1 * r seconds and leaves at 2.1 - 0.1 * r: the bottom row lasts from 0 to
    // 2.1, the top row from 0.7 to 1.4.
    for (int row = 0; row < kRows; ++row) {
        // The column lights up from the bottom and goes out from the top.
        const Action stay = act::delay(2 * (kRows - 1 - row) * 0.1f + 0.7f);
        // The endless twinkle runs beside the staged sequence and ends when that sequence removes
        // the sprite.
        stage(pad, spriteOf(sparkleFrame(randomInt(1, 3))), {-25, 40 + 15 * row}, row * 0.1f, stay)
            ->runAction(act::forever(act::animate(sparkle())));
    }
}

void addClone(Node* pad, bool male)
{
    // Takes 1.4 seconds. With the wait of 1.3, the pause of 0.5 and the two last moves of 0.8
    // each, the clone is gone after 4.8.
    const Action materialize =
        act::sequence(act::tintTo(0.2f, kBlack), act::delay(0.1f), act::tintTo(0.3f, {140, 140, 140}),
                      act::tintTo(0.3f, kBlack), act::tintTo(0.5f, kWhite));
    stage(pad, spriteOf(male ? "characters/MaleCloneMission.png" : "characters/FemaleCloneMission.png"), {-25, 41},
          1.3f, act::sequence(materialize, act::delay(0.5f), act::moveBy(0.8f, {25, 21}), act::fadeOut(0.8f)), kCloneZ);
}

} // namespace

void cBuildTerrain::createACArrivalAnimation(bool male)
{
    const cBuildingSaveData* center = mCity->getFirstFoundWorkplace(kArrivalCenterName, false);
    // Without a center the default cell is looked up instead, and the show is dropped if no node
    // stands there.
    Node* pad = mManager->getTileNode(center ? center->getCoord() : TileCell());
    if (!pad)
        return;
    addRisingRings(pad);
    addBlueBeams(pad);
    addLaser(pad, {-58, 95}, {8, 95});
    addLaser(pad, {8, 95}, {-58, 95});
    addWhiteBeam(pad);
    addSparkles(pad);
    addClone(pad, male);
}
