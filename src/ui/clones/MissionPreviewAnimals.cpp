// How the mission preview shares the town's animals out among its slots. Earlier slots choose first.
#include "ui/clones/MissionPreviewPopup.h"

#include "core/Algorithms.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "progress/MissionSystem.h"
#include "town/SplicerSystem.h"
#include "ui/clones/AnimalPicture.h"
#include "ui/clones/MissionScreens.h"

using namespace engine;
using namespace mission_screens;

namespace {

constexpr float kAnimalScale = 2.5f;
// Lies one before the first pool position, so a search from here starts with the very first entry.
constexpr int kBeforePool = -1;

const cSplicerSystem& splicer()
{
    return *cGameManager::getInstance()->getSplicer();
}

// A category requirement names a category; otherwise the name is either a tier or the word for any
// animal. An empty set leads the slot to be locked.
std::set<std::string> eligibleAnimals(const cMissionRequirement& requirement)
{
    if (requirement.type == MissionRequirementType::AnimalCategory)
        return splicer().getAnimalsOfCategory(requirement.name);
    return requirement.name == cMissionRequirement::kAny ? splicer().getAnimalsOfAny()
                                                         : splicer().getAnimalsOfTier(requirement.name);
}

std::string describeChoice(const cMissionRequirement& requirement)
{
    if (requirement.type == MissionRequirementType::AnimalCategory)
        return localized("Animal_Category " + requirement.name);
    return requirement.name == cMissionRequirement::kAny
               ? localized("MissionControl_Any")
               : upperCasedForDisplay(localized("Card_Tier")) + requirement.name;
}

} // namespace

void cMissionPreviewPopup::showNamedAnimalSlot(int index)
{
    const std::string& name = mission().definition.getRequirement(index).name;
    // The label comes from the catalogue, so the player reads which animal is wanted even when the
    // town has none free.
    if (const cAnimalStaticData* wanted = splicer().getAnimalStaticDataByName(name))
        slotAt(index).setString("label", wanted->getDisplayName());
    if (const cAnimalStaticData* animal = findFreeAnimal(name))
        setupAnimalSlot(index, *animal);
    else
        showMissingAnimal(index);
}

void cMissionPreviewPopup::showAnimalChoiceSlot(int index)
{
    const cMissionRequirement& requirement = mission().definition.getRequirement(index);
    const AnimalNames eligible = eligibleAnimals(requirement);
    if (eligible.empty())
        return setupLockedSlot(index);
    slotAt(index).setString("label", describeChoice(requirement));

    // What is stored may be no animal at all: old saves have clone ids here.
    const std::string stored = mission().getAcquirement(index, true);
    // The stored choice is kept while it still fits and is still free. If an earlier slot has
    // taken the last such animal, the next one round the pool replaces it.
    if (eligible.contains(stored)) {
        if (const cAnimalStaticData* animal = findFreeAnimal(stored))
            return setupAnimalSlot(index, *animal);
        if (chooseNextAnimal(index))
            return;
    }

    mission().clearAcquirement(index);
    // The set is sorted by name, so the first free name wins: of Cat, Dog and Fox, with the last
    // Cat taken by an earlier slot, this picks Dog.
    for (const std::string& name : eligible) {
        if (const cAnimalStaticData* animal = findFreeAnimal(name)) {
            setupAnimalSlot(index, *animal);
            // Must follow setupAnimalSlot, which has just tinted the box by the animal's tier;
            // this colour replaces that one.
            slotAt(index).tint("meepbox", kMetColor);
            return;
        }
    }
    showMissingAnimal(index);
}

void cMissionPreviewPopup::showMissingAnimal(int index) const
{
    slotAt(index).show("animal_icon");
    // One slot without its animal clears the flag for the whole mission, and slots filled after it
    // don't set it back.
    missions().animalsMet = false;
}

const cAnimalStaticData* cMissionPreviewPopup::findFreeAnimal(const std::string& name) const
{
    const cAnimalStaticData* animal = splicer().getAnimalStaticDataByName(name);
    // An animal that the pool doesn't list counts as none, just like one whose count has dropped
    // to 0.
    return animal && valueOr(mAnimalPool, animal->getNumber()) > 0 ? animal : nullptr;
}

void cMissionPreviewPopup::setupAnimalSlot(int index, const cAnimalStaticData& animal)
{
    // The callers here pass an animal whose count they have found above 0, so the count can't go
    // negative. The bookkeeping comes before the picture, so the animal is reserved and recorded
    // even if its picture can't be made.
    --mAnimalPool[animal.getNumber()];
    missions().setAcquirementCache(index, animal.name);
    mission().setAcquirement(index, animal.name);

    const cControls slot = slotAt(index);
    Sprite* picture = Sprite::create(animalPicture(animal.id));
    if (!slot.layout() || !picture)
        return;
    picture->setScale(kAnimalScale);
    // Slots are drawn again and again, so the old picture goes first or they would pile up.
    slot.layout()->removeChildNamed("animal_spr");
    slot.layout()->addChild(picture, 0, "animal_spr");
    slot.tint("meepbox", cGameManager::getAnimalTierColor(toInt(animal.tier)));
}

const cAnimalStaticData* cMissionPreviewPopup::findNextAviableAnimal(const AnimalNames& eligible)
{
    int position = kBeforePool;
    for (const auto& [number, count] : mAnimalPool) {
        // Positions count every entry, also those with none left, so a falling count doesn't shift
        // the cursor. With the cursor at 1, positions 0 and 1 are passed over and the search
        // begins at 2.
        if (++position <= mPoolCursor || count <= 0)
            continue;
        const cAnimalStaticData* animal = splicer().getAnimalStaticDataByID(std::to_string(number));
        if (animal && eligible.contains(animal->name)) {
            mPoolCursor = position;
            return animal;
        }
    }
    return nullptr;
}

bool cMissionPreviewPopup::chooseNextAnimal(int index)
{
    const AnimalNames eligible = eligibleAnimals(mission().definition.getRequirement(index));
    const cAnimalStaticData* animal = findNextAviableAnimal(eligible);
    if (!animal) {
        // Nothing fits between the cursor and the end, so the search goes once more from the
        // start. That second pass covers the whole pool, so a null after it means that no eligible
        // animal is free.
        mPoolCursor = kBeforePool;
        animal = findNextAviableAnimal(eligible);
    }
    if (!animal)
        return false;

    playTapSound();
    setupAnimalSlot(index, *animal);
    mission().acquire(index);
    missions().saveToFile();
    return true;
}
