// One running mission with its nine requirements. Before its pod is built the player can skip it or build the pod;
// afterwards, crew and stock the pod, move it, start over or launch.
#pragma once

#include "engine/base/Color.h"
#include "ui/building/PlacedTilePopup.h"

#include <map>
#include <set>

class cAnimalStaticData;
class cMissionSaveData;

class cMissionPreviewPopup : public cPlacedTilePopup {
public:
    /// `id` is the mission's own, or else the tile id of its pod. Null when no such mission runs.
    static cMissionPreviewPopup* create(const std::string& id, bool byMissionId)
    {
        return createPopup<cMissionPreviewPopup>(id, byMissionId);
    }
    bool init(const std::string& id, bool byMissionId);

    /// Shows every requirement as it stands now, and picks the animals that a launch would take.
    void updateView();

    /// Also updates the view, whose buttons depend on the history.
    void pushBackHistory(const std::string& words) override;
    void hardwareBackBtnPressed() override;

private:
    using AnimalNames = std::set<std::string>;

    /// What is left as the slots take their share in turn.
    struct sBalances {
        std::int64_t coins, utopium, chroma;
    };

    static constexpr engine::Color kMetColor{0, 255, 255};
    static constexpr float kBlinkSeconds = 1;

    /// A skip, a restart or a launch destroys the record, and this popup leaves with it.
    cMissionSaveData& mission() const;

    // ---- The buttons (MissionPreviewPopup.cpp)

    void setUpPageButtons();
    void blinkMiddleText() const;
    void onLeave() override;

    void exitBtnHandler();
    void backBtnResponse();
    void skipBtnHandler();
    void skipBtnPromptResponse();
    void completeBtnHandler();
    void launch();
    void moveBtnHandler();

    void toggleBuildWarning(bool shown);
    void buildWarningBtnHandler(bool build);
    void exitAndBuildMissionPod(const std::string& tileStaticId);

    // ---- The slots (MissionPreviewSlots.cpp)

    cControls slotAt(int index) const;
    void setUpSlots();
    /// Keeps the rows of the grid that hold requirements, and sizes the popup to them.
    void fitGridToRequirements();
    void showRequirement(int index, sBalances& balances);
    void showGrowthSlot(int index);
    void showCrewSlot(int index);
    void setupLockedSlot(int index) const;
    int getMissionPodArrivingSlotIndex() const;
    void updateCompletePulse();
    void slotBtnHandler(int index);
    void openCrewMember(int index);

    // ---- The animals in the slots (MissionPreviewAnimals.cpp)

    void showNamedAnimalSlot(int index);
    void showAnimalChoiceSlot(int index);
    void showMissingAnimal(int index) const;
    /// Null unless the pool still holds an animal of that name.
    const cAnimalStaticData* findFreeAnimal(const std::string& name) const;
    /// Takes the animal out of the pool and puts it into the slot.
    void setupAnimalSlot(int index, const cAnimalStaticData& animal);
    /// The next free eligible animal after the pool's cursor, which moves to it. Null at the end of the pool.
    const cAnimalStaticData* findNextAviableAnimal(const AnimalNames& eligible);
    /// Gives the slot the next free eligible animal, going round the pool, and saves. False when there is none.
    bool chooseNextAnimal(int index);

    std::string mMissionId;
    bool mPodBuilt = false;
    bool mPodInTown = false; ///< differs from `mPodBuilt` only in a damaged save
    bool mCompletePulsing = false;
    engine::Weak<engine::Node> mBuildWarning;
    std::map<int, int> mAnimalPool; ///< animal number to how many are not in a slot
    int mPoolCursor = 0;
};
