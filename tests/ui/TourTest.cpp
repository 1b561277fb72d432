// Opens the screens of the town by taps; the fixture fails it on any warning. KELVARA_SHOTS names a folder for
// pictures.
#include "city/BuildTerrain.h"
#include "game/GenericPopup.h"
#include "support/GrownTown.h"

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

namespace {

enum class From { Hud, FreeCell, Tile, BuildingSite, FirstHome, TownHall, ArrivalCenter };

struct Screen {
    const char* name;
    const char* popupClass;
    From from;
    const char* taps = "";
    const char* tileKind = "";
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

constexpr char kSpecial[] = "tap special_button/button";

constexpr Screen kScreens[] = {
    {"Gallery", "cGalleryPopup", From::Hud, "tap gallery_button"},
    {"Animals", "cGalleryPopup", From::Hud, "tap gallery_button\ntap animal_button"},
    {"CalendarInfo", "cCalendarInfoPopup", From::Hud, "tap season_btn"},
    {"Calendar", "cCalendarPopup", From::Hud, "tap season_btn\nkey back"},
    {"ShopFront", "cShopFrontPopup", From::Hud, "tap header_plus"},
    {"CoinShop", "cShopPopup", From::Hud, "tap header_plus\ntap coin/btn"},
    {"UtopiumShop", "cShopPopup", From::Hud, "tap header_plus\ntap utopium/btn"},
    {"Packet", "cPackOpeningPopup", From::Hud,
     "tap header_plus\ntap coin/btn\ntap buttons/4\nwait 0.6\ntap yn_btns/yes"},
    {"BuildMenu", "cBuildMenuPopup", From::FreeCell},
    {"Buildings", "cBuildingNavPopup", From::FreeCell, "tap build_button"},
    {"Landscapes", "cLandscapeNavPopup", From::FreeCell, "tap landscape_button", "Lake"},
    {"Preview", "cBuildingPreviewPopup", From::FreeCell, "tap build_button\ntap btn0\ntap btn0"},
    {"Expand", "cExpandPopup", From::FreeCell, "tap expand_button"},
    {"Construction", "cConstructionPopup", From::BuildingSite, "", "Library"},
    {"ArrivalCenter", "cArrivalCenterPopup", From::ArrivalCenter},
    {"Residence", "cResidencePopup", From::FirstHome},
    {"Paint", "cPaintPopup", From::FirstHome, "tap m_btn"},
    {"Character", "cCharacterPopup", From::FirstHome, "tap box_0"},
    {"TownHall", "cTownHallPopup", From::TownHall},
    {"Hints", "cHintPopup", From::TownHall, "tap help_button"},
    {"Settings", "cSettingsPopup", From::TownHall, "tap settings_button"},
    {"Language", "cLanguagePopup", From::TownHall, "tap settings_button\ntap lang_btn"},
    {"Saves", "cSaveManagerPopup", From::TownHall, "tap settings_button\ntap manage_save_btn"},
    {"Support", "cBugReportPopup", From::TownHall, "tap bug_report_button"},
    {"Message", "cBugReportPopup", From::TownHall, "tap bug_report_button\ntap next_page_btn\nexpect button_text"},
    {"Road", "cBuiltPopup", From::Tile, "", "DirtR"},
    {"Workplace", "cWorkplacePopup", From::Tile, "", "Bakery"},
    {"Upgrade", "cWorkplacePopup", From::Tile, "tap l_btn", "Bakery"},
    {"Vacancy", "cVacantSlotPopup", From::Tile, "tap box_0", "Bakery"},
    {"Arcade", "cSpecialWorkPopup", From::Tile, "", "Arcade"},
    {"Offers", "cShopSpecialOfferPopup", From::Tile, kSpecial, "Arcade"},
    {"ThemeSet", "cShopSpecialOfferPopup", From::Tile,
     "tap special_button/button\ntap alternate_layout/l_button@1\nwait 1\nexpect back/left_button", "Arcade"},
    {"Decor", "cHousesDecorPopup", From::Tile, kSpecial, "TV Station"},
    {"Gacha", "cGachaPopup", From::Tile, "tap right_button/button", "Arcade"},
    {"Hotel", "cHotelPopup", From::Tile, kSpecial, "Hotel"},
    {"Altar", "cAnimalSplicingPopup", From::Tile, kSpecial, "Altar"},
    {"Achievements", "cAchievementsPopup", From::Tile, kSpecial, "Police Station"},
    {"Credits", "cCreditsPopup", From::Tile, kSpecial, "Sheriff Office"},
    {"Missions", "cMissionListPopup", From::Tile, kSpecial, "MissionControl"},
};

class Tour : public test::GrownTownTest, public testing::WithParamInterface<Screen> {
protected:
    void goToStart(const Screen& screen)
    {
        std::string tile;
        if (*screen.tileKind)
            tile = screen.from == From::BuildingSite ? placeUnfinished(screen.tileKind) : place(screen.tileKind);
        openTown();
        driver.wait(2);

        switch (screen.from) {
        case From::Hud: return;
        case From::FreeCell: return tapCell({-1, 0});
        case From::Tile:
        case From::BuildingSite: return openTile(tile);
        case From::FirstHome: return openTile(kFirstHome);
        case From::TownHall: return openTile(kTownHall);
        case From::ArrivalCenter: return openTile(kArrivalCenter);
        }
    }

    void hearOutIntroduction()
    {
        constexpr int kMostLines = 8;
        for (int line = 0; line < kMostLines; ++line)
            if (!play("wait 1\ntap ok"))
                return;
    }

    void tapCell(TileCell cell)
    {
        game().getTerrain()->panToTile(cell.toVec2(), 0);
        driver.wait(0.5);
        driver.tap(game().getTerrain()->getWorldPosition(cell));
    }
};

TEST_P(Tour, TheScreenOpensWithoutAWarning)
{
    const Screen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(goToStart(screen));
    hearOutIntroduction();
    EXPECT_TRUE(play(screen.taps));
    hearOutIntroduction();
    if (const char* folder = std::getenv("KELVARA_SHOTS")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(play(fmt::format("shot {}/{}.png", folder, screen.name)));
    }

    const cGenericPopup* popup = game().getCurrentPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(std::string_view(typeid(*popup).name()).ends_with(screen.popupClass)) << typeid(*popup).name();
}

INSTANTIATE_TEST_SUITE_P(Town, Tour, testing::ValuesIn(kScreens), testing::PrintToStringParamName());

} // namespace
