/*
 * Feeds small layout and timeline texts to the loaders and checks the node tree, the log and the
 * node movements that come of them. Each text is stored with putResource before the call that
 * reads it by name. Clips advance through frames(), at 60 frames to the second, so positions can
 * be worked out beforehand. The last test loads no text: it builds a progress bar by hand and
 * reads its quads right after the director has drawn.
 */
#include "engine/layout/Layout.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/SceneFixture.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

using Layouts = test::SceneFixture;

TEST_F(Layouts, ExpandTemplatesLoopsAndIncludes)
{
    test::putResource("parts.csb", R"(
font body fonts/04b03.ttf nominal=7
let gap=10
template labelled width=40
  node -
    button button size=$width,20
    text text font=body size=14 at=$width/2,0
template pair
  node left
  node right
)");
    test::putResource("badge.csb", "node star\n");
    test::putResource("popup.csb", R"(
use parts
panel page size=200,100
  labelled ok width=50+$gap at=50%,100%-$gap hidden
    set text string="two words" color=#f00
    include badge badge z=3
  for i 0..3
    node slot${$i+1} at=mod($i;2)*$gap,-div($i;2)*$gap
pair -
drop left
)");

    // The width passed in, 50+10, replaces the template's 40, so the button is 60 wide and the
    // text sits at 60/2 = 30. Percentages refer to the parent's 200 by 100, which puts "ok" at
    // 100,100-10. The loop includes its upper bound: i=3 makes slot4 at mod(3;2)*10 = 10 and
    // -div(3;2)*10 = -10.
    Node* root = loadLayout("popup.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->find("page/ok")->position(), Vec2(100, 90));
    EXPECT_FALSE(root->find("page/ok")->isVisible());
    EXPECT_EQ(root->find<Button>("page/ok/button")->contentSize(), Size(60, 20));
    const Text* text = root->find<Text>("page/ok/text");
    EXPECT_EQ(text->position().x, 30);
    EXPECT_EQ(text->string(), "two words");
    EXPECT_EQ(text->color(), (Color{255, 0, 0}));
    EXPECT_FLOAT_EQ(text->fontSize(), 7);
    EXPECT_FLOAT_EQ(text->pointSize(), 14);
    EXPECT_TRUE(root->find("page/ok/badge/star"));
    EXPECT_EQ(root->find("page/slot4")->position(), Vec2(10, -10));
    EXPECT_TRUE(root->child("right") && !root->child("left"));
    EXPECT_THAT(test::warnings(), ElementsAre());
}

TEST_F(Layouts, AFaultGivesNullAndOneLineThatNamesItsPlace)
{
    // A row's index becomes its file name, and three rows rely on that: the first two expect bad0
    // and bad1 in the message, and the tenth includes itself as bad9. Add new rows at the end, or
    // renumber these.
    const std::pair<std::string, const char*> faults[] = {
        {"node a\n  blob b", "bad0.layout:2: unknown kind"},
        {"node a at=1,x", "bad1.layout:1: \"x\" is not a number"},
        {"node a picture=b.png", "has no \"picture\""},
        {"node a color=#12", "is not a colour"},
        {"text a string=\"open", "a quote is not closed"},
        {"node a at=$nothing,0", "$nothing has no value"},
        {"set ghost hidden", "there is no node \"ghost\""},
        {"use absent", "\"absent\" is missing"},
        {"template loop\n  loop a\nloop b", "nested too deeply"},
        {"include bad9 self", "nested too deeply"},
        {"clip c 1\n  key . x 1:0 0:1", "order of time"},
        {"node a z=" + std::string(5000, '(') + "1" + std::string(5000, ')'), "is not a number"},
        {"for i 0..999\n  for j 0..999\n    node a$i.$j", "too many lines"},
    };
    int number = 0;
    for (const auto& [source, reason] : faults) {
        const std::string file = "bad" + std::to_string(number++) + ".csb";
        test::putResource(file, source);
        test::clearLog();
        // Both loaders refuse the file, yet the two calls together may log only one line.
        EXPECT_FALSE(loadLayout(file));
        EXPECT_FALSE(loadTimeline(file));
        EXPECT_THAT(test::warnings(), ElementsAre(AllOf(HasSubstr(file), HasSubstr(reason))));
    }

    test::putResource("far.csb", "node a z=1e30 tag=-1e30");
    Node* far = loadLayout("far.csb");
    ASSERT_TRUE(far);
    EXPECT_GT(far->child("a")->localZ(), 1'000'000);
    EXPECT_LT(far->child("a")->tag(), -1'000'000);
}

TEST_F(Layouts, ATimelinePlaysClipsOnAnyNodeAndItsCallbackMayChainThem)
{
    test::putResource("moves.csb", R"(
clip rise 1
  key dot y 0:0 1:60
  key dot visible 0:no 0.25:yes
clip spin 0.5
  key . rotation 0:0 0.5:360
)");
    Node* host = add(scene);
    Node* dot = add(host);
    dot->setName("dot");
    Timeline* timeline = playTimeline(host, "moves.csb", "rise", Loop::No);
    int rounds = 0;
    // The callback replaces itself while it is running, then starts the next clip. "rise" ends at
    // frame 60 and "spin" takes 30 frames a round, so the 130 frames played below complete two
    // rounds, at about 90 and 120.
    timeline->setLastFrameCallback([&] {
        timeline->setLastFrameCallback([&] { ++rounds; });
        timeline->play("spin", Loop::Yes);
    });

    EXPECT_FALSE(dot->isVisible());
    frames(30);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_NEAR(dot->position().y, 30, 0.01);
    frames(100);
    EXPECT_EQ(dot->position().y, 60);
    EXPECT_EQ(rounds, 2);

    // Frame 0 belongs to "rise" although "spin" was playing, so the dot drops back to 0. Being
    // paused, the timeline completes no further round.
    timeline->gotoFrameAndPause(0);
    frames(60);
    EXPECT_EQ(dot->position().y, 0);
    EXPECT_EQ(rounds, 2);

    timeline->play("rise");
    timeline->stop();
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(Layouts, SlicesKeepTheirBordersOnATrimmedFrameAndABarCutsThem)
{
    // 30 by 30, of which the outer 2 points were trimmed away.
    const auto frame = std::make_shared<const SpriteFrame>(
        SpriteFrame{"panel", Texture::makeCoverage(4, 4), {{0, 0}, {1, 1}}, {30, 30}, {{2, 2}, {26, 26}}});
    auto* bar = make<ProgressBar>(frame);
    scene->addChild(bar);
    bar->setAnchor({});
    bar->setPosition({100, 100});
    bar->setFixedSize({200, 30});
    bar->setSlices({14, 0, 14, 0});
    bar->setPercent(50);

    // The bar spans x 100 to 300 and is cut at 200. The left border loses the 2 trimmed points: it
    // runs from 102 to 114 and covers 12 of the picture's 26 points. The middle would stretch from
    // 114 to 286 over 12/26 to 14/26, so half of it is left, ending at u = 13/26. The right border
    // lies wholly beyond the cut, hence two quads.
    Renderer renderer;
    Director::instance().draw(renderer);
    ASSERT_EQ(renderer.quads().size(), 2u);
    const Quad& border = renderer.quads()[0];
    const Quad& middle = renderer.quads()[1];
    EXPECT_EQ(border[0].position, Vec2(102, 102));
    EXPECT_EQ(border[3].position, Vec2(114, 128));
    EXPECT_NEAR(border[3].uv.x, 12.0 / 26, 1e-5);
    EXPECT_NEAR(middle[3].position.x, 200, 1e-3);
    EXPECT_NEAR(middle[3].uv.x, 0.5, 1e-5);
}
