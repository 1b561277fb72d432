/*
 * Gives the frame name of an animal's picture, loading its sheet on the way, and places such a
 * picture in a slot.
 */
#include "ui/clones/AnimalPicture.h"

#include "engine/scene/Sprite.h"

using namespace engine;

std::string animalPicture(const std::string& animalId)
{
    // Loaded here, so a caller can use the returned name as a frame straight away.
    SpriteFrameCache::instance().addSheet("animals/_animals_ss.plist");
    return "animals/" + animalId + "A.png";
}

void addAnimalPicture(Node* slot, const std::string& animalId)
{
    constexpr float kListScale = 2.5f;

    // A missing slot and a picture that can't be made end the same way, with the slot unchanged.
    Sprite* picture = slot ? Sprite::create(animalPicture(animalId)) : nullptr;
    if (!picture)
        return;
    picture->setScale(kListScale);
    picture->setPosition({slot->contentSize().width / 2, slot->contentSize().height / 2});
    slot->addChild(picture, 0, "Animal");
}
