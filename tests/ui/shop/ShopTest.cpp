/*
 * Plays the shop, the settings and the save screens in a grown town, and checks balances, messages
 * and the stored files. A save is a pair of texts, user and city, kept as two files for each slot
 * and as one packed blob in the cloud. Most of the save tests store the town, change the stored
 * copy or the town, and then check whether saving again asks the player first. Tests that span a
 * restart do their first part inside earlierSession and continue on what it left behind.
 */
#include "core/Localized.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "platform/CloudBlob.h"
#include "playtest/Game.h"
#include "save/PacketItem.h"
#include "save/SaveFiles.h"
#include "save/ShopOfferSystem.h"
#include "support/GrownTown.h"
#include "support/TestEnvironment.h"
#include "ui/clones/PackOpeningPopup.h"
#include "ui/shop/GachaPopup.h"
#include "ui/shop/ShopFrontPopup.h"
#include "ui/shop/ShopPopup.h"
#include "ui/shop/ShopSpecialOfferPopup.h"

#include <gmock/gmock.h>

#include <functional>

#include <sys/stat.h>

using testing::HasSubstr;

namespace {

class Shop : public test::GrownTownTest {
protected:
    // Opens the packet, waits for it and closes its popup. It has to be played after a purchase or
    // a queued reward before the balances are compared.
    static constexpr auto kCollect = "include steps/open_packet.play\nwait 3\ntap exit_button/button\nwait 0.5";

    static cShopOfferSystem& offers() { return *game().getShopOfferSystem(); }
    static std::string label(const std::string& path) { return playtest::textOf(playtest::find(path)); }

    void openSettings()
    {
        openTile(kTownHall);
        ASSERT_TRUE(play("tap settings_button"));
    }

    /// Slot 1, and then the cloud save, hold what `further` makes of the town's pair: saving to each asks first, "no"
    /// keeps it, and "yes" replaces it by the town. Gives the pair that the cloud held before `further` changed it.
    std::optional<sCloudTexts> replaceOnlyOnThePlayersWord(const std::function<sCloudTexts(sCloudTexts)>& further)
    {
        const std::string cloudFile = test::home() + "cloud/SaveData";
        openTown();
        openSettings();
        EXPECT_TRUE(play("tap manage_save_btn\ntap slot1/btn\ntap slot0/btn\nwait 3"));
        const std::string slotUser = slotFileName(kUserSaveFile, 1);
        const std::string slotCity = slotFileName(kCitySaveFile, 1);
        const sCloudTexts slot = further({playtest::readSave(slotUser), playtest::readSave(slotCity)});
        playtest::writeSave(slotUser, slot.user);
        playtest::writeSave(slotCity, slot.city);
        // The pair is read again after writing, so the comparison after the "no" is between two
        // texts that were read the same way.
        const sCloudTexts slotBefore{playtest::readSave(slotUser), playtest::readSave(slotCity)};
        EXPECT_TRUE(play("tap slot1/btn"));
        EXPECT_EQ(barText(BarStyle::Red), localized("SaveManager_ReplaceFurtherSlot"));
        answer("no");
        EXPECT_EQ(playtest::readSave(slotUser), slotBefore.user);
        EXPECT_EQ(playtest::readSave(slotCity), slotBefore.city);
        EXPECT_TRUE(play("tap slot1/btn"));
        answer("yes");
        // The extracted data is compared and not the raw text, because the text of a slot may
        // differ from the town's own file by a newline at its end.
        EXPECT_EQ(cUtilities::ExtractFileData(slotUser), cUtilities::ExtractFileData(kUserSaveFile));
        EXPECT_EQ(cUtilities::ExtractFileData(slotCity), cUtilities::ExtractFileData(kCitySaveFile));

        // A missing file is unpacked as an empty text. Without a pair to change there is nothing
        // more to try, so the empty result goes to the caller, which asserts on it.
        const std::optional<sCloudTexts> uploaded = unpackCloudBlob(engine::files::read(cloudFile).value_or(""));
        if (!uploaded)
            return uploaded;
        const sCloudTexts cloud = further(*uploaded);
        const std::string furtherCloud = packCloudBlob(cloud.user, cloud.city);
        engine::files::write(cloudFile, furtherCloud);
        EXPECT_TRUE(play("tap slot0/btn\nwait 3"));
        // While the question is open the cloud file must still be the changed one, byte for byte.
        // The upload follows the "yes" and needs the wait.
        EXPECT_EQ(engine::files::read(cloudFile), furtherCloud);
        EXPECT_EQ(barText(BarStyle::Red), localized("SaveManager_ReplaceFurtherCloud"));
        answer("yes");
        EXPECT_TRUE(play("wait 3"));
        return uploaded;
    }
};

TEST_F(Shop, PacksAreFixedUntilLevelNineAndThenFollowThePriceOfLand)
{
    openTown();
    user().currentLevel = 8;
    EXPECT_EQ(cShopPopup::getConversionRateForIndex(1), (cShopPopup::sPack{25, 275'000}));
    user().currentLevel = 9;
    const int land = city().getLandUpgrade(9)->price;
    // The divisions are whole-number ones from left to right, so the order counts: for a price of
    // 1'050, 1'050 / 40 is 26, times 4 is 104, and 104 / 5 is 20, whereas 1'050 / 50 would be 21.
    EXPECT_EQ(cShopPopup::getConversionRateForIndex(0), (cShopPopup::sPack{5, land / 40 * 4 / 5}));
    EXPECT_EQ(cShopPopup::getConversionRateForIndex(3), (cShopPopup::sPack{200, land}));
    // Index 4 lies past the last pack and gives an empty one.
    EXPECT_EQ(cShopPopup::getConversionRateForIndex(4), cShopPopup::sPack{});
}

TEST_F(Shop, CoinsAreBoughtOnYesAndRefusedWithoutTheUtopium)
{
    openTown();
    ASSERT_TRUE(play("tap header_plus\nexpect !back_button\nexpect lock\ntap coin/btn\ntap buttons/7"));
    EXPECT_EQ(barText(BarStyle::Red), localized("Insufficient_Utopium_Notif"));
    ASSERT_TRUE(play("wait 4\ntap buttons/6"));
    answer("no");
    ASSERT_TRUE(play("tap buttons/6"));
    answer("yes");
    EXPECT_TRUE(isOpen<cPackOpeningPopup>());
    ASSERT_TRUE(play(kCollect));
    // The pack costs all the utopium of the town. Had the earlier "no" charged anything, the "yes"
    // could not have been paid.
    EXPECT_EQ(user().currentUtopium, 0);
    EXPECT_EQ(user().currentCoins, kCoins + 1'525'000);
    EXPECT_EQ(game().getCurrentPopup(), nullptr);
}

TEST_F(Shop, ASkinIsDrawnUnlockedAndPutOnItsBuilding)
{
    const std::string skin = "CandyBakery";
    const std::string kind = "Bakery";
    place("Arcade");
    const std::string building = place(kind);
    openTown();
    // With every other skin unlocked, only this one is left to draw, which makes the outcome
    // certain.
    for (const auto& [other, otherKind] : offers().getTileKindsBySkin())
        if (other != skin)
            offers().unlockSkin(other);

    ASSERT_TRUE(
        play("tap header_plus\ntap specialoffers/btn\nexpect page_number 1/4\ntap ui_base/right_button\nwait 1\n"
             "expect page_number 2/4\nkey back"));
    EXPECT_TRUE(isOpen<cShopFrontPopup>());
    ASSERT_TRUE(play("tap specialoffers/btn\ntap alternate_layout/l_button@1\nwait 1\ntap back/left_button\n"
                     "tap alternate_layout/r_button@1\nwait 1"));
    ASSERT_TRUE(isOpen<cGachaPopup>());
    ASSERT_TRUE(play("tap l_button"));
    answer("yes");
    ASSERT_TRUE(play(kCollect));
    EXPECT_TRUE(offers().isTileSkinAvailable(skin));
    EXPECT_EQ(user().currentUtopium, kUtopium - 50);

    // The number of popups that follow is left open. The loop ends when none is left, or by the
    // assertion when one cannot be collected.
    while (game().getCurrentPopup()) // The set is complete, which has a card of its own.
        ASSERT_TRUE(play(kCollect));
    openTile(building);
    ASSERT_TRUE(play("tap theme_button"));
    EXPECT_EQ(offers().getTileSkin(building), skin);
}

TEST_F(Shop, ARewardThatArrivesOverAnyScreenIsPaidOnceAndTakesItsQuestionAlong)
{
    place("Arcade");
    openTown();
    // The second, fourth and sixth scripts leave a question open, the others a plain screen. Those
    // that do not begin with the shop's button start from the settings.
    const char* screens[] = {
        "tap header_plus",
        "tap header_plus\ntap coin/btn\ntap buttons/4",
        "tap header_plus\ntap specialoffers/btn",
        "tap header_plus\ntap specialoffers/btn\ntap alternate_layout/r_button@1\ntap l_button",
        "tap manage_save_btn",
        "tap lang_btn\ntap btn2\ntap exit_button",
    };
    std::int64_t coins = kCoins;
    for (const std::string script : screens) {
        SCOPED_TRACE(script);
        if (!script.starts_with("tap header_plus"))
            openSettings();
        ASSERT_TRUE(play(script + "\nwait 0.6"));
        // Taken after the script and just before the reward, so the later check covers only the
        // time in which the packet is opened.
        coins = user().currentCoins;
        game().queuePacket({"", PacketType::Utopium, 1});
        ASSERT_TRUE(play(kCollect + std::string("\nexpect !yes")));
        EXPECT_GE(user().currentCoins, coins);
        EXPECT_EQ(game().getCurrentPopup(), nullptr);
    }
    // One utopium for each of the six screens and nothing else: no reward was paid twice, and no
    // open question was carried out as a purchase.
    EXPECT_EQ(user().currentUtopium, kUtopium + std::ssize(screens));
    EXPECT_EQ(currentLanguage(), Language::English);
}

TEST_F(Shop, SoundStaysOffAfterARestart)
{
    earlierSession([&] {
        openTown();
        openSettings();
        // The options are found by the state they show, so tapping "yes" switches them off. The
        // sound is left off, while the music is switched off and on again, to show that the two
        // are kept apart.
        ASSERT_TRUE(play("tap sfx_option/yes\ntap music_option/yes\ntap music_option/no"));
    });
    continueTown();
    openSettings();
    EXPECT_TRUE(play("expect sfx_option/no\nexpect music_option/yes"));
    EXPECT_EQ(timesPlayed("tap_03.mp3"), 1) << "only the start screen's silent one";
    EXPECT_FALSE(cUtilities::isBGMMuted());
}

TEST_F(Shop, TheLanguageOfARunningGameChangesOnlyOnYes)
{
    openTown();
    openSettings();
    const std::string english = label("lang_btn_lbl");
    ASSERT_TRUE(play("tap lang_btn\ntap btn1\ntap back_button"));
    answer("no");
    EXPECT_EQ(currentLanguage(), Language::English);
    // The choice of language outlives the "no": going back again asks again, without another tap
    // on the language.
    ASSERT_TRUE(play("key back"));
    answer("yes");
    EXPECT_EQ(currentLanguage(), Language::Chinese);
    EXPECT_NE(label("lang_btn_lbl"), english);
}

TEST_F(Shop, ATownSavedToASlotIsLoadedBackFromTheStartScreen)
{
    earlierSession([&] {
        openTown();
        openSettings();
        ASSERT_TRUE(
            play("tap manage_save_btn\nexpect slot2/lbl " + localized("SaveManager_NoFile") + "\ntap slot2/btn"));
        // Slot 2 was stored before this and slot 3 is stored after it, so the balance tells which
        // of the two was loaded.
        game().spendUtopium(60);
        ASSERT_TRUE(play("tap slot3/btn\nbackground"));
    });
    const std::string user3 = playtest::readSave(slotFileName(kUserSaveFile, 3));
    // Cutting off the last 20 characters damages slot 3. The load screen then offers no button for
    // it, nor for slot 1, which was never filled.
    playtest::writeSave(slotFileName(kUserSaveFile, 3), user3.substr(0, user3.size() - 20));

    ASSERT_TRUE(play("wait 0.6\ntap load_btn\nwait 3\nexpect !slot1/btn\nexpect !slot3/btn"));
    EXPECT_EQ(label("slot3/lbl"), localized("SaveManager_Corrupted"));
    ASSERT_TRUE(play("tap slot2/btn\nwait 0.5\ntap popup/yes\nwait 3"));
    // The full balance is that of slot 2; the town's own save had 60 less.
    EXPECT_EQ(user().currentUtopium, kUtopium);
}

TEST_F(Shop, ASlotTakesTheTownOnlyFromAPairStoredWhole)
{
    openTown();
    openSettings();
    ASSERT_TRUE(play("tap manage_save_btn\ntap slot1/btn"));
    // 1970 is the year that a time of zero would show.
    EXPECT_THAT(label("autosave_label"), testing::Not(HasSubstr("1970")));
    // A damaged file is written over by the town as it is, which is what the slot takes.
    playtest::writeSave(kCitySaveFile, "rubbish");
    ASSERT_TRUE(play("tap slot1/btn"));
    const std::string slotCity = slotFileName(kCitySaveFile, 1);
    EXPECT_TRUE(cUtilities::ValidateGameFileData(slotCity));
    EXPECT_EQ(playtest::readSave(slotCity), playtest::readSave(kCitySaveFile) + "\n");
    EXPECT_EQ(barText(BarStyle::Red), "");

    // Where the pair cannot be stored, the slot keeps what it held.
    const std::string slotUser = slotFileName(kUserSaveFile, 1);
    const std::string held = playtest::readSave(slotUser);
    // Makes the town differ from the slot, so that a slot left unchanged can be told from one that
    // was written again.
    user().addCoins(1);
    {
        // Without the right to write to the folder no new file can be created in it. The rights
        // are given back before the guard goes out of scope, as the rest of the test writes there
        // again.
        const test::WithoutFileRights player;
        ::chmod(test::home().c_str(), 0500);
        EXPECT_TRUE(play("tap slot1/btn"));
        ::chmod(test::home().c_str(), 0700);
    }
    EXPECT_EQ(playtest::readSave(slotUser), held);
    EXPECT_EQ(barText(BarStyle::Red), localized("SaveManager_SaveFailed"));
    EXPECT_THAT(test::warnings(), testing::Contains(HasSubstr("the game is not saved")));
    test::clearLog();

    // A city that cannot be read back tells nothing of how far the town is, so the slot is not said to be further on.
    const std::string city = cUtilities::GetWritablePath(kCitySaveFile);
    // The same message is expected once more, so the first one has to be gone before the next tap.
    ASSERT_TRUE(play("wait 4"));
    ASSERT_EQ(barText(BarStyle::Red), "");
    {
        // This time the folder can be written, but the town's own city file cannot be read. The
        // save must fail as such, without a question and without touching the slot.
        const test::WithoutFileRights player;
        ::chmod(city.c_str(), 0);
        EXPECT_TRUE(play("tap slot1/btn"));
        ::chmod(city.c_str(), 0600);
    }
    EXPECT_EQ(playtest::readSave(slotUser), held);
    EXPECT_EQ(barText(BarStyle::Red), localized("SaveManager_SaveFailed"));
    test::clearLog();
}

TEST_F(Shop, AFolderWithoutSavesGetsItsTownBackFromTheCloud)
{
    earlierSession([&] {
        // Nothing has been uploaded yet, so the cloud's entry says that there is no file.
        ASSERT_TRUE(play("wait 0.6\ntap load_btn\nwait 3\nexpect slot0/lbl " + localized("SaveManager_NoFile")));
    });
    earlierSession([&] {
        openTown();
        game().spendUtopium(7);
        openSettings();
        ASSERT_TRUE(play("tap manage_save_btn\ntap slot0/btn\nwait 3"));
    });
    // Empties the folder of the game. The cloud save in the subfolder cloud has to outlast this,
    // because the load below reads it.
    for (const std::string& file : engine::files::listFiles(test::home()))
        engine::files::remove(test::home() + file);

    ASSERT_TRUE(play("wait 0.6\ntap load_btn\nwait 3\ntap slot0/btn\nwait 4"));
    // The 7 that were spent before the upload show that this is the town from the cloud and not a
    // new one.
    EXPECT_EQ(user().currentUtopium, kUtopium - 7);
    EXPECT_TRUE(city().getBuildingSaveDataByName(kFirstHome));
}

TEST_F(Shop, ASlotOrTheCloudThatHoldsAFurtherTownIsReplacedOnlyOnThePlayersWord)
{
    const auto further = [](std::string user) {
        const std::string key = "LIFE_TIME_COINS ";
        const std::size_t at = user.find(key) + key.size();
        // The digit goes in front of the number, so 500 becomes 9500 and even 0 becomes 90. The
        // key must be in the text, as the position is used unchecked.
        return user.insert(at, "9");
    };
    const std::optional<sCloudTexts> uploaded = replaceOnlyOnThePlayersWord([&](sCloudTexts pair) {
        pair.user = further(pair.user);
        return pair;
    });
    ASSERT_TRUE(uploaded);
    const std::string cloudFile = test::home() + "cloud/SaveData";
    const std::optional<sCloudTexts> replaced = unpackCloudBlob(engine::files::read(cloudFile).value_or(""));
    ASSERT_TRUE(replaced);
    // The first check shows that the changed save is gone from the cloud, the second that what
    // replaced it is no further on than the town.
    EXPECT_TRUE(cUtilities::holdsFurtherTown(further(uploaded->user), replaced->user));
    EXPECT_FALSE(cUtilities::holdsFurtherTown(replaced->user, playtest::readSave(kUserSaveFile)));

    // A cloud save that no load would take holds no town to keep, however far on its numbers say it is.
    const std::string furtherUser = further(replaced->user);
    const std::string& cityText = replaced->city;
    // The first blob has a city text that is two characters short, the second a user text without
    // its end mark. Both user texts carry the raised number, so only the damage can keep the
    // question away.
    for (const std::string& damaged :
         {packCloudBlob(furtherUser, cityText.substr(0, cityText.size() - 2)),
          packCloudBlob(furtherUser.substr(0, furtherUser.rfind("GQKENDSAVE")), cityText)}) {
        engine::files::write(cloudFile, damaged);
        // No answer is given here: the tap alone must replace the damaged save with a pair that
        // passes both validations.
        ASSERT_TRUE(play("tap slot0/btn\nwait 3"));
        const std::optional<sCloudTexts> now = unpackCloudBlob(engine::files::read(cloudFile).value_or(""));
        ASSERT_TRUE(now);
        EXPECT_TRUE(cUtilities::ValidateUserDataStr(now->user) && cUtilities::ValidateCityDataStr(now->city));
        EXPECT_FALSE(cUtilities::holdsFurtherTown(now->user, playtest::readSave(kUserSaveFile)));
    }
}

TEST_F(Shop, ASlotOrTheCloudWhoseCityHoldsMoreKindsOfWorkplaceIsReplacedOnlyOnThePlayersWord)
{
    // A kind of workplace that the town lacks, beside the town's own user save.
    const auto further = [](std::string city) {
        // The line goes right before the ANIMALSTART mark. Without that mark, insert would throw
        // for a position past the end. The user text stays the same, so the city alone must bring
        // up the question.
        return city.insert(city.find("ANIMALSTART"), "Bakery_99|9|9|2|0|0|0|-1|-1|0|1|empty,empty|0,0|0|0|0\n");
    };
    const std::optional<sCloudTexts> uploaded = replaceOnlyOnThePlayersWord([&](sCloudTexts pair) {
        pair.city = further(pair.city);
        return pair;
    });
    ASSERT_TRUE(uploaded);
    const std::optional<sCloudTexts> replaced =
        unpackCloudBlob(engine::files::read(test::home() + "cloud/SaveData").value_or(""));
    ASSERT_TRUE(replaced);
    // The inserted kind of workplace must be missing from the cloud after the "yes", and the
    // cloud's city must not be ahead of the town's.
    EXPECT_TRUE(cUtilities::holdsFurtherCity(further(uploaded->city), replaced->city));
    EXPECT_FALSE(cUtilities::holdsFurtherCity(replaced->city, playtest::readSave(kCitySaveFile)));
}

} // namespace

TEST_F(Shop, AfterALostOrDamagedSaveTheSlotsAndTheCloudAreReplacedOnlyOnThePlayersWord)
{
    const std::string cloudFile = test::home() + "cloud/SaveData";
    const std::string slotUser = slotFileName(kUserSaveFile, 1);
    openTown();
    openSettings();
    // Slot and cloud are filled first, so that both hold something to keep once the hold is set.
    ASSERT_TRUE(play("tap manage_save_btn\ntap slot1/btn\ntap slot0/btn\nwait 3"));
    const std::string slotBefore = playtest::readSave(slotUser);
    const std::optional<std::string> cloudBefore = engine::files::read(cloudFile);
    ASSERT_TRUE(cloudBefore);

    // Further on by every count, and still the slot and the cloud save may hold the town from before the loss.
    settings::kKeepCopiesOfDamagedTown.set(true);
    // The coins put the town ahead of both copies. The question about a town further on would not
    // come up, so the one seen below belongs to the hold.
    user().addCoins(1'000);
    ASSERT_TRUE(play("tap slot1/btn"));
    EXPECT_EQ(barText(BarStyle::Red), localized("SaveManager_ReplaceKeptSlot"));
    answer("no");
    EXPECT_EQ(playtest::readSave(slotUser), slotBefore);
    EXPECT_TRUE(settings::kKeepCopiesOfDamagedTown.get());
    ASSERT_TRUE(play("tap slot0/btn\nwait 3"));
    EXPECT_EQ(engine::files::read(cloudFile), cloudBefore);
    EXPECT_EQ(barText(BarStyle::Red), localized("SaveManager_ReplaceKeptCloud"));
    answer("no");
    EXPECT_TRUE(settings::kKeepCopiesOfDamagedTown.get());

    // The yes for a slot is for that slot: the cloud save, which every autosave would replace, is still kept.
    ASSERT_TRUE(play("tap slot1/btn"));
    answer("yes");
    EXPECT_EQ(cUtilities::ExtractFileData(slotUser), cUtilities::ExtractFileData(kUserSaveFile));
    EXPECT_TRUE(settings::kKeepCopiesOfDamagedTown.get());
    ASSERT_TRUE(play("tap slot0/btn\nwait 3"));
    EXPECT_EQ(engine::files::read(cloudFile), cloudBefore);
    EXPECT_EQ(barText(BarStyle::Red), localized("SaveManager_ReplaceKeptCloud"));

    // The yes for the cloud save replaces it and ends the hold.
    answer("yes");
    ASSERT_TRUE(play("wait 3"));
    // The blob before the loss must be gone, and only now may the setting be off.
    EXPECT_NE(engine::files::read(cloudFile), cloudBefore);
    EXPECT_FALSE(settings::kKeepCopiesOfDamagedTown.get());

    // A cloud without a save holds nothing to keep: the upload goes through, and the hold stays for the slots.
    settings::kKeepCopiesOfDamagedTown.set(true);
    engine::files::remove(cloudFile);
    ASSERT_TRUE(play("tap slot0/btn\nwait 3"));
    EXPECT_EQ(barText(BarStyle::Red), "");
    EXPECT_TRUE(engine::files::exists(cloudFile));
    EXPECT_TRUE(settings::kKeepCopiesOfDamagedTown.get());
}

TEST_F(Shop, TheAutosaveThatKeepsTheCloudSaveTellsWhyOnceASession)
{
    openTown();
    openSettings();
    // The cloud file is read after the upload has had its time and the popup is closed, as the
    // state that the autosaves must leave alone.
    ASSERT_TRUE(play("tap manage_save_btn\ntap slot0/btn\nwait 3\ntap exit_button/button\nwait 1"));
    const std::optional<std::string> cloudBefore = engine::files::read(test::home() + "cloud/SaveData");
    // The hold outweighs the start screen's word: that was for the town as it stood before the damage.
    settings::kKeepCopiesOfDamagedTown.set(true);
    settings::kReplaceCloudAgreed.set(true);
    user().addCoins(1'000);
    // The log is counted below, so lines from the upload above must not be in it.
    test::clearLog();
    // Two autosaves, each kept.
    ASSERT_TRUE(play("wait 190"));
    EXPECT_EQ(label("popup_base/*/text"), localized("CloudKept_DamagedTown"));
    ASSERT_TRUE(play("tap popup_base/*/button\nwait 190"));
    EXPECT_THAT(test::logLines(), testing::Contains(HasSubstr("keeps a town")).Times(2));
    EXPECT_THAT(test::logLines(), testing::Contains(HasSubstr("told why the cloud save is kept")).Times(1));
    EXPECT_EQ(engine::files::read(test::home() + "cloud/SaveData"), cloudBefore);
    // The agreement is not used up by an autosave that was held back.
    EXPECT_TRUE(settings::kReplaceCloudAgreed.get());
}
