// The animals the town owns, their recipes, and the paint of its residences.
#include "save/CityLayoutData.h"

#include "core/Algorithms.h"
#include "core/FileLogger.h"
#include "core/Parse.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "town/SplicerSystem.h"

#include <fmt/format.h>

#include <utility>

namespace {

constexpr int kNeverOwned = -1;

/// Takes one from `count`, which is null for an animal never owned, and returns the line to log.
std::string takeOne(int* count, const std::string& name)
{
    if (!count)
        return "removeAnimal Failed, Invalid ID; Save city";
    if (*count < 1)
        return fmt::format("removeAnimal Failed, {}. Count: {}; Should never be able to reach this. Reseting to 0.",
                           name, std::exchange(*count, 0));
    return fmt::format("removeAnimal Success, {}. Count: {}; Save city", name, --*count);
}

} // namespace

void cCityLayoutData::addAnimal(const std::string& name)
{
    if (const cAnimalStaticData* animal = mGameManager->getSplicer()->getAnimalStaticDataByName(name)) {
        int& count = mAnimalCounts[animal->getNumber()];
        count = cUtilities::safeAdd(count, 1, "cCityLayoutData::addAnimal");
        cFileLogger::getInstance()->Log(fmt::format("Added Animal, {}. Count: {}; Save city", name, count));
    }
    // With the end of the frame, together with the reward that brought it leaving the queue.
    mGameManager->markCityDirty();
}

void cCityLayoutData::removeAnimal(const std::string& name)
{
    if (const cAnimalStaticData* animal = mGameManager->getSplicer()->getAnimalStaticDataByName(name))
        cFileLogger::getInstance()->Log(takeOne(findValue(mAnimalCounts, animal->getNumber()), name));
    mGameManager->markCityDirty(); // With what the animal was spent on.
}

int cCityLayoutData::getAnimalCount(const std::string& name) const
{
    const cAnimalStaticData* animal = mGameManager->getSplicer()->getAnimalStaticDataByName(name);
    return animal ? valueOr(mAnimalCounts, animal->getNumber(), kNeverOwned) : kNeverOwned;
}

std::vector<int> cCityLayoutData::getUnlockedAnimalsByID() const
{
    std::vector<int> numbers;
    for (const auto& [number, count] : mAnimalCounts)
        numbers.push_back(number);
    return numbers;
}

bool cCityLayoutData::areAnimalsOfTierUnlocked(int tier) const
{
    return std::ranges::all_of(mGameManager->getSplicer()->getAnimalsOfTier(tier),
                               [this](const std::string& id) { return isAnimalUnlocked(toInt(id)); });
}

void cCityLayoutData::unlockAnimalRecipe(int number)
{
    mAnimalRecipes.insert(number);
    mGameManager->markCityDirty();
}

void cCityLayoutData::addResidenceColor(const std::string& tileId, engine::Color first, engine::Color second)
{
    mResidenceColors[tileId] = {first, second};
}

sResidenceBuildingColorData cCityLayoutData::getResidenceColor(const std::string& tileId) const
{
    return valueOr(mResidenceColors, tileId);
}

void cCityLayoutData::eraseResidenceColor(const std::string& tileId)
{
    mResidenceColors.erase(tileId);
}
