// The book of everything discovered: a slot for each job or, at the flick of a button, for each animal.
// The pages of the special jobs lie hidden to the left of page 1.
#pragma once

#include "ui/clones/BookPopup.h"

class cJobStaticData;

class cGalleryPopup : public cBookPopup {
public:
    static cGalleryPopup* create() { return createPopup<cGalleryPopup>(); }
    bool init();

    /// The job names, or animal ids, on a page; none for a page that does not exist.
    std::vector<std::string> getTemplateForPage(int page) const;
    /// Every animal's id, padded with zeros, by tier and then by number.
    static std::vector<std::string> getAnimalTierList();

private:
    bool showsAnimals() const { return mMode == PacketType::AnimalView; }
    void showFirstPage();
    void toggleMode();

    bool hasContent(int index) const override { return !getTemplateForPage(index).empty(); }
    int getFirstNumberedPage() const override;
    void updatePageUI() override;
    void onLeave() override;

    void makePage(engine::Node* page, int index) override;
    void fillSpecialJobSlot(const cControls& slot, const cJobStaticData& job);
    void fillJobSlot(const cControls& slot, const cJobStaticData& job, std::size_t clones);
    void fillAnimalSlot(const cControls& slot, int number);
    /// Takes the lock off and makes a tap open the card of `id`.
    void unlockSlot(const cControls& slot, const std::string& id, engine::Color color);

    void slotBtnHandler(engine::TouchPhase phase, const std::string& id, const cControls& slot);
    void deselectSlotBtn();

    PacketType mMode = PacketType::CloneView; ///< The type of the cards that the slots open.
    engine::Weak<engine::Node> mSelectedSlot; ///< The pages may be rebuilt while a finger is on it.
};
