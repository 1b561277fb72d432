// Feeds both save readers cut and garbled texts. The run is seeded and bounded; the sanitizers catch what no
// assertion can. Set KELVARA_FUZZ_ROUNDS for a longer one.
#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/Random.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "save/RichUserSave.h"
#include "save/SaveFiles.h"
#include "support/SmallWorld.h"

namespace {

int fuzzRounds()
{
    constexpr int kDefaultRounds = 600;
    const char* setting = std::getenv("KELVARA_FUZZ_ROUNDS");
    return toInt(setting ? setting : "", kDefaultRounds);
}

// Makes one random edit in place. `lines` needs at least one entry, and an edit may change
// nothing, as when a line is swapped with itself.
void garbleOnce(std::vector<std::string>& lines)
{
    static constexpr std::string_view kFragments[] = {
        "|",
        ",",
        "_",
        " ",
        "#",
        "\r",
        "-",
        "-1",
        "2147483647",
        "-9223372036854775808",
        "99999999999999999999",
        "empty",
        "null",
        "Hotel_3_9",
        "Vessel",
        "Clone_1",
        "ANIMALSTART",
        "GQKSAVE",
        "JOBS_UNLOCK:",
        "\xff\xfe",
    };
    std::string& line = randomPick(lines);
    // One past the last character is a position too, so an edit can append, and an empty line
    // still has a place to pick.
    const std::size_t at = randomIndex(line.size() + 1);
    switch (randomInt(0, 5)) {
    case 0: line.insert(at, randomPick(kFragments)); break;
    // Replaces the rest of a field: in "Hotel_3|4" with `at` 6 only the "3" goes. With no
    // separator ahead the count is huge, and replace stops at the end of the line.
    case 1: line.replace(at, line.find_first_of("|, ", at) - at, randomPick(kFragments)); break;
    case 2: line.erase(at, randomIndex(12)); break;
    // The byte may be a line feed, which makes two lines of one once the copy is joined.
    case 3: line.replace(at, 1, 1, static_cast<char>(randomInt(1, 255))); break;
    case 4: line = std::string(randomPick(lines)); break;
    default: std::swap(line, randomPick(lines)); break;
    }
}

/// Every cut of the text, then garbled copies.
std::vector<std::string> damagedCopies(std::string_view text)
{
    std::vector<std::string> copies;
    for (std::size_t length = 0; length < text.size(); ++length)
        copies.emplace_back(text.substr(0, length));
    for (int round = fuzzRounds(); round > 0; --round) {
        // Each copy starts from the undamaged lines, so damage does not pile up over the rounds.
        std::vector<std::string> lines = split(text, "\n");
        for (int edits = randomInt(1, 8); edits > 0; --edits)
            garbleOnce(lines);
        copies.push_back(join(lines, "\n"));
    }
    return copies;
}

// The slots and the counts kept beside them must agree: a capacity of 3 with one slot empty means
// 2 occupants. Buildings with neither workplace nor residence data are passed over.
void expectSoundSlots(cCityLayoutData& city)
{
    for (const cBuildingSaveData* building : city.getBuildings()) {
        if (!building->workplaceData && !building->residenceData)
            continue;
        EXPECT_EQ(std::ssize(building->peepSlots), building->capacity);
        EXPECT_GE(std::ssize(building->revealedJobs), building->capacity);
        EXPECT_EQ(building->capacity - std::ranges::count(building->peepSlots, kEmptySlot), building->occupants);
        EXPECT_EQ(std::ssize(building->hotelSlots) - std::ranges::count(building->hotelSlots, kEmptySlot),
                  building->hotelGuestCount);
    }
}

using SaveFuzz = test::SmallWorld;

} // namespace

TEST_F(SaveFuzz, ADamagedUserSaveLoadsAndSavesAgain)
{
    const std::string whole =
        StringHelper::ReplaceString(test::kRichUserSave, "text8", "Law|JOBS_UNLOCK:|Chef|UNCLAIMED:|Ghost,2");
    for (const std::string& text : damagedCopies(whole)) {
        SCOPED_TRACE(text);
        // A text that lacks just the last character does not count as cut: of 100 characters,
        // lengths 0 to 98 count and 99 does not.
        const bool cutBeforeItsEnd = whole.starts_with(text) && text.size() + 1 < whole.size();
        EXPECT_FALSE(cutBeforeItsEnd && cUtilities::ValidateUserDataStr(text));
        cUtilities::FetchNoOfJobsFromSave(text);
        cUtilities::FetchLatestTimeFromSave(text);

        // Loading keeps the fields that a text lacks, so without this reset a round would inherit
        // values from the one before.
        static_cast<sUserFields&>(user) = {};
        cUtilities::deleteWritableFile(kUserSaveFile);
        user.loadDataStr(text);
        cSplicerSystem().loadUnlockedJobsSaveData(user.currentUnlockedJobs);
        // During the tutorial a save holds only its header, and the damaged text may have set some
        // other step.
        user.currentTutorial = kTutorialOver;
        user.CarefulExecuteSave();
        ASSERT_TRUE(cUtilities::ValidateGameFileData(kUserSaveFile));
    }
}

TEST_F(SaveFuzz, ADamagedCityLoadsIntoASoundOneThatSavesAgain)
{
    loadRichCity();
    const std::string_view whole = test::kRichCity;
    for (const std::string& text : damagedCopies(whole)) {
        SCOPED_TRACE(text);
        const bool cutBeforeItsEnd = whole.starts_with(text) && text.size() + 1 < whole.size();
        EXPECT_FALSE(cutBeforeItsEnd && cUtilities::ValidateCityDataStr(text));
        game.getCityLayoutSystem(true)->loadDataStr(text);
        expectSoundSlots(city());
        for (const cBuildingSaveData* building : city().getBuildings()) {
            building->getCurrentCPS();
            building->getCurrentWorkingTime();
            city().isFirstBuildingOfType(building->getID());
            city().canResidenceSpawnHeart(building->getID());
        }
        city().getMissionPodsVacancies(false);
        city().getRandomPeepName();
        // Leaves nothing of the previous round's save, so the check below judges what this round
        // wrote.
        cUtilities::WriteToFile(kCitySaveFile, "");
        city().ExecuteSave();
        ASSERT_TRUE(cUtilities::ValidateGameFileData(kCitySaveFile));
    }
}
