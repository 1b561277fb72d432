// The camera, the fingers and the grid.
#include "TerrainFixture.h"

#include "core/Constants.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

class TerrainTouch : public test::TerrainTest {
protected:
    static InputDispatcher& input() { return Director::instance().input(); }
    static constexpr Vec2 kMiddle{213, 284};

    /// The drag of a single finger moves the camera only while exactly that finger is counted.
    bool pans()
    {
        // The exact comparison needs room for the camera to move, so this must not be called with
        // the view already held at that edge.
        const Vec2 before = terrain().getPanPosition();
        driver.drag(kMiddle, kMiddle + Vec2(10, 0));
        return terrain().getPanPosition() != before;
    }
};

} // namespace

TEST_F(TerrainTouch, ADragPansWithinBoundsAndIsNoTap)
{
    const int taps = timesPlayed(kTapSound);
    const Vec2 before = terrain().getWorldPosition({0, 0});
    driver.drag(kMiddle, kMiddle + Vec2(30, -20));
    // The ground has to follow the finger one to one: cell (0, 0) ends 30 further right and 20
    // lower, within a tenth of a unit.
    EXPECT_LT(terrain().getWorldPosition({0, 0}).distance(before + Vec2(30, -20)), 0.1f);
    EXPECT_EQ(timesPlayed(kTapSound), taps);

    // The grid spans (-5, -3) to (5, 7), and the view's centre stays 100 inside it.
    terrain().scrollBy({1e6, 1e6});
    EXPECT_EQ(terrain().getPanPosition(), Vec2(390, 176.75));
    // The target lies far outside the grid, so the expected value is the camera's limit on the
    // other side and not the place asked for.
    terrain().panToTile({-99, 99}, 0);
    driver.step(2);
    EXPECT_EQ(terrain().getPanPosition().x, -640);
}

TEST_F(TerrainTouch, APinchZoomsWithinLimitsAndItsLastFingerNeitherPansNorTaps)
{
    const auto fingers = [](float gap) {
        return std::vector<TouchPoint>{{0, kMiddle - Vec2(gap, 0)}, {1, kMiddle + Vec2(gap, 0)}};
    };
    input().touchesBegan(fingers(10));
    input().touchesMoved(fingers(11));
    // The fixture zoomed to 0.3 and this step adds 0.025. The fingers went from 20 to 22 apart, so
    // scaling by that ratio would have given 0.33 instead.
    EXPECT_FLOAT_EQ(terrain().getCameraScale().x, 0.325f);
    // The last gap sent is 149, which is why the finger lifted below is taken from fingers(149).
    for (int gap = 12; gap < 150; ++gap)
        input().touchesMoved(fingers(gap));
    EXPECT_EQ(terrain().getCameraScale().x, cTerrain::kMaxZoom);

    const int taps = timesPlayed(kTapSound);
    const Vec2 pan = terrain().getPanPosition();
    input().touchesEnded({{fingers(149)[1]}});
    // The remaining finger jumps 149 units back to the middle. Taken as a drag it would move the
    // camera, and its release there could pass for a tap.
    input().touchesMoved({{{0, kMiddle}}});
    input().touchesEnded({{{0, kMiddle}}});
    EXPECT_EQ(terrain().getPanPosition(), pan);
    EXPECT_EQ(timesPlayed(kTapSound), taps);
    // A new one-finger drag works again, which shows that neither finger of the pinch is still
    // counted.
    EXPECT_TRUE(pans());
}

TEST_F(TerrainTouch, NoFingerSticksWhenAGestureIsCutShort)
{
    const std::vector<TouchPoint> finger{{0, kMiddle}};
    input().touchesBegan(finger);
    // The finger goes down while touch is on and is lifted while it is off, so its end cannot be
    // relied on to take it out of the count.
    terrain().setTouchEnabled(false);
    input().touchesEnded(finger);
    terrain().setTouchEnabled(true);
    EXPECT_TRUE(pans());

    input().touchesBegan(finger);
    input().touchesCancelled(finger);
    EXPECT_TRUE(pans());
}

TEST_F(TerrainTouch, SquaresShowOnFreeCellsNearTheTownAndOnlyThoseTakeATile)
{
    EXPECT_TRUE(terrain().isSquareVisible({-2, -2}));
    EXPECT_FALSE(terrain().isSquareVisible({0, 0}));
    // (-3, -3) is inside the grid, as the next check shows, but three cells from the town's
    // nearest corner, so its square stays hidden.
    EXPECT_FALSE(terrain().isSquareVisible({-3, -3}));
    EXPECT_TRUE(terrain().isCoordInGrid({-3, -3}));

    beginBuilding("Bench");
    // SpacePort stands here and hid the square before; once a kind is being placed, the square
    // shows on the taken cell as well.
    EXPECT_TRUE(terrain().isSquareVisible({0, 0}));
    tap({{-3, -3}});
    EXPECT_FALSE(offersYes());
    tap({{-2, -2}});
    answer("yes");
    // The new Bench at (-2, -2) is two cells away on both axes, so the reach of the town has grown
    // with it.
    EXPECT_TRUE(terrain().isSquareVisible({-4, -4}));
}

TEST_F(TerrainTouch, TheFlashingTileComesAndGoesWithoutDisturbingTheGrid)
{
    terrain().createFlashingTile({-1, 2});
    driver.wait(1.5);
    EXPECT_GT(terrain().getFlashingTile()->opacity(), 200);
    terrain().removeFlashingTile();
    driver.step();
    EXPECT_TRUE(terrain().isSquareVisible({-1, 2}));

    terrain().createFlashingTile({-1, 2});
    place("Bench", {{-1, 2}});
    // Building on the flashing cell has to clear the flashing tile too, without a call to
    // removeFlashingTile.
    EXPECT_FALSE(terrain().getFlashingTile());
    EXPECT_EQ(kindAt({-1, 2}), "Bench");
}
