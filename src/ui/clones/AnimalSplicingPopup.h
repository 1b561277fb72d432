// The altar's splicer: the player picks a held animal on each side and pays coins to turn the two into a new one.
#pragma once

#include "game/GenericPopup.h"
#include "ui/clones/DragList.h"

#include <array>
#include <set>

class cAnimalStaticData;

class cAnimalSplicingPopup : public cGenericPopup {
public:
    /// The opener pushes the altar's tile id onto the history; "back" leads there.
    static cAnimalSplicingPopup* create() { return createPopup<cAnimalSplicingPopup>(); }
    bool init();

private:
    struct sList {
        std::string side;
        cDragList view;
        float categoriesScroll = 0; ///< where the categories were left
        const cAnimalStaticData* animal = nullptr;
    };

    void setUpLists();
    /// The windows are only as tall as the longest list that they can show.
    void fitListsToAnimals();
    void showNoAnimals(sList& list);
    void initCategoryButtonList(sList& list);
    void initAnimalButtonList(sList& list, const std::string& category);
    void onTouchEnded(const engine::Touch& touch);
    void tapList(sList& list, engine::Vec2 worldPoint);
    void pickAnimal(sList& list, const cAnimalStaticData& animal);
    void updateSplicerButton();
    bool holdsBothParents() const;
    void spliceButtonPressed();
    void backButtonPressed();

    std::set<std::string> mCategories; ///< of every animal that the town holds or once held
    std::array<sList, 2> mLists;
    const cAnimalStaticData* mResult = nullptr;
    bool mListScrolled = false; ///< The finger that is down has dragged a list.
};
