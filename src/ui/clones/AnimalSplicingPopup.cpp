/*
 * Lets the player pick an animal from each of two lists, judges the pair and splices it for coins.
 * Both lists switch between categories and the animals of one category, and share one touch
 * listener: a touch that scrolled nothing counts as a tap. A tap may set a list's animal, after
 * which updateSplicerButton works out mResult for the pair; the price, the verdict and the splice
 * button depend on it. A splice removes the parents and queues the result's card as this popup
 * closes.
 */
#include "ui/clones/AnimalSplicingPopup.h"

#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/PacketItem.h"
#include "town/MiniQuestSystem.h"
#include "town/SplicerSystem.h"
#include "ui/building/SpecialWorkPopup.h"
#include "ui/clones/AnimalButtons.h"
#include "ui/clones/AnimalPicture.h"
#include "ui/clones/SpliceVerdict.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr char kLayout[] = "splicer_ui/animal_splicer_popup.csb";
constexpr float kSnapSeconds = 1;
constexpr int kColumns = 2;
constexpr std::int64_t kLeastCost = 50000;
/// A window that has nothing to show keeps a row's room, with a faint paw in it.
constexpr float kEmptyWindow = 64;
constexpr char kPawPicture[] = "kit/big_paw.png";
constexpr float kPawSide = 40;
constexpr std::uint8_t kPawOpacity = 90;

std::int64_t costOf(const cAnimalStaticData& result)
{
    // Both the label and the payment take the price from here, so they can't follow different
    // rules.
    return cGameManager::getInstance()->getFractionOfLevelUpExpense(result.splicingCost, kLeastCost);
}

void countForAltarQuest(const cAnimalStaticData& result)
{
    cMiniQuestSystem& quests = *cGameManager::getInstance()->getMiniQuestSystem();
    const cMiniQuest* quest = quests.getQuest(MiniQuestID::Altar);
    const cMiniQuestStage* stage = quest ? quest->getStage() : nullptr;
    // A stage accepts any splice or one tier, named by the tier's first character: a result of
    // tier 3 meets the condition L3.
    if (stage && (stage->condition == "Any" || stage->condition == "L" + result.tier.substr(0, 1)))
        quests.incrementQty(MiniQuestID::Altar);
}

} // namespace

bool cAnimalSplicingPopup::init()
{
    if (!loadPopup(kLayout))
        return false;
    playTimeline(layout(), kLayout, "idle", Loop::Yes);
    setText("title_label", "Splicer_AnimalTitle");
    setText("select_text", "Splicer_SelectAnimals");
    setText("SpliceButton/caption", "Splicer_PickTwo");
    setText("currency_base/cost_text", "Splicer_Cost");

    // Silent because a custom callback may take over the tap; backButtonPressed makes the sound
    // only for its own way back.
    onTap(
        "back_button/button", [this] { backButtonPressed(); }, TapSound::Silent);
    onTap("exit_button/button", [this] { close(); });
    onTap(
        "SpliceButton", [this] { spliceButtonPressed(); }, TapSound::Silent);
    onTap(
        "HintButton", [] { game()->dropNotice(localized("Altar_Hint"), BarStyle::Orange); }, TapSound::Silent);
    backKeyPresses({"back_button/button", "exit_button/button"});
    setUpLists();
    return true;
}

// ---- The lists ----

void cAnimalSplicingPopup::setUpLists()
{
    // The categories come from the animals in the save, so a category without one of them gets no
    // button. Numbers that the splicer doesn't know are passed over.
    for (const auto& [number, count] : game()->getCityLayoutSystem()->getAnimalSaveDataMap()) {
        if (const cAnimalStaticData* animal = game()->getSplicer()->getAnimalStaticData(std::to_string(number)))
            mCategories.merge(animal->getCategoriesList());
    }
    // An empty category name would make a button without a category.
    mCategories.erase("");

    mLists[0].side = "left";
    mLists[1].side = "right";
    for (sList& list : mLists) {
        list.view = cDragList(layout(), list.side);
        initCategoryButtonList(list);
    }
    fitListsToAnimals();

    const auto moved = [this](const Touch& touch) {
        // The single bar matters: `||` would stop calling follow on the second list once the first
        // had scrolled.
        for (sList& list : mLists)
            mListScrolled |= list.view.follow(touch);
    };
    const auto ended = [this](const Touch& touch) { onTouchEnded(touch); };
    // A cancelled touch ends like a lifted one, so the lists still snap back and mListScrolled is
    // cleared for the next touch.
    addTouchListener({.began = [](const Touch&) { return true; }, .moved = moved, .ended = ended, .cancelled = ended});
}

// Measures the tallest list that can come up by filling the left one with each category in turn.
// Both windows and their frames then lose the same spare height, so switching lists never changes
// their size.
void cAnimalSplicingPopup::fitListsToAnimals()
{
    sList& probe = mLists[0];
    if (!probe.view.content())
        return;
    float tallest = std::max(kEmptyWindow, probe.view.length());
    for (const std::string& category : mCategories) {
        initAnimalButtonList(probe, category);
        tallest = std::max(tallest, probe.view.length());
    }
    // The measuring leaves animals in the left list, so its categories are put back.
    initCategoryButtonList(probe);

    // A window of 400 with a tallest list of 300 loses 100. Longer lists give zero here and scroll
    // instead.
    const float spare = std::max(0.0f, probe.view.windowHeight() - tallest);
    for (sList& list : mLists)
        list.view.shortenWindow(spare);
    shortenFrame(spare, {"well_left", "well_right"});
    if (mCategories.empty()) {
        for (sList& list : mLists)
            showNoAnimals(list);
    }
}

void cAnimalSplicingPopup::showNoAnimals(sList& list)
{
    auto* paw = Sprite::create(kPawPicture);
    if (!paw)
        return;
    paw->setContentSize({kPawSide, kPawSide});
    paw->setOpacity(kPawOpacity);
    // Content hangs down from zero, so half the window's height below it is the middle.
    paw->setPositionY(-list.view.windowHeight() / 2);
    list.view.content()->addChild(paw);
}

void cAnimalSplicingPopup::initCategoryButtonList(sList& list)
{
    Node* content = list.view.content();
    if (!content)
        return;
    content->removeAllChildren();
    float length = 0;
    for (const std::string& category : mCategories) {
        cCategoryButton* button = cCategoryButton::create(category);
        // The length so far is the next button's offset: heights of 60 put the first three at 0,
        // -60 and -120.
        button->setPositionY(-length);
        content->addChild(button);
        length += button->contentSize().height;
    }
    list.view.setLength(length);
    // Returns to where the categories stood when an animal list was opened over them.
    list.view.scrollTo(list.categoriesScroll);
}

void cAnimalSplicingPopup::initAnimalButtonList(sList& list, const std::string& category)
{
    // The back tile comes first and is there even for a category without animals, so front and
    // back below are valid.
    std::vector<cAnimalButton*> tiles{cAnimalButton::createBackButton()};
    for (const std::string& name : game()->getSplicer()->getAnimalsOfCategory(category)) {
        const cAnimalStaticData* animal = game()->getSplicer()->getAnimalStaticDataByName(name);
        // Unlocking decides, not the count: an animal that has run out is still listed, with a
        // faded tile.
        if (animal && game()->getCityLayoutSystem()->isAnimalUnlocked(animal->getNumber()))
            tiles.push_back(cAnimalButton::create(*animal));
    }

    Node* content = list.view.content();
    // After a tap, `category` is the name held by one of the buttons removed here, so it must not
    // be read below this line.
    content->removeAllChildren();
    const float columnX = content->contentSize().width / 4;
    const float side = tiles.front()->boundingBox().size.height;
    for (int index = 0; cAnimalButton * tile : tiles) {
        const int row = index / kColumns;
        // With content 200 wide and tiles 90 high, the first two stand at x -50 and 50 and y -45,
        // and the third at -50, -135.
        tile->setPosition({index++ % kColumns == 0 ? -columnX : columnX, -side * (static_cast<float>(row) + 0.5f)});
        content->addChild(tile);
    }
    // Half a tile below the last centre is the end of the list: 45 + 135 = 180 for two rows of 90.
    list.view.setLength(side / 2 - tiles.back()->position().y);
    // Has to be read before the list jumps to its top.
    list.categoriesScroll = list.view.scrolled();
    list.view.scrollTo(0);
}

void cAnimalSplicingPopup::onTouchEnded(const Touch& touch)
{
    playTapSound();
    // Reads the flag and clears it in one step, so a drag doesn't spoil the next tap.
    const bool tapped = !std::exchange(mListScrolled, false);
    for (sList& list : mLists) {
        list.view.snapBack(kSnapSeconds, ease::backOut);
        if (tapped && list.view.contains(touch.location))
            tapList(list, touch.location);
    }
    // Comes after the tap, which may have changed one of the pair. It also keeps mResult in step
    // with the animals that the splice button will use.
    updateSplicerButton();
}

void cAnimalSplicingPopup::tapList(sList& list, Vec2 worldPoint)
{
    // A hit returns at once, because refilling the list replaces the children that this loop walks
    // through.
    for (Node* entry : list.view.content()->children()) {
        if (const auto* category = dynamic_cast<cCategoryButton*>(entry); category && category->isTouched(worldPoint))
            return initAnimalButtonList(list, category->getCategoryID());
        if (const auto* tile = dynamic_cast<cAnimalButton*>(entry); tile && tile->containsWorldPoint(worldPoint))
            return tile->getAnimal() ? pickAnimal(list, *tile->getAnimal()) : initCategoryButtonList(list);
    }
}

// ---- The pair ----

void cAnimalSplicingPopup::pickAnimal(sList& list, const cAnimalStaticData& animal)
{
    list.animal = &animal;
    hide("empty_" + list.side);
    show(setPicture("animal_" + list.side, animalPicture(animal.id)));
    setString("animal_name_" + list.side, animal.getDisplayName());
}

void cAnimalSplicingPopup::updateSplicerButton()
{
    const auto& [left, right] = mLists;
    if (!left.animal || !right.animal)
        return;
    // Null when the two don't splice, and spliceButtonPressed then stops before taking anything.
    mResult = game()->getSplicer()->isAnimalPairSplicable(left.animal->id, right.animal->id);
    show("currency_base", mResult != nullptr);
    show("select_text", !mResult);
    if (!mResult)
        return showSpliceVerdict(*this, SpliceVerdict::None);

    // A pair that matches a breeding category is shown as new even when the result's recipe is
    // already unlocked.
    const bool known = game()->getCityLayoutSystem()->isAnimalRecipeUnlocked(mResult->getNumber()) &&
                       !cSplicerSystem::findBreedingCategory(*left.animal, *right.animal);
    showSpliceVerdict(*this, known ? SpliceVerdict::Known : SpliceVerdict::New);
    setString("currency_base/splice_cost", cUtilities::convertMillionthNumber(costOf(*mResult)));
}

// Both animals must have been picked before this is called.
bool cAnimalSplicingPopup::holdsBothParents() const
{
    const auto& [left, right] = mLists;
    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    // The same animal on both sides uses up two, so a count of one isn't enough.
    const int needed = left.animal == right.animal ? 2 : 1;
    return city.getAnimalCount(left.animal->name) >= needed && city.getAnimalCount(right.animal->name) >= needed;
}

void cAnimalSplicingPopup::spliceButtonPressed()
{
    if (!mLists[0].animal || !mLists[1].animal)
        return;
    // The player may pick animals that have run out, and the notice comes only at this point.
    if (!holdsBothParents())
        return game()->dropNotice(localized("Insufficient_Animals_Notif"));
    if (!mResult)
        return;
    // The last step that can fail. Up to here nothing has been taken, so a refusal costs neither
    // coins nor animals.
    if (!game()->spendCoins(costOf(*mResult)))
        return game()->dropNotice(localized("Insufficient_Coin_Notif"));

    // One from each side, which takes two of the same animal when both sides hold it.
    for (const sList& list : mLists)
        game()->getCityLayoutSystem()->removeAnimal(list.animal->name);
    countForAltarQuest(*mResult);
    closeAndQueue(sPacketItem(mResult->id, PacketType::SplicedAnimal, 1, "discovery_04.mp3"));
}

void cAnimalSplicingPopup::backButtonPressed()
{
    // A callback set from outside replaces the whole way back, including the sound and the
    // closing.
    if (const Callback custom = getBackButtonCallback())
        return custom();
    playTapSound();
    replaceWith(cSpecialWorkPopup::create(getLastPopupHistory()));
    close(); // When there was no altar to go back to.
}
