/*
 * Builds the entries that the animal splicer lists: coloured category buttons, animal tiles with a
 * count, and the tile that leads back. The create methods look up colours and counts once, so an
 * entry shows the state at its making and has to be rebuilt to show a new count.
 */
#include "ui/clones/AnimalButtons.h"

#include "core/Parse.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/SplicerSystem.h"
#include "ui/clones/AnimalPicture.h"

using namespace engine;

namespace {

constexpr float kTileScale = 0.75f;
constexpr float kIconScale = 2.5f;
// 153 of 255 is 60 percent.
constexpr std::uint8_t kNoneHeldOpacity = 153;

constexpr float kCountPoints = 17;
constexpr float kCountOutline = 2;
constexpr Rgba kInk{43, 35, 80, 255};
/// The label's top right corner, in fractions of the tile's size.
constexpr Vec2 kCountCorner{0.92f, 0.97f};

Color getCategoryColor(const std::string& category)
{
    return cGameManager::getInstance()->getSplicer()->getAnimalCategoryColor(category);
}

} // namespace

cCategoryButton* cCategoryButton::create(const std::string& categoryId)
{
    auto* button = make<cCategoryButton>();
    button->init();
    // The name also serves as the id that getCategoryID returns, so it must stay the raw category
    // and not the translated text.
    button->setName(categoryId);
    button->setText(localized("Animal_Category " + categoryId));
    button->setColor(getCategoryColor(categoryId));
    return button;
}

cAnimalButton::cAnimalButton()
{
    // Set in the constructor because addIcon and addCountLabel place their parts by the tile's
    // size.
    setPicture("popups/CharacterSplicebox.png");
    setScale(kTileScale);
}

cAnimalButton* cAnimalButton::create(const cAnimalStaticData& animal)
{
    auto* button = make<cAnimalButton>();
    // Keeps the address, so the animal's data must outlive the tile.
    button->mAnimal = &animal;
    button->setName(animal.name);
    button->setColor(cGameManager::getAnimalTierColor(toInt(animal.tier)));

    const int count = cGameManager::getInstance()->getCityLayoutSystem()->getAnimalCount(animal.name);
    button->addIcon(animalPicture(animal.id), 0.5f);
    button->addCountLabel(count);
    if (count <= 0) {
        // Makes the fading reach the icon and the count as well as the tile.
        button->setCascadeOpacity(true);
        button->setOpacity(kNoneHeldOpacity);
    }
    return button;
}

cAnimalButton* cAnimalButton::createBackButton()
{
    // mAnimal stays null here, and that is how a tap on this tile is told from a tap on an animal.
    auto* button = make<cAnimalButton>();
    button->setName("BACKBTN");
    button->setColor(getCategoryColor("ANIMAL_BACK_BUTTON_COLOR_TINT"));
    button->addIcon("popups/ArrowAnimalSplicer.png", 0.65f);
    return button;
}

void cAnimalButton::addIcon(std::string_view picture, float heightShare)
{
    auto* icon = make<Sprite>();
    icon->setPicture(picture);
    icon->setScale(kIconScale);
    icon->setPosition({contentSize().width / 2, contentSize().height * heightShare});
    addChild(icon);
}

void cAnimalButton::addCountLabel(int count)
{
    auto* label = make<Text>("x" + std::to_string(count), "fonts/Sins.ttf", kCountPoints);
    label->setOutline(kCountOutline, kInk);
    // Anchored at its top right, the label grows to the left with more digits and stays inside the
    // corner.
    label->setAnchor({1, 1});
    label->setPosition({contentSize().width * kCountCorner.x, contentSize().height * kCountCorner.y});
    addChild(label, 0, "count");
}
