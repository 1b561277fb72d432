// The gene splicer: the player picks a job from each of two lists, sees what the pair makes and starts splicing it
// into a clone that waits in the arrival center.
#pragma once

#include "game/GenericPopup.h"
#include "ui/clones/DragList.h"

#include <array>

class cJobButton;
class cJobStaticData;

class cSplicerPopup : public cGenericPopup {
public:
    static cSplicerPopup* create(const std::string& cloneId) { return createPopup<cSplicerPopup>(cloneId); }
    bool init(const std::string& cloneId);

    /// Soon points at the group that the tutorial's step asks for.
    void createTutorialHands();

protected:
    enum class Side { Left, Right };

    // What a mission's splicer does differently.
    virtual std::vector<std::string> getOfferedGroups(Side side) const;
    /// Whether entries that lead to no new job are dimmed and listed last.
    virtual bool guidesToNewJobs() const { return true; }
    /// Shows what the pair makes; `result` is null when that is nothing. True when it may be spliced.
    virtual bool judge(const cJobStaticData* result);
    virtual void spliceButtonPressed(const cJobStaticData& result);
    virtual void backButtonPressed();
    virtual void exitButtonPressed();

    const std::string& getCloneID() const { return mCloneId; }
    /// Starts the splice in the clone's slot and hands over to the progress popup. False when it did not start.
    bool startSplicing(const cJobStaticData& job, const std::string& ownWord);

private:
    struct sList {
        Side side = Side::Left;
        cDragList view;
        std::vector<cJobButton*> buttons; ///< top to bottom
        std::string group;                ///< whose jobs are listed; empty while the groups are
        float groupsScroll = 0;           ///< where the groups were left
        const cJobStaticData* job = nullptr;
        engine::Weak<cJobButton> pressed;
        engine::Color pressedColor;
    };

    // The lists (SplicerPopupLists.cpp)
    void setUpLists();
    /// The windows are only as tall as the longest list that they can show.
    void fitListsToJobs();
    void refreshTargetButtonsList(sList& list);
    void sortTargetButtonsList(sList& list);
    cJobButton* addButton(sList& list, const std::string& name, const std::string& text, engine::Color color);
    void listGroups(sList& list);
    void listJobs(sList& list);
    void openGroup(sList& list, const std::string& group);
    void leaveGroup(sList& list);
    static cJobButton* findButtonAt(const sList& list, engine::Vec2 worldPoint);
    static void releasePressedButton(sList& list);
    void onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    // The tutorial's one path through the lists
    static bool mayOpenGroup(const sList& list, const std::string& group);
    void pointAtTutorialEntry(const sList& list);
    void followTutorial(const sList& list);

    void pickJob(sList& list, const cJobStaticData& job);
    void showParent(const sList& list);
    const cJobStaticData* getResult() const;
    void refreshSpliceValidation();
    bool refuse(const cJobStaticData& job);

    std::string mCloneId;
    std::array<sList, 2> mLists;
    bool mListScrolled = false; ///< The finger that is down has dragged a list.
};
