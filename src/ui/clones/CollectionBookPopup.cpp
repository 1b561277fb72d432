/*
 * Builds the pages of a book from a list of ids and opens a card for the slot that is tapped. A
 * subclass calls openBook from its init, which stores the kind and the ids that every later page
 * is made from. makePage then loads a layout for each id and leaves the picture and the reward
 * mark to the subclass.
 */
#include "ui/clones/CollectionBookPopup.h"

#include "engine/layout/Layout.h"
#include "engine/render/SpriteFrame.h"

using namespace engine;

namespace {
constexpr int kSlotsPerPage = 16;
}

bool cCollectionBookPopup::openBook(const sKind& kind, std::vector<std::string> ids)
{
    mKind = kind;
    mIds = std::move(ids);
    SpriteFrameCache::instance().addSheet(kind.sheet);
    if (!loadBook(kind.titleKey))
        return false;

    // The controls move up into the unused row, and the shorter book back to the middle of the screen.
    hide("ui_base/animal_button");
    if (Node* controls = part("ui_base"), *place = part("16_slot_base"); controls && place) {
        controls->setPosition(place->position());
        // With the place at y = 80, the layout moves to -40, half the height the controls have
        // gained.
        layout()->setPositionY(-place->position().y / 2);
    }
    tileBackground();
    resetPageBase(pagesFor(mIds.size(), kSlotsPerPage));
    return true;
}

std::vector<std::string> cCollectionBookPopup::getTemplateForPage(int page) const
{
    return pageOf(mIds, page, kSlotsPerPage);
}

void cCollectionBookPopup::refreshCenterPage()
{
    if (Node* page = getCenterPage())
        makePage(page, getCurrentPage());
}

void cCollectionBookPopup::makePage(Node* page, int index)
{
    const std::vector<std::string> ids = getTemplateForPage(index);
    auto id = ids.begin();
    for (Node* box : takeBoxes(page, ids.size())) {
        const cControls slot(loadLayout(mKind.slotLayout));
        box->removeAllChildren();
        box->addChild(slot.layout());
        fillSlot(slot, *id);
        slot.show("utopium_sprite", hasRewardWaiting(*id));
        // The id is captured by copy, since the page's list is gone once makePage returns.
        slot.onTouch("button", [this, id = *id](TouchPhase phase) { slotBtnHandler(phase, id); });
        ++id;
    }
}

void cCollectionBookPopup::slotBtnHandler(TouchPhase phase, const std::string& id)
{
    // An open card blocks the slots, so two cards cannot be opened on top of each other.
    if (phase == TouchPhase::Ended && isTap() && !getOpenCard())
        openCard(id, mKind.cardType);
}
