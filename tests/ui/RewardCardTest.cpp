/*
 * Opens the game's packets one by one and checks the card that comes out, what it grants and what
 * it leads to. A packet is queued, slid open by a script and closed; the grant and the step that
 * follows, such as placing a building, happen on closing. Values are therefore read before and
 * after that moment, and the queue shows whether a packet is done with. The last test uses a
 * running town and creates its card directly.
 */
#include "CardFixture.h"

#include "city/GQBuildManager.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Settings.h"
#include "core/TextDatabase.h"
#include "save/ShopOfferSystem.h"
#include "support/RunningTown.h"
#include "town/MiniQuestSystem.h"
#include "ui/clones/AnimalSplicingPopup.h"
#include "ui/clones/CardPopup.h"

#include <fmt/format.h>

#include <limits>

namespace {

using RewardCardTest = test::CardFixture;

TEST_F(RewardCardTest, APacketOpensOnlyWhenTheSlideEndsBeyondTheTrack)
{
    game().queuePacket({"", PacketType::Coins, 5000});
    // Neither a tap at the far end, nor a drag that stops at 313, nor the back key opens the
    // packet. A drag that ends at 330 does, even though it starts elsewhere and runs at another
    // height.
    ASSERT_TRUE(play(R"(
        wait 0.5
        tap 330 368
        expect open_label
        drag 110 368 313 368
        expect !open_label
        expect packet_display
        key back
        key back
        expect packet_display
        drag 200 100 330 100
        expect !packet_display
        expect title_label You got 5,000 coins!
    )"));
    // The failed tries must not add to the sounds: each is played once in all.
    EXPECT_EQ(timesPlayed("buff_tadaa.mp3"), 1);
    EXPECT_EQ(timesPlayed("splice_02.mp3"), 1);
    EXPECT_EQ(timesPlayed("discovery_04.mp3"), 1);
}

TEST_F(RewardCardTest, ThePacketsArtFollowsItsSourceAndThenItsType)
{
    // The source follows a ~ in the key and outranks the type; of two sources, mission wins over
    // shop although it stands second. Without a source the type decides, and for a clone also its
    // level, with the plain picture when the clone is unknown.
    const std::pair<sPacketItem, std::string> cases[] = {
        {{"~shop~mission", PacketType::Coins}, "sprites/MissionPacket-hd"},
        {{"Garage~shop", PacketType::Building}, "sprites/ShopPacket-hd"},
        {{"Nobody", PacketType::NewClone}, "sprites/NewJobDiscovered-hd"},
        {{addClone("Clerk", 3), PacketType::NewClone}, "sprites/NewJobDiscovered_lvl3-hd"},
        {{"", PacketType::LandLevel}, "sprites/LevelUpPacket-hd"},
        {{"Candy", PacketType::ThemeSet}, "PlainPacket"},
    };
    for (const auto& [packet, art] : cases) {
        game().queuePacket(packet);
        EXPECT_EQ(pictureOf("packet_display"), "pack_opening_ui/" + art + ".png");
        // The picture belongs to the packet at the head of the queue, so that one has to go before
        // the next case.
        game().clearFirstPacketQueued();
    }
}

TEST_F(RewardCardTest, CurrenciesArePaidOnClosingAndAPurchaseIsVouchedForUntilItsLastCard)
{
    const auto utopium = user().currentUtopium;
    settings::kFromShop.set(true);
    open({"~shop", PacketType::Chroma, 7});
    // Queued while the first card is still open, so the purchase has a second packet to come. The
    // flag is checked after that one is closed.
    game().queuePacket({"~shop", PacketType::Utopium, 50});
    // The open card has paid nothing yet; the 7 arrive on closing.
    EXPECT_EQ(user().currentChroma, 100);
    closeCard();
    EXPECT_EQ(user().currentChroma, 107);

    ASSERT_TRUE(play("include steps/open_packet.play\nkey back"));
    EXPECT_EQ(user().currentUtopium, utopium + 50);
    EXPECT_FALSE(settings::kFromShop.get());
    EXPECT_TRUE(game().getPacketQueue().empty());
    EXPECT_FALSE(game().getCurrentPopup());
}

TEST_F(RewardCardTest, AChromaPacketBeyondTheCapFillsThePurse)
{
    // The second amount is the largest int. Added to the 100 in the purse it would overflow that
    // type, so the sum has to be capped before it is narrowed.
    for (const std::int64_t amount : {std::int64_t{5'000'000}, std::int64_t{std::numeric_limits<int>::max()}}) {
        // Set back each time, because the round before has left the purse full.
        user().currentChroma = 100;
        open({"gift", PacketType::Chroma, amount});
        closeCard();
        EXPECT_EQ(user().currentChroma, cUserData::kMaxChroma) << amount;
    }
}

TEST_F(RewardCardTest, NoSaveHoldsBothAGainOfUtopiumAndItsPacket)
{
    open({"gift", PacketType::Utopium, 7});
    const auto isEitherPaidOrWaiting = [] {
        const std::string saved = game().getLocalData("SaveData");
        // The two conditions must differ: with both true a reload would pay twice, with both false
        // the gain would be lost. The 32 is the balance after the 7 have been paid.
        return contains(saved, "CURRENT_UTOPIUM 32\n") != contains(saved, "gift,");
    };
    // Called directly instead of through the driver, so that no frame passes before the save is
    // read. The step afterwards covers the rest of the frame.
    game().getCurrentPopup()->hardwareBackBtnPressed();
    EXPECT_TRUE(isEitherPaidOrWaiting()) << "for a kill before the frame ends";
    driver.step();
    EXPECT_TRUE(isEitherPaidOrWaiting());
    EXPECT_EQ(user().currentUtopium, 32);
}

TEST_F(RewardCardTest, ANewCloneLeadsToBuildingItsWorkplaceOnlyWhenThereIsNone)
{
    // Mayor already has a workplace in town, so closing ends the matter and the queue is empty.
    open({addClone("Mayor"), PacketType::NewClone});
    closeCard();
    EXPECT_FALSE(game().getBuildManager()->isInEditMode());
    EXPECT_TRUE(game().getPacketQueue().empty());

    open({addClone("Clerk"), PacketType::NewClone});
    EXPECT_EQ(textOf("title_label"), "Clerk");
    EXPECT_EQ(textOf("notif_label"), "Mayor + Mayor");
    closeCard();
    EXPECT_TRUE(game().getBuildManager()->isInEditMode());
    // One packet stays queued while the workplace is being placed.
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
}

TEST_F(RewardCardTest, InTheTutorialTheEngineersCardComesUnwrappedAndEndsItsStep)
{
    user().currentTutorial = tutorial::kCollectEngineer;
    // Queued without open(), which would try to slide a wrapper that is not there in this tutorial
    // step.
    game().queuePacket({addClone("Engineer"), PacketType::NewClone});
    ASSERT_TRUE(play("expect title_label Engineer\nexpect !notif_label\nkey back"));
    EXPECT_EQ(user().currentTutorial, tutorial::kCollectEngineer + 1);
    EXPECT_EQ(game().getTutorialWorkplace(), "Utopium Mine");
    EXPECT_TRUE(game().getPacketQueue().empty());
}

TEST_F(RewardCardTest, AGiftedBuildingStaysQueuedUntilItIsPlaced)
{
    open({"Residence1~shop", PacketType::Building});
    closeCard();
    EXPECT_TRUE(game().getBuildManager()->isInEditMode());
    // Closing the card only starts the placing. The packet leaves the queue after the yes button,
    // so a building not yet placed is not lost.
    EXPECT_EQ(game().getPacketQueue().size(), 1u);
    ASSERT_TRUE(play("wait 1\ncell -1 2\nwait 1\ntap yn_btns/yes"));
    EXPECT_FALSE(game().isPacketBusy());
}

TEST_F(RewardCardTest, BrokenPacketsNeverHoldUpTheQueue)
{
    // A clone whose job is not in the catalogue still gets a card, with a text saying that the
    // packet is corrupted.
    open({addClone("No such job"), PacketType::NewClone});
    EXPECT_EQ(textOf("notif_label"), localized("packet_corrupted"));
    EXPECT_TRUE(game().getPacketQueue().empty());

    // One unusable key for each of these types, including a list in which only the second animal
    // is unknown. After the back key none may keep the queue busy.
    for (const sPacketItem& packet : std::vector<sPacketItem>{
             {"Nobody", PacketType::NewClone},
             {"No such kind", PacketType::Building},
             {"999", PacketType::Animal},
             {"1+999", PacketType::Animals},
             {"Clerk", PacketType::MissionClone},
             {"No such skin", PacketType::ShopPreview},
             {"No such set", PacketType::ThemeSet},
             {"No such skin", PacketType::GachaSkin},
         }) {
        open(packet);
        driver.pressBack();
        EXPECT_FALSE(game().isPacketBusy()) << packet.key;
    }
    // The fixture fails any test that leaves warnings behind, and broken packets may log some, so
    // the log is emptied last.
    test::clearLog();
}

TEST_F(RewardCardTest, AnimalCardsGrantWhatTheyShow)
{
    open({"1", PacketType::Animal, 3});
    EXPECT_EQ(textOf("count_label"), "x3");
    closeCard();
    // An amount of 0 counts as one: the card shows x1 and, with the 3 from before, the town owns
    // 4.
    open({"1", PacketType::Animal, 0});
    EXPECT_EQ(textOf("count_label"), "x1");
    closeCard();
    EXPECT_EQ(city().getAnimalCount("Tabby"), 4);

    // Animal 1 stands in the list twice and is granted twice, from 4 to 6, while the kinds owned
    // come to 8. The part after ~ is the source and not another animal.
    open({"1+2+3+4+5+6+7+8+1~mission", PacketType::Animals});
    closeCard();
    EXPECT_EQ(city().getAnimalCount("Tabby"), 6);
    EXPECT_EQ(city().getAnimalSaveDataMap().size(), 8u);
}

TEST_F(RewardCardTest, ASplicedAnimalTeachesItsRecipeAndLeadsBackToTheAltar)
{
    // Animal 37 comes from Tabby and Goldfish. Closing grants one, records the recipe and opens
    // the splicing popup again.
    open({"37", PacketType::SplicedAnimal, 1});
    ASSERT_TRUE(play("expect top_label Tabby\nexpect main_label Goldfish\nexpect !bigtop_label"));
    closeCard();
    EXPECT_EQ(city().getAnimalCount("Catfish"), 1);
    EXPECT_TRUE(city().isAnimalRecipeUnlocked(37));
    EXPECT_TRUE(dynamic_cast<cAnimalSplicingPopup*>(game().getCurrentPopup()));
}

TEST_F(RewardCardTest, BothHalvesOfARecipeAreOfOneSizeInAnotherLanguagesFont)
{
    // Chosen before the card is built, so that its labels are made with the other font. World
    // boxes include any scaling, so they compare the sizes as seen.
    cTextDatabase::getInstance()->SelectLanguage("chinese");
    open({"37", PacketType::SplicedAnimal, 1});
    EXPECT_NEAR(playtest::find("main_label").worldBox().size.height, playtest::find("top_label").worldBox().size.height,
                0.1f);
}

TEST_F(RewardCardTest, TheLandCardPromisesWhatTheExpansionGives)
{
    for (const int level : {1, 6, 11, 12}) {
        user().currentLevel = level;
        const auto utopium = user().currentUtopium;
        const int land = user().currentLandLimit;
        open({"", PacketType::LandLevel});
        EXPECT_EQ(playtest::findAll("residence_lbl_text").size(), level == 6 || level == 11 ? 1u : 0u);
        // Read while the card is open, since closing performs the expansion. The expected text is
        // then built from the real gains, so card and grant cannot drift apart unnoticed.
        const std::string promised = textOf("utopium_text") + textOf("land_text");
        closeCard();
        EXPECT_EQ(promised, fmt::format("+{}+{}", user().currentUtopium - utopium, user().currentLandLimit - land));
        EXPECT_EQ(user().currentLevel, level + 1);
    }
}

TEST_F(RewardCardTest, ASpecialGeneIsUnlockedAndClaimed)
{
    cSplicerSystem& splicer = *game().getSplicer();
    splicer.addUnclaimedJobID("Dreamer", 1);
    open({"Dreamer", PacketType::SpecialJob});
    closeCard();
    EXPECT_TRUE(splicer.isJobUnlocked("Dreamer"));
    EXPECT_FALSE(splicer.hasUnclaimedJobID("Dreamer"));
    // The new state must also have reached the user data, in the same text the splicer would write
    // for a save.
    EXPECT_EQ(user().currentUnlockedJobs, splicer.getUnlockedJobsSaveDataStr());
}

TEST_F(RewardCardTest, AMissionCloneBoardsThePodOfItsMission)
{
    // The mission is the third part of the key and decides the pod: CoffeeRun names the Rocket and
    // MonumentPart1 the Vessel. There is no exit button, so boarding is the way out offered here.
    for (const auto& [mission, pod] : {std::pair{"CoffeeRun", "Rocket"}, {"MonumentPart1", "Vessel"}}) {
        open({std::string("Clerk~F~") + mission, PacketType::MissionClone});
        EXPECT_EQ(textOf("big_button"), localized(std::string("Card_Mission_SendTo") + pod));
        ASSERT_TRUE(play("expect !exit_button/button\ntap big_button"));
        EXPECT_TRUE(game().getPacketQueue().empty());
    }
}

TEST_F(RewardCardTest, TheLastSkinCompletesItsSetAndARepeatCountsOnce)
{
    cShopOfferSystem& offers = *game().getShopOfferSystem();
    for (const char* skin : {"CandyBakery", "CandyBank", "CandyToothParlor", "CandyBarbershop"})
        offers.unlockSkin(skin);
    // This skin is among the four already unlocked, so the card must say 4 of 5 and not 5 of 5.
    open({"CandyBank~Bank~arcade", PacketType::GachaSkin});
    EXPECT_EQ(textOf("info_label"), localized("Gacha_SkinsCollected", 4, 5));
    closeCard();

    // A blank in the building's name is written as ^ in the key and must be turned back before the
    // text is looked up. This fifth skin completes the set.
    open({"CandyPoliceStation~Police^Station~arcade", PacketType::GachaSkin});
    EXPECT_TRUE(textOf("name_label").starts_with(localized("Police Station_DisplayName")));
    EXPECT_TRUE(textOf("info_label").ends_with(localized("Card_GachaSetComplete")));
    closeCard();
    EXPECT_TRUE(offers.getOffer("Candy")->complete);
}

TEST_F(RewardCardTest, CardsThatOnlyAnnounceLeaveTheQueueEmpty)
{
    const std::tuple<sPacketItem, const char*, std::string> cases[] = {
        {{"SeaTrials~mission", PacketType::MissionRecipes}, "recipe_label", "NEW JOBS TO SPLICE: 3"},
        {{"CandyBank:Candy", PacketType::ShopPreview}, "name_label", localized("ThemeSet_Candy")},
        {{"School~shop", PacketType::BuildingCard}, "title_label", localized("School_DisplayName")},
        {{"Candy", PacketType::ThemeSet}, "btm_label", localized("ThemeSet_Candy_reward")},
    };
    for (const auto& [packet, label, text] : cases) {
        open(packet);
        EXPECT_EQ(textOf(label), text);
        closeCard();
        // These cards have no step to follow, so closing them must free the queue at once.
        EXPECT_FALSE(game().isPacketBusy()) << packet.key;
    }
}

using LandCardTest = test::RunningTown;

TEST_F(LandCardTest, NewLandOpensTheSpiritQuestOnlyWhileItTrailsThePark)
{
    place("Park_1");
    start();
    cMiniQuestSystem& quests = *game.getMiniQuestSystem();
    // Stage 0 comes first because nothing in the loop resets the stamp: one set at stage 1 would
    // still be there and spoil the check for stage 0.
    for (const int parkStage : {0, 1}) {
        quests.getQuest(MiniQuestID::Park)->stageIndex = parkStage;
        // Created without a queued packet and closed through its own handler, which is where the
        // quest gets its stamp.
        cCardPopup::create("", PacketType::LandLevel, 0)->exitButtonPressed();
        EXPECT_EQ(quests.getQuest(MiniQuestID::Park)->weeklyStamp == cMiniQuest::kExpandStamp, parkStage == 1);
    }
}

} // namespace
