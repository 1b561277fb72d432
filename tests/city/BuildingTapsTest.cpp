// The taps that act at once, and the bubbles that invite them.
#include "TerrainFixture.h"

#include "city/FeatureBlocker.h"
#include "city/TutorialSteps.h"
#include "core/TimeModule.h"
#include "game/Bubbles.h"

using BuildingTaps = test::TerrainTest;

TEST_F(BuildingTaps, ATapOnOrBesideAnIdleWorkplaceStartsItsShift)
{
    driver.wait(1.1);
    ASSERT_TRUE(nodeAt({0, 3}).child(bubble::kWaiting));
    // The touch lies near the corner of cell (0, 5), not on the cell of the building that must
    // react to it.
    driver.tap(terrain().getWorldPosition({0, 5}) + engine::Vec2(-3, -2));
    // A shift runs from the moment of the tap; a negative start means that the workplace is idle,
    // as checked further down.
    EXPECT_NEAR(recordAt({0, 3}).coinCycleStart, gameTime(), 1);
    EXPECT_FALSE(nodeAt({0, 3}).child(bubble::kWaiting));
    EXPECT_EQ(timesPlayed("notification_01.mp3"), 4) << "once for each part";

    driver.wait(1);
    for (const cTileNode* part : tileAt({0, 3})->nodes)
        EXPECT_EQ(part->getShaderName(), "") << "the white flash is over";
    terrain().onTap({0, 0});
    EXPECT_LT(recordAt({0, 0}).coinCycleStart, 0) << "the arrival center opens instead";
}

TEST_F(BuildingTaps, ARipeTreePaysOnceAndNeverBeyondTheDaysUtopium)
{
    // One utopium short of the day's limit, so a drop of 3 must be cut down to 1 and later ones
    // withheld.
    const int limit = game().getTreeDailyUtopium();
    user().currentUtopiumEarnedFromTrees = limit - 1;
    cBuildingSaveData& tree = recordAt({-1, 4});
    for (int i = 0; i < 200; ++i) {
        // Each harvest clears the bubble, and a tree without one pays nothing, so it is set again
        // before every tap.
        tree.treeBubble = true;
        terrain().onTap({-1, 4});
    }
    // Six of 101 weights in the loot are utopium, so the chance that 200 draws hold none is
    // (95/101)^200, about five in a million.
    EXPECT_EQ(user().currentUtopium, kUtopium + 1);
    EXPECT_EQ(user().currentUtopiumEarnedFromTrees, limit);
    const std::int64_t coins = user().currentCoins;
    // At most one tap pays in utopium; the other 199 bring at least 100 coins each.
    EXPECT_GE(coins, kCoins + 199 * 100);

    terrain().onTap({-1, 4});
    EXPECT_EQ(user().currentCoins, coins);
    driver.wait(2);
    EXPECT_FALSE(nodeAt({-1, 4}).child(bubble::kGain));
}

TEST_F(BuildingTaps, AHarvestedTreeRestsBeforeItRipensAgain)
{
    // With no tree chosen, the next timer update has to choose one, and start 0 puts this tree
    // ahead of the others.
    game().setLootTree(nullptr);
    for (cBuildingSaveData* tree : city().getListOfTreeBuilts()) {
        tree->treeBubble = false;
        tree->coinCycleStart = 10'000; // The others keep out of the way.
    }
    cBuildingSaveData& tree = recordAt({-1, 4});
    tree.coinCycleStart = 0;
    game().updateTreeTimers();
    ASSERT_EQ(game().getLootTree(), &tree);
    tree.coinCycleStart = 5; // Picked with its offer still open.
    terrain().onTap({-1, 4});
    ASSERT_FALSE(tree.treeBubble);

    int rest = 0;
    // Counts timer updates until the tree is ripe. The cap of 200 ends the loop if that does not
    // happen, and the upper bound below then fails.
    for (; !tree.treeBubble && rest < 200; ++rest)
        game().updateTreeTimers();
    EXPECT_GT(rest, 30);
    EXPECT_LT(rest, 125);
}

TEST_F(BuildingTaps, TheTutorialPutsItsMineOnOneCellForFreeAndIgnoresOtherTaps)
{
    user().currentTutorial = tutorial::kPlaceMine;
    // Neither the tap on the workplace nor the one on a wrong free cell may start a shift or open
    // an edit.
    tap({{0, 3}, {-1, 2}});
    EXPECT_LT(recordAt({0, 3}).coinCycleStart, 0);
    EXPECT_EQ(terrain().getCurrMode(), EditMode::None);

    // The second tap would normally carry the preview along; here the mine must stay on its first
    // cell.
    tap({{-2, 1}, {-1, 2}});
    answer("yes");
    EXPECT_EQ(tileAt({-2, 1})->getID(), "Utopium Mine_10");
    EXPECT_EQ(user().currentTutorial, tutorial::kMineUnderConstruction);
    // The jump takes the clock past the construction, which moves the tutorial on to its next
    // step.
    ASSERT_TRUE(play("wait 2\njump 90000\nwait 0.1"));
    EXPECT_EQ(user().currentTutorial, tutorial::kFetchEngineer);
}

TEST_F(BuildingTaps, BubblesShowOnceReadTheRightWayAndGiveWayToATheme)
{
    cTileSaveData* fountain = tileAt({-1, 1});
    const cTileNode& node = nodeAt({-1, 1});
    fountain->setFlip(true);
    // Setting the flip changes the saved tile; this call carries it over to the nodes that the
    // bubble will hang on.
    manager().updateSaveDataTileNodes(fountain);
    const std::size_t bare = node.children().size();

    game().createTerrainNotif(&recordAt({-1, 1}), "heart_notif");
    game().createTerrainNotif(&recordAt({-1, 1}), "tree_notif");
    EXPECT_EQ(node.children().size(), bare + 1);
    // The fountain's node is mirrored, so the bubble has to be mirrored back for its world x scale
    // to be positive.
    EXPECT_GT(node.child(bubble::kWaiting)->toWorld().a, 0);

    game().setAlertNotif(fountain, true);
    EXPECT_TRUE(node.child(bubble::kAlert));
    // The theme bubble removes the alert and also keeps the next one from appearing.
    game().createThemeNotification(fountain);
    game().setAlertNotif(fountain, true);
    EXPECT_TRUE(node.child(bubble::kTheme) && !node.child(bubble::kAlert));

    game().createACNotif(ACNotifType::Full);
    EXPECT_TRUE(nodeAt({0, 0}).child("ac_full"));
    game().removeACNotif(ACNotifType::Full);
    EXPECT_FALSE(nodeAt({0, 0}).child("ac_full"));
}

TEST_F(BuildingTaps, AFullWorkplacesGainTurnsGreenWithTheBank)
{
    const auto gainColor = [&] {
        // Removes the label of the previous call first, so that find() cannot return the old text
        // with its old color.
        nodeAt({0, 3}).removeChildNamed(bubble::kGain);
        game().createTerrainResourceGain(&recordAt({0, 3}), GainKind::Coins, 12);
        return nodeAt({0, 3}).find("earnNotif/text")->color();
    };
    EXPECT_EQ(gainColor(), (engine::Color{255, 255, 0}));
    cFeatureBlocker::getInstance()->unlockFeature(Feature::Bank);
    EXPECT_EQ(gainColor(), (engine::Color{0, 255, 0}));
    // An empty staff outranks the bank: the label is white although the feature stays unlocked.
    recordAt({0, 3}).occupiedJobs.clear();
    EXPECT_EQ(gainColor(), engine::kWhite);
}

TEST_F(BuildingTaps, TheArrivalShowLeavesNothingBehind)
{
    const std::size_t bare = nodeAt({0, 0}).children().size();
    // Clears the log so that the warnings checked at the end can come from nothing but the show.
    test::clearLog();
    terrain().createACArrivalAnimation(true);
    // The show hangs 19 extra nodes on the building, and each must have removed itself after 5.5
    // seconds.
    EXPECT_EQ(nodeAt({0, 0}).children().size(), bare + 19);
    driver.wait(5.5);
    EXPECT_EQ(nodeAt({0, 0}).children().size(), bare);
    EXPECT_EQ(test::warnings(), std::vector<std::string>());
}
