/*
 * Covers the shader manager and the sprites that use its programs: lookup by name, the animated
 * tint and drawing in batches. The manager is a singleton shared by all tests, and the fixture
 * calls Init on it again each time. Programs are compared by pointer, since sharing one object is
 * what lets sprites be drawn together.
 */
#include "core/CoreFixtures.h"
#include "core/ShaderSprite.h"
#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace engine;

namespace {

class Shaders : public Test {
protected:
    Shaders()
    {
        // The search path has to be in place before Init, which loads the shaders from the assets.
        files::addSearchPath(test::sourcePath("assets"));
        shaders.Init();
    }

    cShaderManager& shaders = *cShaderManager::getInstance();
};

} // namespace

TEST_F(Shaders, ProgramsAreFoundByNameAndTheFirstStays)
{
    for (const std::string_view name : {kWhiteShader, kSolidColorShader, kBlackAndWhiteShader, kSepiaShader})
        EXPECT_TRUE(shaders.GetProgram(name)) << name;
    EXPECT_EQ(shaders.GetProgram(kDefaultShader), Program::standard());
    EXPECT_FALSE(shaders.GetProgram("Unknown"));

    const auto white = shaders.GetProgram(kWhiteShader);
    // A repeated Init keeps the programs already loaded, so pointers held elsewhere stay current.
    // A clone, in contrast, is a separate object.
    shaders.Init();
    EXPECT_EQ(shaders.GetProgram(kWhiteShader), white);
    EXPECT_THAT(shaders.CloneProgram(kWhiteShader), AllOf(NotNull(), Ne(white)));
}

TEST_F(Shaders, ATintEndsOnItsTarget)
{
    const auto program = shaders.GetProgram(kSolidColorShader);
    shaders.SetSolidColor({128, 0, 255});
    shaders.SolidColorTintTo(1, {0, 200, 255});
    // Halfway through the one-second tint, red has gone from 128 to 64.
    shaders.UpdateAllShaders(0.5f);
    EXPECT_EQ(program->uniform("u_r"), 64 / 255.f);
    // This runs well past the end of the tint, and the values must stop at the target instead of
    // overshooting.
    shaders.UpdateAllShaders(3);
    EXPECT_EQ(program->uniform("u_r"), 0.f);
    EXPECT_EQ(program->uniform("u_g"), 200 / 255.f);
    EXPECT_EQ(program->uniform("u_b"), 1.f);
}

TEST_F(Shaders, SpritesBatchByProgramAndKeepItWhenTheRendererIsRecreated)
{
    test::putPicture("dot.png");
    EXPECT_EQ(NormalSprite::create("missing.png"), nullptr);
    NormalSprite* flashing = NormalSprite::create("dot.png");
    flashing->setShader(kWhiteShader);

    auto* scene = make<Scene>();
    // All three sprites show the same picture. The first two also share the standard program and
    // merge into one batch, while the white one needs a second, hence the two batches expected
    // below.
    for (Sprite* sprite : std::vector<Sprite*>{Sprite::create("dot.png"), NormalSprite::create("dot.png"), flashing}) {
        sprite->setPosition(kDesignSize.center());
        scene->addChild(sprite);
    }
    Director& director = Director::instance();
    director.runScene(scene);
    director.tick(0);

    // This replaces the programs as a recreated renderer would. The event makes the sprite look up
    // its program again, and the check compares with the newly loaded one, so a sprite that kept
    // its old pointer would fail.
    shaders.CleanUp();
    shaders.Init();
    director.input().dispatchEvent(kRendererRecreatedEvent);
    Renderer renderer;
    director.draw(renderer);
    ASSERT_EQ(renderer.batches().size(), 2u);
    EXPECT_EQ(renderer.batches()[1].material.program, shaders.GetProgram(kWhiteShader).get());
}
