/*
 * Checks the popup of buildings with a function of their own, from adopting an animal to opening
 * another popup. Most functions stand in a table with their button, price and visible effect, and
 * one parameterised test walks through refusing, paying and going back for each row. What a table
 * cannot hold follows in separate tests: limits per day, sales that last across a killed session,
 * narrator texts, shifts that end while away and the ways back. Balances are written to the save
 * before the town opens, and what happened is read from the user, the packet queue and the popup
 * on screen.
 */
#include "ui/building/SpecialWorkPopup.h"

#include "city/FeatureBlocker.h"
#include "core/Localized.h"
#include "core/TimeModule.h"
#include "engine/ui/Widget.h"
#include "progress/AchievementsManager.h"
#include "progress/MissionSystem.h"
#include "save/PacketItem.h"
#include "save/ShopOfferSystem.h"
#include "support/GrownTown.h"
#include "town/SplicerSystem.h"
#include "ui/building/HotelPopup.h"
#include "ui/building/HousesDecorPopup.h"
#include "ui/clones/AchievementsPopup.h"
#include "ui/clones/AnimalSplicingPopup.h"
#include "ui/clones/CreditsPopup.h"
#include "ui/clones/GalleryPopup.h"
#include "ui/clones/MissionListPopup.h"
#include "ui/shop/GachaPopup.h"
#include "ui/shop/ShopSpecialOfferPopup.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

constexpr char kFirstButton[] = "special_button/button";
constexpr char kSecondButton[] = "right_button/button";

// The conditions in the table below are plain function pointers without a fixture object. What
// they read must therefore be static, and the inherited helpers they use are made public here.
class SpecialBuilding : public test::GrownTownTest {
public:
    using GrownTownTest::game;
    using GrownTownTest::user;

    template <class Popup>
    static bool shows()
    {
        return isOpen<Popup>();
    }
    static bool earned(Achievement achievement) { return game().getAchievements()->isAchievementUnlocked(achievement); }
    // The queue must hold this one packet and nothing else. The size is tested first, so front()
    // is not called on an empty queue.
    static bool queued(PacketType type)
    {
        return game().getPacketQueue().size() == 1 && game().getPacketQueue().front().type == type;
    }

protected:
    static constexpr int kChroma = 100;

    // Places a building, opens the town with a known chroma balance and opens the building's
    // popup. Placing and saving come first, so that the town starts with both. Other balances have
    // to be saved before calling this.
    std::string visit(const std::string& kind)
    {
        const std::string id = place(kind);
        setSaved("CURRENT_CHROMA", std::to_string(kChroma));
        openTown();
        openTile(id);
        return id;
    }
    void hearNarratorOut()
    {
        // Some buildings greet the first visit with several narrator texts, so it taps ok until no
        // orange bar is left. A failed tap returns from the helper, which keeps the loop from
        // running forever.
        while (game().getDropNotif(BarStyle::Orange))
            ASSERT_TRUE(play("wait 0.6\ntap ok\nwait 0.6"));
    }
    void press(const std::string& button) { ASSERT_TRUE(play("tap " + button)); }
};
using Town = SpecialBuilding;

// ---- Every function, its price and its effect ----

struct sFunction {
    const char* name;
    const char* kind;
    const char* button;
    int utopium;
    int chroma;
    // Must be false before the press and true after it, so it has to look at something that this
    // press alone changes.
    bool (*hasHappened)();
    /// The popup that it opens has a way back.
    bool leadsBack = false;

    // Lets the test library print a row by its building instead of as raw bytes.
    friend void PrintTo(const sFunction& function, std::ostream* out) { *out << function.kind; }
};

// The packet's key joins the animals with plus signs, so nine animals have eight of them: "a+b+c"
// would be three animals with two signs.
bool nineAnimalsQueued()
{
    if (!Town::queued(PacketType::Animals))
        return false;
    const std::string& key = Town::game().getPacketQueue().front().key;
    return key.ends_with("~shop") && std::ranges::count(key, '+') == 8;
}

// Where a popup opens and an achievement or flag is also checked, both must hold, as reaching the
// popup alone does not prove that the visit was recorded.
const sFunction kFunctions[] = {
    {"Adopt", "Animal Shelter", kFirstButton, 0, 0,
     [] {
         // The day's animal has to be gone from the user as well as queued, or it could be adopted
         // again.
         return Town::queued(PacketType::Animal) && !Town::user().dailyAnimal &&
                Town::user().numberOfAnimalsAdopted == 1;
     }},
    {"Restart", "Financial Center", kFirstButton, 1, 0,
     [] { return Town::game().getFirstFoundWorkplace(kTownHallName)->coinCycleStart != kNoTime; }},
    {"Ticker", "News Agency", kFirstButton, 0, 0,
     [] { return Town::user().newsFeedDisabled && Town::earned(Achievement::ToggledNews); }},
    {"Heart", "Research Facility", kFirstButton, 10, 0,
     [] { return Town::user().researchLabLevel == 1 && Town::earned(Achievement::FirstResearch); }},
    {"Land", "Law Firm", kFirstButton, 40, 0,
     [] { return Town::queued(PacketType::LandLevel) && !Town::shows<cSpecialWorkPopup>(); }},
    {"Sky", "Observatory", kFirstButton, 0, 0, [] { return Town::earned(Achievement::ChangedBackground); }},
    {"Memo", "Enterprise", kFirstButton, 100, 0,
     [] { return isUnlocked(Feature::EnterpriseUpgrade) && playtest::findAll(kFirstButton).empty(); }},
    {"Watch", "Funeral Parlor", kFirstButton, 0, 0, [] { return Town::user().displaySpiritWatch != 0; }},
    {"AnimalsForUtopium", "Pet Store", kFirstButton, 8, 0, nineAnimalsQueued},
    {"AnimalsForChroma", "Pet Store", kSecondButton, 0, 40, nineAnimalsQueued},

    {"Achievements", "Police Station", kFirstButton, 0, 0,
     [] { return Town::shows<cAchievementsPopup>() && Town::earned(Achievement::OpenedAchievements); }},
    {"Credits", "Sheriff Office", kFirstButton, 0, 0,
     [] { return Town::shows<cCreditsPopup>() && Town::earned(Achievement::OpenedCredits); }},
    {"Gallery", "Court", kFirstButton, 0, 0, Town::shows<cGalleryPopup>},
    {"Guests", "Hotel", kFirstButton, 0, 0, Town::shows<cHotelPopup>, true},
    {"Splicing", "Altar", kFirstButton, 0, 0,
     [] { return Town::shows<cAnimalSplicingPopup>() && Town::user().hasAltarIntrod; }, true},
    {"Deals", "TV Station", kFirstButton, 0, 0, Town::shows<cHousesDecorPopup>, true},
    {"Sets", "Arcade", kFirstButton, 0, 0, Town::shows<cShopSpecialOfferPopup>},
    {"Gacha", "Arcade", kSecondButton, 0, 0, Town::shows<cGachaPopup>, true},
    {"Missions", "MissionControl", kFirstButton, 0, 0, Town::shows<cMissionListPopup>},
};

class SpecialFunction : public SpecialBuilding, public testing::WithParamInterface<sFunction> {};

// The balances are compared once at the end, which also covers the refusal: a charge on "no" would
// come on top of the one on "yes". For AnimalsForChroma that means 100 - 40 = 60 chroma and an
// untouched utopium balance.
TEST_P(SpecialFunction, CostsItsPriceAndTakesEffect)
{
    const sFunction& function = GetParam();
    visit(function.kind);
    // The narrator's bar has to be dismissed before the function's button is pressed.
    hearNarratorOut();
    // Guards the test itself: an effect that already holds would make the later check pass without
    // any press.
    ASSERT_FALSE(function.hasHappened());

    press(function.button);
    if (function.utopium + function.chroma > 0) {
        answer("no");
        EXPECT_FALSE(function.hasHappened());
        // The refusal must leave the button usable, so the same one is pressed again and this time
        // paid for.
        press(function.button);
        answer("yes");
    }
    EXPECT_TRUE(function.hasHappened());
    EXPECT_EQ(user().currentUtopium, kUtopium - function.utopium);
    EXPECT_EQ(user().currentChroma, kChroma - function.chroma);

    if (function.leadsBack) {
        // The building's popup must come back with its function, and without a back button, since
        // it is the first page again.
        ASSERT_TRUE(play("wait 0.5\nkey back\nwait 0.5\nexpect special_button\nexpect !back_button/button"));
        EXPECT_TRUE(isOpen<cSpecialWorkPopup>());
    }
}

// Names each case after its row, as in Town/SpecialFunction.CostsItsPriceAndTakesEffect/Adopt.
INSTANTIATE_TEST_SUITE_P(Town, SpecialFunction, testing::ValuesIn(kFunctions),
                         [](const auto& test) { return test.param.name; });

// ---- What a table cannot say ----

TEST_F(SpecialBuilding, EveryKindHasItsTextsAndPictures)
{
    // All the buildings are placed before the town opens once, and are then visited one after
    // another.
    std::vector<std::string> tiles;
    for (const char* kind :
         {"Bank",        "Building Firm",  "Construction Yard", "Docks",           "Greenhouse",   "Lake",
          "Nursery",     "Park",           "Post Office",       "School of Magic", "Fortune Tent", "IT Services",
          "Flower Shop", "Doomsday Clock", "Oil Rig",           "Beach House",     "TrainStation", "Ski Lodge",
          "Winter Fort", "ParkEstate"})
        tiles.push_back(place(kind));
    openTown();
    for (const std::string& tile : tiles) {
        SCOPED_TRACE(tile);
        openTile(tile);
        // The first page shows the portrait and no function button, and the second page has no
        // portrait. One back key returns to the first page and the next closes the popup, so each
        // visit starts with nothing open.
        ASSERT_TRUE(play("expect portrait\nexpect !special_button\ntap l_btn\nexpect !portrait\nkey back\nkey back"));
        ASSERT_EQ(game().getCurrentPopup(), nullptr);
    }
}

TEST_F(SpecialBuilding, TheMinePaysOnceADayEvenAcrossAKill)
{
    const std::string mine = place("Utopium Mine");
    earlierSession([&] {
        openTown();
        openTile(mine);
        press(kFirstButton);
        // The yield varies between 1 and 2, so it is measured and then compared with the number in
        // the notice.
        const auto mined = static_cast<int>(user().currentUtopium - kUtopium);
        EXPECT_THAT(mined, testing::AnyOf(1, 2));
        EXPECT_EQ(barText(), localized("Utopium Mine_DropText", mined));
    });
    continueTown();
    openTile(mine);
    // The exact yield belongs to the earlier session, so here it is enough that the balance grew
    // and that one operation was counted.
    EXPECT_GT(user().currentUtopium, kUtopium);
    EXPECT_EQ(user().numberOfMiningOperations, 1);
    EXPECT_TRUE(play("expect !special_button/button\nexpect normalSprText"));
    // 86400 seconds are one day, after which the button is back in place of the waiting text.
    EXPECT_TRUE(play("jump 86400\nwait 2\nexpect special_button/button\nexpect special_button/text Collect"));
}

TEST_F(SpecialBuilding, TheLabSellsSevenHeartsThatOutlastAKill)
{
    const std::string lab = place("Research Facility");
    // The price of all seven hearts together: the first costs 10, and the balance must end at
    // exactly 0.
    setSaved("CURRENT_UTOPIUM", "400");
    earlierSession([&] {
        openTown();
        openTile(lab);
        for (int heart = 0; heart < 7; ++heart) {
            press(kFirstButton);
            answer("yes");
        }
        EXPECT_TRUE(earned(Achievement::LastResearch));
    });
    continueTown();
    openTile(lab);
    EXPECT_EQ(user().currentUtopium, 0);
    EXPECT_EQ(user().researchLabLevel, 7);
    // The building's own level starts at 1 and rises with each heart, so it stays one ahead of the
    // lab level: 7 hearts make level 8.
    EXPECT_EQ(record(lab).upgradeLevel, 8);
    EXPECT_TRUE(play("expect !special_button/button\nexpect special_button/text All done"));
    EXPECT_TRUE(play("expect body/building_moredesc Hearts per prize: 3")) << "no heart is left to sell";
}

// Sets two events against each other: a shift that ran out while the game was away, and a heart
// that makes shifts longer. The shift has to be settled by its old length, so the purchase may
// neither revive it nor add to its pay.
TEST_F(SpecialBuilding, AHeartBoughtOnReturnRevivesNoShiftThatEndedWhileAway)
{
    const std::string lab = place("Research Facility");
    addClone("Scientist", place("Residence1"), lab);
    openTown();
    openTile(lab); // starts the lab's shift of 15 minutes, then opens its popup
    // What the player should own in the end: the present coins plus one full shift at the present
    // rate. It is worked out before the heart can change rate or length.
    const std::int64_t coins = user().currentCoins + record(lab).getCurrentCPS() * record(lab).getCurrentWorkingTime();
    // Brings up the question, which stays open while the game is away.
    press(kFirstButton);
    ASSERT_TRUE(play("wait 0.5"));

    // The heart, which lengthens the lab's shifts, is bought as the game comes back, well before its first tick.
    for (const Seconds tick = user().lastTickTime; user().lastTickTime == tick;)
        ASSERT_TRUE(play("wait 0.02"));
    // The jump of 1000 seconds passes the end of the shift, which lasts 15 minutes or 900 seconds.
    ASSERT_TRUE(play("background\njump 1000\nforeground"));
    // Makes sure that no tick has settled the shift since the return; otherwise the answer below
    // would come too late to test anything.
    ASSERT_LT(user().lastTickTime, gameTime() - 1) << "the tick came first";
    ASSERT_TRUE(play("tap yn_btns/yes"));
    // Now the ticks may run and settle the shift.
    ASSERT_TRUE(play("wait 3"));
    EXPECT_EQ(user().researchLabLevel, 1);
    EXPECT_EQ(record(lab).coinCycleStart, kNoTime) << "its shift ended while the game was away";
    EXPECT_EQ(user().currentCoins, coins);
}

TEST_F(SpecialBuilding, AShortBalanceBuysNothingAndLeavesTheWayOutOpen)
{
    // One less than the 40 that the Law Firm asks, the closest balance that must still be refused.
    setSaved("CURRENT_UTOPIUM", "39");
    visit("Law Firm");
    press(kFirstButton);
    // Nothing is answered here: after the refusal the exit button must work, with no packet queued
    // and no utopium taken.
    ASSERT_TRUE(play("wait 4\ntap exit_button/button"));
    EXPECT_TRUE(game().getPacketQueue().empty());
    EXPECT_EQ(user().currentUtopium, 39);
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
}

TEST_F(SpecialBuilding, ThePortNamesTheMissingCrewBeforeItOffersTheWonder)
{
    const std::string port = visit("Port Authority");
    EXPECT_EQ(barText(BarStyle::Orange), localized("Port Authority_WonderIntro1"));
    // The introduction has to be over before the page beneath it is looked at.
    hearNarratorOut();
    EXPECT_TRUE(play("expect !special_button"));
    EXPECT_THAT(playtest::textOf(playtest::find("building_moredesc")), testing::StartsWith("2 jobs are missing."));

    // Supplies the missing jobs. The popup is then closed and opened again, so that it is built
    // with the full crew.
    unlockJobs(6);
    press("exit_button/button");
    openTile(port);
    // The narrator's introduction belongs to the first visit and must not be repeated.
    EXPECT_EQ(barText(BarStyle::Orange), "");
    EXPECT_TRUE(play("expect special_button/button"));
}

TEST_F(SpecialBuilding, TheFortuneTellerShowsARecipeUntilAllAreFound)
{
    const std::string tent = visit("Fortune Tent");
    // The recipe is chosen while the popup is open, so it takes another opening to see it. It
    // reads from top to bottom: two jobs, then the job they make.
    game().setDivinationPeepID("Engineer");
    press("exit_button/button");
    openTile(tent);
    EXPECT_TRUE(play("expect divination Mayor\\n+\\nMechanic\\n=\\nEngineer\ntap exit_button/button"));

    // With no locked job left there is no recipe to foretell, and the tent shows its closing text
    // instead.
    for (const std::string& job : game().getSplicer()->getLockedJobs())
        game().getSplicer()->addUnlockedJobID(job);
    openTile(tent);
    EXPECT_TRUE(play("expect divination " + localized("Fortune Tent_Special2")));
}

TEST_F(SpecialBuilding, TheHotelsFirstPageNeverOffersAWayBack)
{
    const std::string hotel = place("Hotel");
    openTown();
    // Unlocked before the popup opens, because the script goes on to use the theme button.
    game().getShopOfferSystem()->unlockSkin("LunarHotel");
    openTile(hotel);
    // Neither changing the theme nor going to the next page and back may leave a back button on
    // the first page, as nothing lies before it.
    EXPECT_TRUE(play(R"(tap theme_button
        expect !back_button/button
        tap l_btn
        tap back_button/button
        expect !back_button/button)"));
}

TEST_F(SpecialBuilding, BackLeadsToTheBuildingThatWasLeft)
{
    // Pairs a building with the button that leads out of its popup.
    const std::pair<std::string, std::string> trips[] = {
        {place("Hotel"), kFirstButton},
        {place("TV Station"), kFirstButton},
        {place("Bank"), "box_0"}, // a vacancy
        {kTownHall, "box_0"},     // the mayor
    };
    openTown();
    for (const auto& [tile, door] : trips) {
        openTile(tile);
        // Read before leaving, so the popup that the back key brings up can be recognised as the
        // same building's.
        const std::string title = playtest::textOf(playtest::find("title_label"));
        // The building's own page button serves as the mark: it must be gone on the page behind
        // the door and there again after the back key.
        ASSERT_TRUE(play("tap " + door + "\nexpect !page_buttons/l_btn\nkey back")) << tile;
        EXPECT_TRUE(play("expect title_label " + title + "\nexpect page_buttons/l_btn\nkey back")) << tile;
    }
}

} // namespace
