// The card that shows one reward, and grants it when it is closed. It also shows one entry of a book, as that book's
// own child. Each group of operations below has a source file of its own, named in the group's heading.
#pragma once

#include "game/GenericPopup.h"
#include "save/PacketItem.h"

#include <array>

class cAnimalStaticData;
class cJobStaticData;
class cPeopleData;

class cCardPopup : public cGenericPopup {
public:
    // ---- The card and its frame (CardPopup.cpp)

    /// `id` is a packet's key without its source. Null for a clone that has no job, or whose job has no workplace.
    static cCardPopup* create(const std::string& id, PacketType type, std::int64_t amount)
    {
        return createPopup<cCardPopup>(id, type, amount);
    }
    /// May be called again, to show something else on the same card.
    bool init(std::string id, PacketType type, std::int64_t amount);

    /// Grants the reward, if there is one, and closes the card.
    void exitButtonPressed();
    /// Closes a card inside a book. Without `removeSelf` an empty node stays behind.
    void nonPopupExit(bool removeSelf);
    void hardwareBackBtnPressed() override;

    // ---- Leafing through the town's clones (CardPopupJobs.cpp)

    void prevCard() { turnCard(true); }
    void nextCard() { turnCard(false); }
    void prevLvl() { turnLevel(-1); }
    void nextLvl() { turnLevel(1); }
    /// The first clone of the nearest job, by number, that anybody holds. Empty when there is none.
    std::string nextJobRepresentative(bool previous) const;

    // ---- Granting (CardPopupRewards.cpp)

    /// What a special gene's card grants. The guest who brings the gene does it too, so that nobody brings it again.
    static void unlockSpecialJob(const std::string& job);

private:
    static constexpr int kCloneLevels = 3;

    // CardPopup.cpp
    bool isBookCard() const;
    const char* getLayoutFile() const;
    void showCloneCard();
    void showContent();
    void fbButtonPressed();
    /// Plays one of the layout's clips once. Some only rearrange the labels.
    void playClip(std::string_view clip);
    /// Heads the card with "first + second", using the labels of `group`.
    void showRecipe(const char* group, const std::string& first, const std::string& second);
    void hideAll(std::initializer_list<const char*> paths);

    // The cards of the collection books (CardPopupBooks.cpp)
    void showCreditCard();
    void showAchievementCard();
    void collectReward();

    // Job cards (CardPopupJobs.cpp)
    static bool canShowClone(const cPeopleData& clone);
    void showJobHeader(const cPeopleData& clone);
    /// Returns the job shown, if the id names one. `male` counts only where there is no clone to show.
    const cJobStaticData* showJob(bool male);
    void showFigure(const cJobStaticData& job, bool male, int level);
    void showNewClone();
    void showMissionClone();
    void showSpecialGene();
    void showGalleryJob();
    /// The job of the clone that the id names, or else the job of that name.
    const cJobStaticData* findJob() const;
    void turnCard(bool previous);
    void turnLevel(int direction);

    // Item cards (CardPopupItems.cpp)
    void showDeliveryFrame();
    void showLandExpansion();
    void showAnimal();
    void showAnimalRecipe(const cAnimalStaticData& animal);
    void showCurrency(const std::string& currency);
    void updateEarnedSprite(const std::string& animalId);
    void showBuilding();
    void showMissionRecipes();
    void showNineAnimals();
    void showShopPreview();
    void showThemeSet();
    void showGachaSkin();
    int getAnimalsInPacket() const;
    std::string getGachaSkin() const;

    // Granting (CardPopupRewards.cpp)
    void applyReward();
    void grantNewClone();
    void grantSpecialGene();
    void grantLand();
    void grantCurrency();
    void grantAnimals();
    void grantSplicedAnimal();
    /// The packet stays queued until the build mode ends.
    void startPlacing(const std::string& kind);

    std::string mId;
    PacketType mType{};
    std::int64_t mAmount = 0;
    engine::Weak<engine::Node> mBlocker;
    /// A clone of the shown job for each level; empty where there is none.
    std::array<std::string, kCloneLevels> mLevelTable;
};
