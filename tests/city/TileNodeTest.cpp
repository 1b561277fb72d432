// What the placed tiles show, and how their construction ends.
#include "TerrainFixture.h"

#include "city/FeatureBlocker.h"
#include "city/GQTileNode.h"
#include "core/ShaderSprite.h"
#include "progress/CalendarSystem.h"

#include <gmock/gmock.h>

using TileNodes = test::TerrainTest;
using testing::HasSubstr;

TEST_F(TileNodes, WhatStandsLowerOrBesideALargeBuildingIsDrawnLater)
{
    build("Bench", {{1, -1}});
    EXPECT_EQ(nodeAt({2, 3}).position(), engine::Vec2(61.5, 153.75));
    EXPECT_EQ(nodeAt({2, 3}).localZ(), -184);
    EXPECT_GT(nodeAt({-1, 3}).localZ(), nodeAt({-1, 4}).localZ());
    // (1, -1) and (0, 0) have the same x + y, so that sum cannot order them. The Bench still has
    // to come after SpacePort, whose anchor is (0, 0) and which reaches over to (1, 0).
    EXPECT_GT(nodeAt({1, -1}).localZ(), nodeAt({0, 0}).localZ());
    // Both cells belong to SpacePort, so the order also holds between the cells of one building.
    EXPECT_GT(nodeAt({0, 0}).localZ(), nodeAt({1, 0}).localZ());
}

TEST_F(TileNodes, RoadsAndWaterJoinTheirNeighborsAndTreesFollowTheSeason)
{
    // The road starts as (0..2, 2), so this end piece has one neighbour, at (1, 2).
    EXPECT_EQ(pictureAt({0, 2}), "buildings/paths/PlainR1C.png");
    // The two new pieces change old ones: (0, 2) now has neighbours on both sides and becomes a
    // straight piece, while (2, 2) joins (1, 2) and (2, 1) and becomes a bend.
    build("PlainR", {{-1, 2}, {2, 1}});
    EXPECT_EQ(pictureAt({0, 2}), "buildings/paths/PlainR1.png");
    EXPECT_EQ(pictureAt({2, 2}), "buildings/paths/PlainR3B.png");
    EXPECT_EQ(nodeAt({2, 1}).getBuildingSprite()->scaleX(), -1);

    build("WaterTerrain", {{-2, -1}, {-2, 0}});
    EXPECT_EQ(pictureAt({-2, -1}), "buildings/terrain/water/water_111000000.png");
    // The season is read from the game's calendar, so the expected tree follows the date the
    // fixture starts with.
    EXPECT_EQ(pictureAt({2, 3}), "buildings/trees/Tree3" +
                                     cCalendarSystem::getSeasonStr(game().getCalendar()->getCurrentSeason()) + ".png");

    build("Nursery", {{-2, 1}});
    // The same road piece was plain PlainR1 before the Nursery stood, so finishing that building
    // must redraw roads already placed.
    EXPECT_EQ(pictureAt({0, 2}), "buildings/paths/PlainR1_summer.png");
    // A node made from the static data has no place in the town, so it shows the bare picture,
    // without joins and without the seasonal ending.
    const auto* preview = cGQTileNode::create(&manager(), manager().getTileStaticData("PlainR"), 0, false);
    EXPECT_EQ(preview->getBuildingSprite()->frame()->name, "buildings/paths/PlainR.png");
}

TEST_F(TileNodes, ABuildingArrivesCountsDownAndIsAnnouncedOnce)
{
    place("School", {{-2, 0}});
    EXPECT_TRUE(nodeAt({-2, 0}).isArriving());
    // An edit that ends in the middle of the arrival must not leave the tile arriving.
    driver.wait(0.7);
    // Entering and leaving Move about a second after the yes interrupts the arrival; the tile must
    // still finish it.
    terrain().enterModes(EditMode::Move);
    terrain().exitModes(false);
    driver.wait(2);
    EXPECT_FALSE(nodeAt({-2, 0}).isArriving());
    // The School also covers (-1, 0). The construction picture hangs on that cell and the finished
    // one on the anchor (-2, 0), so both are looked up below.
    EXPECT_THAT(pictureAt({-1, 0}), HasSubstr("ConstructionYard"));
    EXPECT_EQ(recordAt({-2, 0}).getBuildTime(), game().getBuildingTime("School"));

    // About 3 seconds have passed since the yes. Jumping to 6 before the full time leaves roughly
    // 3, so the School is still under construction here and the 5 second wait crosses the end.
    ASSERT_TRUE(play(fmt::format("jump {}\nwait 0.1", game().getBuildingTime("School") - 6)));
    EXPECT_TRUE(tileAt({-2, 0})->isUnderConstruction());
    driver.wait(5);
    EXPECT_EQ(pictureAt({-2, 0}), "buildings/workplace/School.png");
    EXPECT_FALSE(nodeAt({-1, 0}).getBuildingSprite());
    EXPECT_EQ(barText(), "Just finished: " + localized("School_DisplayName"));
    driver.wait(4);
    // The bar has had time to leave; a second announcement would have filled it again.
    EXPECT_EQ(barText(), "");
}

TEST_F(TileNodes, WhatTakesNoTimeToBuildEndsUpStandingOnTheGround)
{
    place("Bench", {{-1, 2}});
    driver.wait(3);
    const engine::Node* bench = nodeAt({-1, 2}).getBuildingSprite();
    EXPECT_TRUE(bench->isShown());
    // Position, colour and shader are all back at rest, so nothing of the arrival is left on the
    // tile although no construction phase came in between.
    EXPECT_EQ(bench->parent()->position(), engine::Vec2());
    EXPECT_EQ(bench->parent()->color(), engine::kWhite);
    EXPECT_EQ(nodeAt({-1, 2}).getShaderName(), "");
}

/// The pictures under `node` that still draw with the white program of the arrival.
int whitened(const engine::Node& node)
{
    int count = 0;
    for (const engine::Node* child : node.children()) {
        const auto* sprite = dynamic_cast<const NormalSprite*>(child);
        // Goes through the whole tree below the node. A child that is no NormalSprite adds nothing
        // itself but is still searched, and the node passed in is not counted.
        count += (sprite && sprite->shaderName() == kWhiteShader ? 1 : 0) + whitened(*child);
    }
    return count;
}

TEST_F(TileNodes, AnArrivedTileDrawsItsPicturesWithTheStandardProgram)
{
    // Built at once, under construction, and a road whose neighbour redraws in the middle of its arrival.
    place("Bench", {{-1, 2}});
    place("School", {{-2, 0}});
    place("PlainR", {{2, 1}});
    driver.wait(0.5);
    // Proves that the count does rise during an arrival; without it the zeros at the end could
    // pass even if whitened found nothing.
    EXPECT_GT(whitened(nodeAt({2, 1})), 0) << "the arrival lights it up";
    // The new road lies next to (2, 1), so that piece has to be redrawn while it is still lit up.
    place("PlainR", {{3, 1}});
    driver.wait(3);
    for (const TileCell cell : {TileCell{-1, 2}, TileCell{-2, 0}, TileCell{2, 1}, TileCell{3, 1}})
        EXPECT_EQ(whitened(nodeAt(cell)), 0) << cell.x << "," << cell.y;
}

TEST_F(TileNodes, EveryBuildingBringsItsFeatureWhenItsCountdownEnds)
{
    // Arcade has to stay last: the loop expects the shop's glow to be off when the next kind is
    // placed, and it is expected on only after the final round.
    const std::tuple<const char*, TileCell, Feature> cases[] = {
        {"Docks", {-2, 0}, Feature::Docks}, {"Bank", {-1, 2}, Feature::Bank}, {"Arcade", {-2, 2}, Feature::Arcade}};
    for (const auto& [kind, cell, feature] : cases) {
        place(kind, {cell});
        EXPECT_FALSE(isUnlocked(feature) || user().hasShopNewGlow) << kind;
        // One jump long enough for all three kinds, so the building times need not be looked up.
        ASSERT_TRUE(play("wait 2\njump 90000\nwait 0.1"));
        EXPECT_TRUE(isUnlocked(feature)) << kind;
    }
    EXPECT_TRUE(user().hasShopNewGlow);
}

TEST_F(TileNodes, PaintIsKeptUntilNewColorsAreAsked)
{
    const cTileSaveData* house = tileAt({-2, 3});
    // Looks the overlay up again on every call, so no pointer is held across refreshTerrain or a
    // repaint.
    const auto shown = [&] { return nodeAt({-2, 3}).getBuildingSprite()->child("OVERLAY_1"); };
    EXPECT_FALSE(shown());
    game().paintResidence(house, house->getID(), false);
    const engine::Color first = shown()->color();
    terrain().refreshTerrain();
    game().paintResidence(house, house->getID(), false);
    // The refresh and the second painting with false keep the colour; only the call with true
    // below may pick another.
    EXPECT_EQ(shown()->color(), first);
    EXPECT_EQ(shown()->position().x, 65);
    // Painting again must replace the overlay and not stack another one beside it.
    EXPECT_EQ(shown()->parent()->children().size(), 2u);
    game().paintResidence(house, house->getID(), true);
    EXPECT_NE(shown()->color(), first);
}
