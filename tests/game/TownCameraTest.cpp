// Where the camera looks when a saved town is shown again.
#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "city/TileNode.h"
#include "core/FileIO.h"
#include "engine/io/Files.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "save/SaveFiles.h"
#include "support/Overlaps.h"
#include "support/TownFixture.h"

namespace {

/// Where the grown town was left looking: off its middle, zoomed out.
constexpr engine::Vec2 kLookedAt{-500, -300};
constexpr float kZoomedTo = 0.5f;

using Damage = void (*)();

void loseCity()
{
    for (const char* name : {kCitySaveFile, kCityBackupFile})
        engine::files::remove(test::home() + name);
}

/// Both city files end 20 buildings into the list, so that the city loads as far as that.
void cutCityShort()
{
    cTRVFileIO reader;
    reader.OpenFileRead(kCitySaveFile);
    std::string text = reader.GetData();
    std::size_t end = text.find("\nBUILDINGSTART");
    for (int line = 0; line <= 20 && end != std::string::npos; ++line)
        end = text.find('\n', end + 1);
    ASSERT_NE(end, std::string::npos);
    text.resize(end + 1);
    for (const char* name : {kCitySaveFile, kCityBackupFile}) {
        cTRVFileIO writer;
        writer.OpenFileOverwrite(test::home() + name);
        writer.WriteData(text.data(), text.size());
    }
}

/// A grown town is left with the camera above, its saves damaged, and the town shown again.
class TownCameraTest : public test::SessionTest {
protected:
    void showAgainAfter(Damage damage, const char* showAgain = "include steps/continue.play")
    {
        earlierSession([&] {
            ASSERT_TRUE(play("include steps/grown_town.play"));
            game().getTerrain()->setPanPosition(kLookedAt);
            game().getTerrain()->setCameraScale(kZoomedTo);
            ASSERT_TRUE(play("wait 1.1\nbackground"));
            damage();
        });
        ASSERT_TRUE(play(showAgain));
    }
    static void expectCameraAsLeft()
    {
        EXPECT_GT(city().getBuildings().size(), 10u);
        EXPECT_EQ(game().getTerrain()->getPanPosition(), kLookedAt);
        EXPECT_EQ(game().getTerrain()->getCameraScale(), engine::Vec2(kZoomedTo, kZoomedTo));
    }
};

/// On the narrowest screen and a wide one.
class StarterTownCameraTest : public TownCameraTest, public testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override { engine::View::instance().setFrameSize(GetParam()); }
    void TearDown() override { engine::View::instance().setFrameSize(engine::kDefaultFrameSize); }
};

TEST_P(StarterTownCameraTest, AStarterTownInPlaceOfALostCityIsShownWhole)
{
    showAgainAfter(loseCity);
    ASSERT_EQ(city().getBuildings().size(), 10u);
    const engine::Rect view = engine::Director::instance().visibleRect();
    for (const auto& [id, tile] : game().getBuildManager()->getTileSaveDataMap())
        for (const cTileNode* node : tile->nodes)
            for (const engine::Sprite* picture : test::shown<engine::Sprite>(*node)) {
                const engine::Rect box = picture->worldBox();
                EXPECT_TRUE(view.contains(box.origin) && view.contains({box.right(), box.top()}))
                    << picture->path() << " of " << id << " is not wholly on screen";
            }
}

INSTANTIATE_TEST_SUITE_P(Screens, StarterTownCameraTest,
                         testing::Values(engine::kDefaultFrameSize, engine::Size{852, 1136}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

/// The city loaded whole, or as far as it goes.
class LoadedTownCameraTest : public TownCameraTest, public testing::WithParamInterface<Damage> {};

TEST_P(LoadedTownCameraTest, ATownWhoseCityLoadedIsShownAsItWasLeft)
{
    showAgainAfter(GetParam());
    expectCameraAsLeft();
}

INSTANTIATE_TEST_SUITE_P(Cities, LoadedTownCameraTest, testing::Values(Damage{[] {}}, Damage{cutCityShort}),
                         [](const auto& info) { return info.index == 0 ? "Whole" : "CutShort"; });

TEST_F(TownCameraTest, ATownLoadedFromTheCloudInPlaceOfALostCityIsShownAsItWasLeft)
{
    showAgainAfter(loseCity, "wait 0.6\ntap load_btn\nwait 2\ntap slot0/btn\nwait 1\ntap ?popup/yes\nwait 3");
    expectCameraAsLeft();
}

} // namespace
