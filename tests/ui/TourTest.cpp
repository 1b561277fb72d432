// Opens the screens of the game by taps; the fixture fails it on any warning. KELVARA_SHOTS names a folder for
// pictures, KELVARA_LOCALE the language to take them in and KELVARA_SIZE the screen in pixels (docs/playtest.md).
#include "city/BuildTerrain.h"
#include "core/Settings.h"
#include "engine/render/View.h"
#include "game/GenericPopup.h"
#include "progress/MissionSystem.h"
#include "save/PacketItem.h"
#include "support/GrownTown.h"
#include "support/Overlaps.h"
#include "town/ArrivalCenterSystem.h"
#include "town/GuestNPC.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"
#include "ui/clones/CardPopup.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

namespace {

// Where a row's taps begin. goToStart() turns the value into a tile to place and a first tap;
// StartScreen is the one value for which the town is not opened at all.
enum class From { StartScreen, Hud, FreeCell, Tile, BuildingSite, FirstHome, TownHall, ArrivalCenter, Guest };

/// What the town holds beyond the grown town's usual, for screens that show it.
enum class Given { Nothing, WaitingClone, SplicingClone, Animals, DeskAccount, QuietMissions };

// One row is one test. goToStart() reads from, tileKind and given, then the test plays taps and
// laterTaps. Fields are filled by position, so a row that names a Given but needs no tile must
// still pass an empty tileKind before it.
struct Screen {
    const char* name;
    // Compared with the end of the popup's runtime type name, which may carry a prefix: GCC and
    // Clang on Linux report cShopPopup as 10cShopPopup. An empty string skips the popup checks.
    const char* popupClass;
    From from;
    const char* taps = "";
    const char* tileKind = "";
    Given given = Given::Nothing;
    /// Taps after the first ones have been heard out.
    const char* laterTaps = "";
};

// GoogleTest finds this by argument-dependent lookup, so it belongs in the namespace of Screen.
// PrintToStringParamName() makes the test's suffix from the output, so names must be unique in the
// table and hold nothing but letters, digits and underscores.
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

constexpr char kSpecial[] = "tap special_button/button";

constexpr char kSplicer[] = "tap slot0/button\ntap job_0/button";
// Starts with the taps of kSplicer, then picks one job on each side, the category first and the
// job second: Administration and Mayor on the left, Technical and Mechanic on the right.
constexpr char kPickedPair[] = "tap slot0/button\ntap job_0/button\n"
                               "tap touchbox_left/*/Administration/ButtonSprite\n"
                               "tap touchbox_left/*/Mayor/ButtonSprite\n"
                               "tap touchbox_right/*/Technical/ButtonSprite\n"
                               "tap touchbox_right/*/Mechanic/ButtonSprite";
/// Draws the first everyday mission, builds its rocket and opens it.
constexpr char kMissionPod[] =
    "tap special_button/button\ntap mission_list/slot4\nwait 0.5\ntap yn_btns/yes\nwait 0.5\ntap mission_list/slot4\n"
    "tap m_btn\ntap continue_btn\nwait 0.5\ncell 6 2\nwait 0.5\ntap yn_btns/yes\nwait 1\ncell 6 2\nwait 1";
constexpr char kProfile[] = "tap bug_report_button\ntap name_field\ntype Ada\ntap email_field\ntype ada@example.com";

// Rows may share a popup class: CoinShop and UtopiumShop both expect cShopPopup and differ in
// their last tap, so the class check cannot tell them apart. A row can pin its page with an
// expect, as Message does with button_text.
constexpr Screen kScreens[] = {
    {"Start", "", From::StartScreen, "wait 0.6\nexpect start_btn"},
    {"Quit", "", From::Hud, "key back\nexpect processing_popup/yes"},
    {"Guest", "cGuestPopup", From::Guest},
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
    {"Windmill", "cWorkplacePopup", From::Tile, "expect picture/moving_parts", "Windmill"},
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
    {"MissionPreview", "cMissionPreviewPopup", From::Tile,
     "tap special_button/button\ntap mission_list/slot4\nwait 0.5\ntap yn_btns/yes\nwait 0.5\ntap mission_list/slot4",
     "MissionControl", Given::QuietMissions},
    {"MissionPod", "cMissionPreviewPopup", From::Tile, kMissionPod, "MissionControl", Given::QuietMissions, "wait 4"},
    {"MissionCrew", "cMissionClonePopup", From::Tile, kMissionPod, "MissionControl", Given::QuietMissions,
     "jump 3600\nwait 2\ntap slots_base/slot0"},
    {"MissionSplicer", "cMissionSplicerPopup", From::Tile, kMissionPod, "MissionControl", Given::QuietMissions,
     "jump 3600\nwait 2\ntap slots_base/slot0\ntap splice_me_btn"},
    {"Splicer", "cSplicerPopup", From::ArrivalCenter, kSplicer, "", Given::WaitingClone},
    {"SplicerPair", "cSplicerPopup", From::ArrivalCenter, kPickedPair, "", Given::WaitingClone},
    {"Splicing", "cSplicerProgressPopup", From::ArrivalCenter, "tap slot0/button", "", Given::SplicingClone},
    {"AltarPair", "cAnimalSplicingPopup", From::Tile,
     "tap special_button/button\ntap touchbox_left/*/Cat/ButtonSprite\ntap touchbox_left/*/Tabby\n"
     "tap touchbox_right/*/Cat/ButtonSprite\ntap touchbox_right/*/TuxedoCat",
     "Altar", Given::Animals},
    {"Profile", "cBugReportPopup", From::TownHall, kProfile},
    {"SupportDesk", "cBugReportPopup", From::TownHall, "tap bug_report_button", "", Given::DeskAccount},
    {"Report", "cBugReportPopup", From::TownHall, "tap bug_report_button\ntap make_report_btn", "", Given::DeskAccount},
    {"Inbox", "cBugReportPopup", From::TownHall, "tap bug_report_button\ntap compensation_btn", "", Given::DeskAccount},
    {"GiftCode", "cBugReportPopup", From::TownHall, "tap bug_report_button\ntap enter_code_btn", "",
     Given::DeskAccount},
};

/// Takes the pictures in the language and on the screen that the environment asks for.
class LookedAtTown : public test::GrownTownTest {
protected:
    // The base fixture is set up first, so nothing it does there can replace the language or frame
    // size chosen here. Where a variable is unset, that part stays as the base left it.
    void SetUp() override
    {
        test::GrownTownTest::SetUp();
        if (const char* locale = std::getenv("KELVARA_LOCALE"))
            setenv("LC_ALL", locale, 1);
        int width = 0;
        int height = 0;
        // sscanf() must fill both numbers: 1280x720 changes the frame, while 1280 alone yields a
        // count of 1 and changes nothing. An unset variable ends the condition before sscanf()
        // could read a null pointer.
        if (const char* size = std::getenv("KELVARA_SIZE"); size && std::sscanf(size, "%dx%d", &width, &height) == 2)
            engine::View::instance().setFrameSize({width, height});
    }
};

class Tour : public LookedAtTown, public testing::WithParamInterface<Screen> {
protected:
    // The order matters: buildings and the account id first, then openTown(), then what goes into
    // the running game, and last the tap that opens the starting popup. A failed assertion in a
    // helper returns from that helper alone, so the test wraps this call in
    // ASSERT_NO_FATAL_FAILURE.
    void goToStart(const Screen& screen)
    {
        // Leaves before openTown(), so tileKind and given have no effect on such a row.
        if (screen.from == From::StartScreen)
            return;
        std::string tile;
        if (*screen.tileKind)
            tile = screen.from == From::BuildingSite ? placeUnfinished(screen.tileKind) : place(screen.tileKind);
        if (screen.from == From::Guest)
            tile = place("PlainR");
        // Set before the town opens, unlike the other extras, so give() has nothing left to do for
        // this value.
        if (screen.given == Given::DeskAccount)
            settings::kDistinctId.set("0123456789abcdef0123456789abcdef");
        openTown();
        // Comes after openTown() because it changes the live splicer, city and mission system. The
        // wait then lets the game run with the additions before the first tap.
        give(screen.given);
        driver.wait(2);

        switch (screen.from) {
        case From::StartScreen:
        case From::Hud: return;
        case From::FreeCell: return tapCell({-1, 0});
        case From::Tile:
        case From::BuildingSite: return openTile(tile);
        case From::FirstHome: return openTile(kFirstHome);
        case From::TownHall: return openTile(kTownHall);
        case From::ArrivalCenter: return openTile(kArrivalCenter);
        case From::Guest: return greetGuest(tile);
        }
    }

    static void give(Given given)
    {
        switch (given) {
        case Given::Nothing:
        case Given::DeskAccount: return;
        case Given::WaitingClone: return admitClone();
        // The clone has to be admitted first: the splice is started at index 0, the slot that
        // admitClone() fills.
        case Given::SplicingClone:
            admitClone();
            game().getSplicer()->startSplicing(0, "Engineer");
            return;
        case Given::Animals:
            for (const char* animal : {"Tabby", "TuxedoCat", "Horse"})
                city().addAnimal(animal);
            return;
        case Given::QuietMissions:
            game().getUserData()->missionListsDrawn = true;
            game().getMissionSystem()->chromaIntroDone = true;
            game().getMissionSystem()->saveToFile();
            return;
        }
    }

    /// A clone without a job, standing in the arrival center's first slot.
    static void admitClone()
    {
        // A reference to the live slot, not a copy. Status and clone are set together, and the
        // splicer rows then reach this clone through slot0/button.
        sArrivalCenterSlot& slot = *game().getArrivalCenter()->getCloneSlot(0);
        slot.status = sArrivalCenterSlot::StatusEnum::Arrived;
        slot.clone = city().addNewPeep(
            cPeopleData::create("Clone", kFirstHome, true, 1, kNullId, kNullId, kNullId, kNullId), nullptr);
    }

    // Adds one unclaimed Yeti job, shows the road and gives the guest six seconds to appear. The
    // count is asserted before begin() is dereferenced, which an empty container would not allow.
    void greetGuest(const std::string& road)
    {
        constexpr double kBeamSeconds = 6;
        game().getSplicer()->addUnclaimedJobID("Yeti", 1);
        game().getTerrain()->panToTile(record(road).getCoord().toVec2(), 0);
        driver.wait(kBeamSeconds);
        const auto guests = game().getTerrainNPC()->getGuestNPCs();
        ASSERT_EQ(guests.size(), 1u);
        driver.tap(*guests.begin()->second->getDisplayNode()->child("button"));
    }

    // Taps ok until that fails, so a false from play() is the normal end here. After three lines
    // of talk, for example, the fourth play() finds no ok and the method returns. With nothing to
    // hear, a call still costs one second of waiting.
    void hearOutIntroduction()
    {
        // Bounds the loop, so an ok button that stays on screen cannot hold the test up forever.
        constexpr int kMostLines = 8;
        for (int line = 0; line < kMostLines; ++line)
            if (!play("wait 1\ntap ok"))
                return;
    }

    // The position is asked for after the pan and the half second, because the tap must land where
    // the cell has ended up on screen.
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
    // Talk can cover the screen before the row's taps as well as after them, hence the second call
    // below; laterTaps start once that has been heard out.
    hearOutIntroduction();
    // EXPECT rather than ASSERT, so a failed step still leads to a picture of where the tour got
    // stuck.
    EXPECT_TRUE(play(screen.taps));
    hearOutIntroduction();
    EXPECT_TRUE(play(screen.laterTaps));
    // Comes before the popup checks, so a failed check still leaves a picture and rows without a
    // popup class, such as Start and Quit, get theirs. The Gallery row ends up as Gallery.png in
    // the folder.
    if (const char* folder = std::getenv("KELVARA_SHOTS")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(play(fmt::format("shot {}/{}.png", folder, screen.name)));
    }

    if (!*screen.popupClass)
        return;
    const cGenericPopup* popup = game().getCurrentPopup();
    // Checked before typeid, which throws when it is given a dereferenced null pointer to a
    // polymorphic class.
    ASSERT_TRUE(popup);
    EXPECT_TRUE(std::string_view(typeid(*popup).name()).ends_with(screen.popupClass)) << typeid(*popup).name();
    test::expectFooterClearOf(*popup, screen.name);
}

INSTANTIATE_TEST_SUITE_P(Town, Tour, testing::ValuesIn(kScreens), testing::PrintToStringParamName());

// ---- The cards that packets open to ----

struct Card {
    const char* name;
    // Handed to the packet unchanged. Its form depends on the type: a plain name, a number, or
    // parts joined by ~, + or a colon.
    const char* key;
    PacketType type;
    std::int64_t amount = 0;
};

void PrintTo(const Card& card, std::ostream* out)
{
    *out << card.name;
}

// No packet type appears twice. The Animals key lists nine numbers, 1 to 8 and then 1 again, so
// that card also has to cope with a repeated entry.
constexpr Card kCards[] = {
    {"NewClone", "Clone_1", PacketType::NewClone},
    {"SpecialJob", "Dreamer", PacketType::SpecialJob},
    {"LandLevel", "", PacketType::LandLevel},
    {"Animal", "1", PacketType::Animal, 3},
    {"Coins", "~shop", PacketType::Coins, 5000},
    {"Utopium", "gift", PacketType::Utopium, 7},
    {"Chroma", "~shop", PacketType::Chroma, 7},
    {"Building", "Residence1~shop", PacketType::Building},
    {"MissionClone", "Clerk~F~CoffeeRun", PacketType::MissionClone},
    {"MissionRecipes", "SeaTrials~mission", PacketType::MissionRecipes},
    {"Animals", "1+2+3+4+5+6+7+8+1~mission", PacketType::Animals},
    {"ShopPreview", "CandyBank:Candy", PacketType::ShopPreview},
    {"BuildingCard", "School~shop", PacketType::BuildingCard},
    {"ThemeSet", "Candy", PacketType::ThemeSet},
    {"SplicedAnimal", "37", PacketType::SplicedAnimal, 1},
    {"GachaSkin", "CandyBank~Bank~arcade", PacketType::GachaSkin},
};

class CardTour : public LookedAtTown, public testing::WithParamInterface<Card> {};

TEST_P(CardTour, TheCardOpensWithoutAWarning)
{
    const Card& card = GetParam();
    openTown();
    // A special job is added as unclaimed under the packet's own key before the packet is queued;
    // the other types need no such preparation.
    if (card.type == PacketType::SpecialJob)
        game().getSplicer()->addUnclaimedJobID(card.key, 1);
    driver.wait(2);
    game().queuePacket({card.key, card.type, card.amount});
    ASSERT_TRUE(play("include steps/open_packet.play\nwait 1"));
    if (const char* folder = std::getenv("KELVARA_SHOTS")) {
        std::filesystem::create_directories(folder);
        // The Card prefix keeps the two suites apart in one folder: both have rows named Animals
        // and ThemeSet, which would otherwise overwrite each other's pictures.
        EXPECT_TRUE(play(fmt::format("shot {}/Card{}.png", folder, card.name)));
    }
    // The same popup class is expected for all packet types in the table, so this tells that a
    // card opened, not which one.
    EXPECT_TRUE(isOpen<cCardPopup>());
}

INSTANTIATE_TEST_SUITE_P(Town, CardTour, testing::ValuesIn(kCards), testing::PrintToStringParamName());

} // namespace
