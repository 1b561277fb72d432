// Writes the city save. docs/saves.md describes the text.
#include "save/CityLayoutData.h"

#include "city/FeatureBlocker.h"
#include "city/GQBuildManager.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/FileIO.h"
#include "game/GameManager.h"
#include "save/SaveFiles.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace {

using Text = fmt::memory_buffer;

void writeLine(Text& text, std::string_view line)
{
    text.append(line);
    text.push_back('\n');
}

void writePeep(Text& text, const cPeopleData& peep)
{
    fmt::format_to(fmt::appender(text), "{}|{}|{:d}|{}|{}|{}|{}|{}\n", peep.id, peep.residenceId, peep.male, peep.level,
                   peep.job, peep.workplaceId, peep.special, peep.getName());
}

void writeBuilding(Text& text, const cBuildingSaveData& building)
{
    const fmt::appender out(text);
    fmt::format_to(out, FMT_COMPILE("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|"), building.getID(), building.getCoord().x,
                   building.getCoord().y, building.capacity, building.occupants, int{building.getFlip()},
                   static_cast<int>(building.getTimeCounterType()), building.getEndTime(), building.coinCycleStart,
                   int{building.storedFlag}, building.upgradeLevel);
    text.append(join(building.peepSlots, ","));
    if (building.workplaceData) {
        const std::vector<int> revealed(building.revealedJobs.begin(), building.revealedJobs.end());
        fmt::format_to(out, "|{}|{:d}|{:d}|{:d}", join(revealed, ","), building.upgradeBoost, building.businessBoost,
                       building.themeSeen);
    }
    text.push_back('\n');
}

void writeColors(Text& text, std::string_view tileId, const sResidenceBuildingColorData& colors)
{
    const auto& [first, second] = colors;
    fmt::format_to(fmt::appender(text), "{},{},{},{},{},{},{}\n", tileId, first.r, first.g, first.b, second.r, second.g,
                   second.b);
}

} // namespace

cCityLayoutData::Buildings cCityLayoutData::prepareBuildingsForSave()
{
    cGQBuildManager& grid = *mGameManager->getBuildManager();
    // An open edit holds previews that are unpaid and cells that are provisional; the terrain commits it on "yes".
    if (!grid.isInEditMode())
        commitGridEdits();

    Buildings saved;
    grid.getConstructionList().clear();
    const bool tutorialRuns = !cUserData::getInstance()->isTutorialOver();
    for (cBuildingSaveData* building : getBuildings()) {
        // The tutorial's house is saved only once it is finished. Past the tutorial a cottage may get its id.
        if (tutorialRuns && building->getID() == tutorial::kHouseId) {
            if (building->getEndTime() != kNoTime)
                continue;
            building->setTimeCounterType(TimeCounterType::None);
        }
        if (building->isUnderConstruction())
            grid.getConstructionList().push_back(building->getID());
        saved.push_back(building);
    }
    return saved;
}

void cCityLayoutData::writeData(cTRVFileIO* writer)
{
    // New buildings get their ids even where no file can take them: the tutorial knows its house by its id.
    const Buildings buildings = prepareBuildingsForSave();
    if (!writer->IsOpen())
        return;

    Text text;
    if (cUserData::getInstance()->isTutorialOver()) {
        writeLine(text, kVersionedPeepHeading);
        for (const auto& [id, peep] : mPeeps)
            writePeep(text, *peep);
        writeLine(text, kBuildingHeading);
        for (const cBuildingSaveData* building : buildings)
            writeBuilding(text, *building);
        writeLine(text, kAnimalHeading);
        for (const auto& [number, count] : mAnimalCounts)
            writeLine(text, fmt::format("{},{},{}", number, count, isAnimalRecipeUnlocked(number) ? 'Y' : 'N'));
        writeLine(text, kColorHeading);
        for (const auto& [tileId, colors] : mResidenceColors)
            writeColors(text, tileId, colors);
    } else {
        // An unfinished tutorial starts over, so its town is not kept.
        writeLine(text, kAnimalHeading);
        writeLine(text, kColorHeading);
    }
    writeLine(text, kEnterpriseHeading);
    writeLine(text, isUnlocked(Feature::EnterpriseUpgrade) ? "1" : "0");
    writeLine(text, kTileSkinHeading);
    writeLine(text, mGameManager->getShopOfferSystem()->getTileSkinSaveStr());
    // The tutorial's text is never whole, and would count as a town past it with one line more.
    if (cUserData::getInstance()->isTutorialOver())
        writeLine(text, kCityEnd);
    writer->WriteData(text.data(), text.size());
}

void cCityLayoutData::saveToFile(const std::string& name)
{
    overwriteSaveFile(name, [this](cTRVFileIO* writer) { writeData(writer); });
}

void cCityLayoutData::ExecuteSave()
{
    saveToFile(kCitySaveFile);
}

void cCityLayoutData::CarefulExecuteSave()
{
    saveWithBackup(kCitySaveFile, kCityBackupFile, [this] { ExecuteSave(); });
}

void cCityLayoutData::saveNowAfterTutorial()
{
    // Through the game's save, which stores the user save with it where the two would disagree otherwise.
    if (!mGameManager->isTutorialRunning())
        mGameManager->ForceSaveCityLayout();
}

void cCityLayoutData::copyFileContent(const std::string& from, const std::string& to)
{
    copySaveFile(from, to);
}
