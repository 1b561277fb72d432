/*
 * Shows the jobs or the animals as pages of slots and opens a card when an unlocked one is tapped.
 * getTemplateForPage turns a page index into names or ids, makePage fills the boxes from them, and
 * unlockSlot gives a slot its touch handler. mMode decides which entries are listed, how the pages
 * are numbered and which type of card opens, so toggleMode changes it first and then starts again
 * from the first page.
 */
#include "ui/clones/GalleryPopup.h"

#include "core/Parse.h"
#include "core/ShaderSprite.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/SplicerSystem.h"
#include "ui/clones/AnimalPicture.h"

using namespace engine;

namespace {

constexpr int kAnimalTiers = 6;
constexpr float kFigureScale = 1.1f;
constexpr std::uint8_t kPressedOpacity = 128;

constexpr Color kAnimalsTint{0, 255, 255};
constexpr Color kSpecialJobsTint{255, 255, 0};
constexpr float kTintSeconds = 1;

std::vector<std::string> namesOf(const cSplicerSystem::Jobs& jobs)
{
    std::vector<std::string> names;
    for (const cJobStaticData* job : jobs)
        names.push_back(job->name);
    return names;
}

void standInSlot(const cControls& slot, Node* figure)
{
    // The scale is set only on a figure that the slot has accepted.
    if (cPeopleData::addToSlot(figure, slot.part("meepbox"), "Clone"))
        figure->setScale(kFigureScale);
}

void showCounter(const cControls& slot, std::int64_t count)
{
    slot.setString(slot.show("counter"), "x" + std::to_string(count));
}

void setSlotOpacity(const cControls& slot, std::uint8_t opacity)
{
    if (Node* box = slot.part("meepbox"))
        box->setOpacity(opacity);
}

} // namespace

bool cGalleryPopup::init()
{
    if (!loadBook("Gallery_Title"))
        return false;
    onTap("ui_base/animal_button", [this] { toggleMode(); });
    if (NormalSprite* background = cUtilities::ReplaceSpriteWithNormalSprite(part<Sprite>("bgsprite")))
        background->setShader(kWhiteShader);
    tileBackground();
    showFirstPage();
    // Hidden only once init can no longer fail; onLeave brings the footer back.
    game()->toggleFooterDisplay(false);
    return true;
}

void cGalleryPopup::onLeave()
{
    game()->toggleFooterDisplay(true);
}

int cGalleryPopup::getFirstNumberedPage() const
{
    // Indexes count from the leftmost special page. If the special jobs fill 2 pages, they take
    // indexes 0 and 1, and the numbered pages begin at 2. Animals have no such pages.
    return showsAnimals() ? 0 : pagesFor(game()->getSplicer()->getSpecialJobs().size(), kBoxesPerPage);
}

void cGalleryPopup::showFirstPage()
{
    const cSplicerSystem& splicer = *game()->getSplicer();
    const int entries = showsAnimals() ? splicer.getNoOfAnimalTypeTotal() : splicer.getNoOfJobsTotal();
    const int first = getFirstNumberedPage();
    resetPageBase(first + pagesFor(entries, kBoxesPerPage), first);
}

void cGalleryPopup::toggleMode()
{
    mMode = showsAnimals() ? PacketType::CloneView : PacketType::AnimalView;
    // A tint started by updatePageUI would otherwise go on running and paint over the colour set
    // here.
    if (Node* background = tint("bgsprite", showsAnimals() ? kAnimalsTint : kWhite))
        background->stopAllActions();
    showFirstPage();

    // The button shows where it leads.
    auto* toggle = part<Button>("ui_base/animal_button");
    if (showsAnimals())
        toggle->setPictures("gallery_ui/sprites/Human-Button.png", "gallery_ui/sprites/Human-Button-Pressed.png");
    else
        toggle->setPictures("gallery_ui/sprites/Animal_Button.png", "gallery_ui/sprites/Animal_Button_Pressed.png");
}

void cGalleryPopup::updatePageUI()
{
    cBookPopup::updatePageUI();
    Node* background = part("bgsprite");
    // The animals keep the one colour that toggleMode gave them.
    if (showsAnimals() || !background)
        return;
    const Color target = getCurrentPage() < getFirstNumberedPage() ? kSpecialJobsTint : kWhite;
    // A fade towards the other colour may still be under way. It is stopped first, and the new one
    // starts from whatever shade was reached, or not at all when the colour is already right.
    background->stopAllActions();
    if (background->color() != target)
        background->runAction(act::tintTo(kTintSeconds, target));
}

std::vector<std::string> cGalleryPopup::getAnimalTierList()
{
    std::vector<std::string> ids;
    for (int tier = 1; tier <= kAnimalTiers; ++tier)
        std::ranges::copy(game()->getSplicer()->getAnimalsOfTierPrefixZero(tier), std::back_inserter(ids));
    return ids;
}

std::vector<std::string> cGalleryPopup::getTemplateForPage(int page) const
{
    if (showsAnimals())
        return pageOf(getAnimalTierList(), page, kBoxesPerPage);

    const cSplicerSystem& splicer = *game()->getSplicer();
    const int first = getFirstNumberedPage();
    // Counted backwards from the first numbered page: with 2 special pages, index 1 gives 2 - 1 -
    // 1 = 0, the first group of special jobs, and index 0 gives the second group.
    if (page < first) // The special jobs run leftwards.
        return pageOf(namesOf(splicer.getSpecialJobs()), first - page - 1, kBoxesPerPage);
    return pageOf(namesOf(splicer.getNormalJobs()), page - first, kBoxesPerPage);
}

void cGalleryPopup::makePage(Node* page, int index)
{
    const std::vector<std::string> entries = getTemplateForPage(index);
    // Counted once for the whole page instead of once for each slot.
    auto clonesByJob = game()->getCityLayoutSystem()->mapPeepsToJobID();
    auto next = entries.begin();
    // The boxes and the entries advance together, so there must be no more boxes than entries.
    for (Node* box : takeBoxes(page, entries.size())) {
        const cControls slot(box);
        const std::string& entry = *next++;
        // The padding is lost on the way: an entry "007" arrives as 7 and is looked up as "7".
        if (showsAnimals())
            fillAnimalSlot(slot, toInt(entry));
        else if (const cJobStaticData& job = *game()->getSplicer()->getJobStaticDataByName(entry);
                 index < getFirstNumberedPage())
            fillSpecialJobSlot(slot, job);
        else
            fillJobSlot(slot, job, clonesByJob[job.getNumber()].size());
    }
}

void cGalleryPopup::fillSpecialJobSlot(const cControls& slot, const cJobStaticData& job)
{
    // A locked job returns before unlockSlot, so its slot keeps the lock and gets no touch
    // handler.
    if (!game()->getSplicer()->isJobUnlocked(job.name))
        return;
    const cPeopleData* clone = game()->getCityLayoutSystem()->getFirstPeepData(job.name);
    // A special job can be unlocked while the city has no clone with it. The card is then opened
    // by the job's name instead of a clone's id.
    unlockSlot(slot, clone ? clone->id : job.name, cSplicerSystem::getJobGroupColor(job.group));
    standInSlot(slot, cPeopleData::getPersonNode(&job, nullptr, false, 1));
}

void cGalleryPopup::fillJobSlot(const cControls& slot, const cJobStaticData& job, std::size_t clones)
{
    const cPeopleData* clone = game()->getCityLayoutSystem()->getFirstPeepData(job.name);
    // An ordinary job has no unlock test: it shows as soon as the city finds a clone that holds
    // it.
    if (!clone)
        return;
    unlockSlot(slot, clone->id, cSplicerSystem::getJobGroupColor(job.group));
    standInSlot(slot, clone->getPersonNode());
    showCounter(slot, clones);
}

void cGalleryPopup::fillAnimalSlot(const cControls& slot, int number)
{
    const cCityLayoutData& city = *game()->getCityLayoutSystem();
    const cAnimalStaticData* animal = game()->getSplicer()->getAnimalStaticDataByID(std::to_string(number));
    // An animal that is unknown or still locked shows a silhouette in place of the lock and does
    // not react to taps.
    if (!animal || !city.isAnimalUnlocked(number)) {
        slot.setPicture("lock_icon", "popups/AnimalSilhouette.png");
        return;
    }
    unlockSlot(slot, animal->id, cGameManager::getAnimalTierColor(toInt(animal->tier)));
    addAnimalPicture(slot.part("meepbox"), animal->id);
    // The lookup with at() needs an entry for the number, so it must stay behind the
    // isAnimalUnlocked test.
    showCounter(slot, city.getAnimalSaveDataMap().at(number));
}

void cGalleryPopup::unlockSlot(const cControls& slot, const std::string& id, Color color)
{
    slot.hide("lock_icon");
    slot.tint("meepbox", color);
    // Both the id and the slot are captured by copy, because the handler outlives the page
    // building that made them.
    slot.onTouch("button", [this, id, slot](TouchPhase phase) { slotBtnHandler(phase, id, slot); });
}

void cGalleryPopup::slotBtnHandler(TouchPhase phase, const std::string& id, const cControls& slot)
{
    if (getOpenCard())
        return;
    // The first touch only dims the slot and remembers it; the card waits for the finger to lift.
    if (phase == TouchPhase::Began && !mSelectedSlot) {
        mSelectedSlot = slot.layout();
        setSlotOpacity(slot, kPressedOpacity);
        return;
    }

    // Both answers are taken before deselectSlotBtn, which cancels the tap. Asked afterwards,
    // isTap could no longer tell whether this touch should open the card.
    const bool wasTap = isTap();
    const bool stillPressed = slot.part<Button>("button")->isHighlighted();
    // The dimming ends as soon as the touch stops being a tap or the button is no longer held
    // down. A finger resting on the slot changes nothing.
    if (!wasTap || !stillPressed)
        deselectSlotBtn();
    if (phase == TouchPhase::Ended && wasTap)
        openCard(id, mMode);
}

void cGalleryPopup::deselectSlotBtn()
{
    cancelTap();
    setSlotOpacity(cControls(mSelectedSlot), 255);
    mSelectedSlot = nullptr;
}
