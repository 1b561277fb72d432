// Our own CPU time for a frame of sprites: update, visit and batch, without the rasteriser.
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr int kSprites = 5000;

/// Every sprite is on screen; the argument is how many of them run an action.
void frameOf5000Sprites(benchmark::State& state)
{
    constexpr Size kSize{16, 16};
    const auto texture = std::make_shared<Texture>("", 32, 32, kImageDensity);
    const auto frame = std::make_shared<const SpriteFrame>(SpriteFrame{"", texture, {{}, {1, 1}}, kSize, {{}, kSize}});

    seedRandom(1);
    auto* scene = make<Scene>();
    for (int i = 0; i < kSprites; ++i) {
        auto* sprite = make<Sprite>(frame);
        sprite->setPosition({randomInt(70, 340), randomInt(20, 540)});
        scene->addChild(sprite, randomInt(0, 500));
        if (i < state.range(0))
            sprite->runAction(act::forever(act::sequence(act::moveBy(1, {10, 5}), act::moveBy(1, {-10, -5}))));
    }
    Director& director = Director::instance();
    director.runScene(scene);

    Renderer renderer;
    for (auto _ : state) {
        director.tick(1.0f / 60);
        director.draw(renderer);
    }
    state.counters["quads"] = static_cast<double>(renderer.quads().size());
    state.counters["batches"] = static_cast<double>(renderer.batches().size());
}

} // namespace

BENCHMARK(frameOf5000Sprites)->ArgName("moving")->Arg(0)->Arg(500)->Arg(kSprites)->Unit(benchmark::kMillisecond);
