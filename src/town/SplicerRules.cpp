// What a pair of jobs, or of animals, makes.
#include "town/SplicerSystem.h"

#include "core/Random.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"

#include <algorithm>

namespace {

struct sGroupColor {
    std::string_view group;
    engine::Color color;
};

// Searched from the top by exact name, so a new group needs a row here or it is drawn in black.
constexpr sGroupColor kGroupColors[] = {
    {"Academic", {246, 58, 246}},   {"Administration", {187, 228, 30}},
    {"Business", {165, 165, 31}},   {"Creative", {253, 189, 13}},
    {"Creative 1", {253, 189, 13}}, {"Creative 2", {243, 33, 128}},
    {"Enchanted", {232, 25, 234}},  {"Evil", {61, 14, 179}},
    {"Explorers", {217, 235, 12}},  {"Hospitality", {9, 223, 165}},
    {"Law", {105, 105, 236}},       {"Maintenance", {70, 178, 65}},
    {"Media", {226, 76, 80}},       {"Medical", {154, 103, 232}},
    {"Music", {223, 113, 70}},      {"Performers", {55, 244, 179}},
    {"Production", {179, 163, 30}}, {"Research", {243, 178, 55}},
    {"Resident", {70, 178, 65}},    {"Services", {70, 178, 65}},
    {"Special", {232, 26, 32}},     {"Sports", {116, 56, 150}},
    {"Technical", {170, 24, 89}},   {"Transport", {57, 115, 42}},
};
constexpr std::string_view kEveryColorGroup = "Curious";

/// Two animals of one of these categories breed among themselves, as long as neither comes from a recipe.
constexpr const char* kBreedingCategories[] = {"Cat", "Dog"};

/// For jobs and animals alike, in either order.
bool hasParents(const auto& record, const std::string& first, const std::string& second)
{
    // Both orders are tried because a recipe has a first and a second parent while the player may
    // choose them either way round. With parents A and B, the pairs A, B and B, A both match, but
    // A, A does not.
    return (record.firstParent == first && record.secondParent == second) ||
           (record.firstParent == second && record.secondParent == first);
}

bool isRequirementMet(const cJobStaticData& job)
{
    // A job without a mission passes before the game manager is asked for anything.
    const std::optional<std::string> mission = job.getRequiredMission();
    return !mission || cGameManager::getInstance()->getMissionSystem()->isUniqueMissionDone(*mission);
}

bool isPlainBreed(const cAnimalStaticData& animal, const std::string& category)
{
    // Both parent fields must be empty. One filled field is enough to make the animal a recipe's
    // product and keep it out of random breeding.
    return animal.firstParent.empty() && animal.secondParent.empty() && animal.isInCategory(category);
}

} // namespace

const cJobStaticData* cSplicerSystem::validateSplicingCombination(const std::string& first,
                                                                  const std::string& second) const
{
    // The first recipe in id order decides. If its mission is not done the answer is null at once,
    // and later jobs with the same parents are not tried.
    for (const auto& [id, job] : mJobs)
        if (hasParents(*job, first, second))
            return isRequirementMet(*job) ? job : nullptr;
    return nullptr;
}

void cSplicerSystem::cacheJobsWithPossibleCombo()
{
    // Looks at the matter from the product's side: a Normal job counts if it is still locked, both
    // its parents are unlocked and its mission, if it has one, is done. Its two parents are then
    // noted, so for a locked job made from A and B, both A and B answer true in
    // `jobHasPossibleCombo`.
    for (const cJobStaticData* job : mNormalJobs) {
        if (isJobUnlocked(job->name) || !isJobUnlocked(job->firstParent) || !isJobUnlocked(job->secondParent) ||
            !isRequirementMet(*job))
            continue;
        for (const std::string& name : {job->firstParent, job->secondParent}) {
            // This adds to what an earlier call noted. Parents whose last product has since been
            // unlocked stay in the sets until `clearPossibleComboCache` runs, so clear before
            // caching anew.
            mComboJobs.insert(name);
            if (const cJobStaticData* parent = getJobStaticDataByName(name))
                mComboGroups.insert(parent->group);
        }
    }
}

void cSplicerSystem::clearPossibleComboCache()
{
    // Both sets go together, or the answer for a group could disagree with the answers for its
    // jobs.
    mComboJobs.clear();
    mComboGroups.clear();
}

bool cSplicerSystem::jobGroupHasPossibleComboWithJob(const std::string& group, const std::string& name) const
{
    // The cached set is asked first, which spares the scan of all recipes for a group with nothing
    // to offer. It also means that the answer is false for every group until
    // `cacheJobsWithPossibleCombo` has run.
    return jobGroupHasPossibleCombo(group) &&
           std::ranges::any_of(getUnlockedJobsByGroup(group), [&](const cJobStaticData* partner) {
               return validateSplicingCombination(partner->name, name) != nullptr;
           });
}

engine::Color cSplicerSystem::getJobGroupColor(const std::string& group)
{
    // Must come before the search, since this group has no row in the table and would end up
    // black.
    if (group == kEveryColorGroup)
        return randomPick(kGroupColors).color;
    const auto found = std::ranges::find(kGroupColors, group, &sGroupColor::group);
    return found == std::end(kGroupColors) ? engine::kBlack : found->color;
}

const char* cSplicerSystem::findBreedingCategory(const cAnimalStaticData& first, const cAnimalStaticData& second)
{
    // The categories are tried in order, so two plain animals that are both in "Cat" and "Dog"
    // count as cats.
    for (const char* category : kBreedingCategories)
        if (isPlainBreed(first, category) && isPlainBreed(second, category))
            return category;
    return nullptr;
}

const cAnimalStaticData* cSplicerSystem::isAnimalPairSplicable(const std::string& firstId,
                                                               const std::string& secondId) const
{
    const cAnimalStaticData* first = getAnimalStaticDataByID(firstId);
    const cAnimalStaticData* second = getAnimalStaticDataByID(secondId);
    if (!first || !second)
        return nullptr;

    // Breeding is tried before recipes. The parents themselves are left out of the draw: with
    // three plain cats A, B and C, the pair A and B gives C, while A paired with itself gives B or
    // C.
    if (const char* category = findBreedingCategory(*first, *second)) {
        std::vector<const cAnimalStaticData*> others;
        for (const auto& [id, animal] : mAnimals)
            if (animal != first && animal != second && isPlainBreed(*animal, category))
                others.push_back(animal);
        // With no third animal the pair makes nothing; it does not fall back to the recipes.
        return others.empty() ? nullptr : randomPick(others);
    }
    return getAnimalSplicingStaticData(firstId, secondId);
}

const cAnimalStaticData* cSplicerSystem::getAnimalSplicingStaticData(const std::string& firstId,
                                                                     const std::string& secondId) const
{
    const cAnimalStaticData* first = getAnimalStaticDataByID(firstId);
    const cAnimalStaticData* second = getAnimalStaticDataByID(secondId);
    if (!first || !second)
        return nullptr;
    // The recipes name their parents, whereas callers pass ids, hence the two lookups above. If
    // several animals share a recipe, the first in id order is returned.
    for (const auto& [id, animal] : mAnimals)
        if (hasParents(*animal, first->name, second->name))
            return animal;
    return nullptr;
}

int cSplicerSystem::getAnimalSplicingCost(const std::string& firstId, const std::string& secondId) const
{
    // Reads recipes only. A pair that breeds at random costs 0 unless some recipe names both, and
    // so does a pair that makes nothing.
    const cAnimalStaticData* animal = getAnimalSplicingStaticData(firstId, secondId);
    return animal ? animal->splicingCost : 0;
}
