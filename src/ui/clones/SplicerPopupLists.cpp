// The gene splicer's two lists: what they offer, how they follow the finger, and the tutorial's one path through them.
#include "ui/clones/SplicerPopup.h"

#include "city/TutorialSteps.h"
#include "game/GameManager.h"
#include "town/SplicerSystem.h"
#include "town/TerrainNPC.h"
#include "ui/PressTints.h"
#include "ui/clones/JobButton.h"

#include <algorithm>
#include <numeric>

using namespace engine;

namespace {

// A button's tag is its opacity too, and sorts the list.
constexpr int kNormalTag = 255;
constexpr int kDimmedTag = 85;

// In button heights.
constexpr float kRowPitch = 1.1f;
constexpr float kLengthPerRow = 1.25f;

constexpr Color kBackButtonColor{110, 110, 110};
/// Room for one entry, though there be none.
constexpr float kLeastWindow = 40;
constexpr float kSnapSeconds = 0.2f;

// The group and job strings are also node names: addButton() names entries the same way, so one
// string both checks a choice and finds the button to point at.
struct sTutorialPick {
    int step;
    const char* group;
    const char* job;
};
/// In the order of the sides.
constexpr sTutorialPick kTutorialPicks[] = {{tutorial::kPickMayor, "Administration", "Mayor"},
                                            {tutorial::kPickMechanic, "Technical", "Mechanic"}};

// The parameter is auto because sList is private to the popup and cannot be named out here. The
// side is the array index, Left 0 and Right 1.
const sTutorialPick& tutorialPickOf(const auto& list)
{
    return kTutorialPicks[static_cast<std::size_t>(list.side)];
}

// Where the hand stands, in fractions of its target's size.
constexpr Vec2 kHandOnEntry{0, -1.25f};
constexpr Vec2 kHandOnSpliceButton{0.5f, -0.05f};
constexpr float kHandGlobalZ = kBarsGlobalZ - 1;

/// The hand is lifted out of the list's order, so that the entries below do not cover it.
void pointAt(Node& entry, Vec2 spot)
{
    if (Node* hand = cGameManager::getInstance()->createTutorialHand(&entry)) {
        // On an entry of 100 by 40, kHandOnEntry gives 0 and 40 * -1.25 = -50.
        hand->setPosition({entry.contentSize().width * spot.x, entry.contentSize().height * spot.y});
        hand->setGlobalZ(kHandGlobalZ);
    }
}

/// Half way to white, so that letters in a dark group's colour can be read on grey.
Color paled(Color color)
{
    // std::midpoint rounds towards its first argument, so a channel of 100 becomes 177, not 178.
    const auto pale = [](std::uint8_t channel) { return std::midpoint(channel, kWhite.r); };
    return {pale(color.r), pale(color.g), pale(color.b)};
}

// Sets opacity and tag together. The tag takes effect at the next sort, so this has to run before
// sortTargetButtonsList(), as it does while a list is being filled.
void dim(cJobButton& button)
{
    button.setOpacity(kDimmedTag);
    button.setTag(kDimmedTag);
}

} // namespace

void cSplicerPopup::setUpLists()
{
    mLists[0].view = cDragList(layout(), "left");
    mLists[1].view = cDragList(layout(), "right");
    // An sList starts as Side::Left, so the second one needs its side before the refresh below
    // asks which groups that side offers.
    mLists[1].side = Side::Right;
    for (sList& list : mLists)
        refreshTargetButtonsList(list);
    // Comes after the refresh because the first length it measures is that of the group lists
    // already on show.
    fitListsToJobs();

    // A cancelled touch ends like a lifted finger, so the pressed colour, the scroll flag and the
    // snap back are settled either way.
    const auto ended = [this](const Touch& touch) { onTouchEnded(touch); };
    addTouchListener({.began =
                          [this](const Touch& touch) {
                              onTouchBegan(touch);
                              return true;
                          },
                      .moved = [this](const Touch& touch) { onTouchMoved(touch); },
                      .ended = ended,
                      .cancelled = ended});
}

// Measures by building: each offered group is opened in turn without sound or scrolling, its
// length is noted, and then the groups are listed again. Both windows and the frame shrink by the
// same amount. With a window of 300 and a tallest list of 220, that is 80; a list taller than the
// window gives 0, so nothing grows.
void cSplicerPopup::fitListsToJobs()
{
    float tallest = kLeastWindow;
    for (sList& list : mLists) {
        if (!list.view.content())
            return;
        tallest = std::max(tallest, list.view.length());
        for (const std::string& group : getOfferedGroups(list.side)) {
            list.group = group;
            refreshTargetButtonsList(list);
            tallest = std::max(tallest, list.view.length());
        }
        // An empty group makes the refresh list the groups again; otherwise the list would open on
        // the last group measured.
        list.group.clear();
        refreshTargetButtonsList(list);
    }
    const float spare = std::max(0.0f, mLists[0].view.windowHeight() - tallest);
    for (sList& list : mLists)
        list.view.shortenWindow(spare);
    shortenFrame(spare, {"well_left", "well_right"}, {"tip_label_node"});
}

// ---- Entries ----

void cSplicerPopup::refreshTargetButtonsList(sList& list)
{
    if (!list.view.content())
        return;
    // The buttons are children of the content and list.buttons holds plain pointers to them, so
    // both are emptied together.
    list.view.content()->removeAllChildren();
    list.buttons.clear();
    if (list.group.empty())
        listGroups(list);
    else
        listJobs(list);
    sortTargetButtonsList(list);
}

// Places buttons from the top down, the undimmed ones first. The sort is stable, so equal tags
// keep the order in which they were added. Despite its name, rows sums heights: three buttons of
// height 20 stand at 0, -22 and -44, and the length is 1.25 * 60 = 75.
void cSplicerPopup::sortTargetButtonsList(sList& list)
{
    std::ranges::stable_sort(list.buttons, std::greater{}, &Node::tag);
    float rows = 0;
    for (cJobButton* button : list.buttons) {
        button->setPosition({0, -kRowPitch * rows});
        rows += button->contentSize().height;
    }
    list.view.setLength(kLengthPerRow * rows);
}

cJobButton* cSplicerPopup::addButton(sList& list, const std::string& name, const std::string& text, Color color)
{
    cJobButton* button = cJobButton::create();
    button->setName(name);
    button->setText(text);
    button->setColor(color);
    button->setTag(kNormalTag);
    list.view.content()->addChild(button);
    list.buttons.push_back(button);
    return button;
}

std::vector<std::string> cSplicerPopup::getOfferedGroups(Side /*side*/) const
{
    return game()->getSplicer()->getUnlockedGroups();
}

void cSplicerPopup::listGroups(sList& list)
{
    bool anyPromising = false;
    for (const std::string& group : getOfferedGroups(list.side)) {
        cJobButton* button =
            addButton(list, group, localized("JobData_Group " + group), cSplicerSystem::getJobGroupColor(group));
        // The group is captured as a copy, since the loop's string is gone by the time of a tap;
        // the list is an element of mLists and can be held by reference.
        button->onEndedCallback = [this, &list, group] { openGroup(list, group); };
        // Without guidance the first group already counts as promising, so nothing is dimmed and
        // the visitor text stays away unless no group is offered at all.
        if (!guidesToNewJobs() || game()->getSplicer()->jobGroupHasPossibleCombo(group))
            anyPromising = true;
        else
            dim(*button);
    }

    // With nothing left to discover, a visitor's special gene is the way on.
    if (!anyPromising && !game()->getTerrainNPC()->getSpecialGeneGuestIDs().empty())
        setString("select_text", localized("Special_FindVisitor") + "\n" + localized("Special_GeneInTown"));
}

void cSplicerPopup::listJobs(sList& list)
{
    // Added first and never dimmed, so the stable sort leaves it on top.
    cJobButton* back = addButton(list, "BACKBTN", localized("Splicer_Back"), kBackButtonColor);
    back->setTextColor(paled(cSplicerSystem::getJobGroupColor(list.group)));
    back->onEndedCallback = [this, &list] { leaveGroup(list); };

    for (const cJobStaticData* job : game()->getSplicer()->getUnlockedJobsByGroup(list.group)) {
        if (!job)
            continue;
        cJobButton* button =
            addButton(list, job->name, job->getDisplayName(), cSplicerSystem::getJobGroupColor(job->group));
        // The buttons are new after each refresh, so the mark is restored from the job that the
        // list remembers.
        button->setSelected(job == list.job);
        button->onEndedCallback = [this, &list, job] { pickJob(list, *job); };
        if (guidesToNewJobs() && !game()->getSplicer()->jobHasPossibleCombo(job->name))
            dim(*button);
    }
}

void cSplicerPopup::openGroup(sList& list, const std::string& group)
{
    if (!mayOpenGroup(list, group))
        return;
    playTapSound();
    // The argument may live in the callback of the button that was tapped, which the refresh
    // removes. It is copied here and not read after that.
    list.group = group;
    // Noted before scrollTo(0) discards it; leaveGroup() scrolls back to it.
    list.groupsScroll = list.view.scrolled();
    refreshTargetButtonsList(list);
    list.view.scrollTo(0);
    pointAtTutorialEntry(list);
}

void cSplicerPopup::leaveGroup(sList& list)
{
    // While the tutorial runs, an opened group stays open, so its back button changes nothing in
    // the list.
    if (game()->isTutorialRunning())
        return;
    playTapSound();
    list.group.clear();
    refreshTargetButtonsList(list);
    list.view.scrollTo(list.groupsScroll);
}

// ---- Touches ----

cJobButton* cSplicerPopup::findButtonAt(const sList& list, Vec2 worldPoint)
{
    // Entries scrolled out of the window still have a position, so a point outside the window must
    // not reach them.
    if (!list.view.contains(worldPoint))
        return nullptr;
    const auto hit = std::ranges::find_if(list.buttons, [&](auto* button) { return button->isTouched(worldPoint); });
    return hit == list.buttons.end() ? nullptr : *hit;
}

void cSplicerPopup::releasePressedButton(sList& list)
{
    // The button may have been removed by a refresh since it was pressed, which is why the pointer
    // is weak and tested.
    if (list.pressed)
        list.pressed->setColor(list.pressedColor);
    list.pressed = nullptr;
}

void cSplicerPopup::onTouchBegan(const Touch& touch)
{
    for (sList& list : mLists) {
        if (cJobButton* button = findButtonAt(list, touch.location)) {
            // Releasing first matters when the same button is pressed again: its tint would
            // otherwise be stored as the colour to restore.
            releasePressedButton(list);
            list.pressed = button;
            list.pressedColor = button->getColor();
            button->setColor(kPressedTint);
        }
    }
}

void cSplicerPopup::onTouchMoved(const Touch& touch)
{
    for (sList& list : mLists) {
        if (list.view.follow(touch)) {
            mListScrolled = true;
            releasePressedButton(list);
        }
    }
}

void cSplicerPopup::onTouchEnded(const Touch& touch)
{
    // Reads the flag and clears it for the next touch in one step. The flag is shared, so dragging
    // either list keeps the touch from counting as a tap in both.
    const bool tapped = !std::exchange(mListScrolled, false);
    for (sList& list : mLists) {
        releasePressedButton(list);
        list.view.snapBack(kSnapSeconds);
        if (const cJobButton* hit = tapped ? findButtonAt(list, touch.location) : nullptr) {
            for (cJobButton* button : list.buttons)
                button->setSelected(button == hit);
            // The callback may rebuild the list and remove this button, so hit is not used
            // afterwards; the tutorial looks at the list instead.
            hit->runOnEndedCallback();
            followTutorial(list);
        }
    }
}

// ---- The tutorial ----

bool cSplicerPopup::mayOpenGroup(const sList& list, const std::string& group)
{
    // During the tutorial a list opens one group, and at its own step alone: at kPickMayor the
    // left list opens "Administration" and the right list opens nothing.
    const int step = game()->checkTutorial();
    return step == kTutorialOver || (step == tutorialPickOf(list).step && group == tutorialPickOf(list).group);
}

void cSplicerPopup::createTutorialHands()
{
    for (const sList& list : mLists)
        pointAtTutorialEntry(list);
}

void cSplicerPopup::pointAtTutorialEntry(const sList& list)
{
    const sTutorialPick& pick = tutorialPickOf(list);
    if (game()->checkTutorial() != pick.step || !list.view.content())
        return;
    // A group's hand goes with its button when the group is opened.
    const Weak<Node> entry = list.view.content()->child(list.group.empty() ? pick.group : pick.job);
    // The popup may have moved on during the delay, so the entry and the step are both checked
    // again before the hand appears.
    after(tutorial::kHandDelay, [entry, step = pick.step] {
        if (entry && entry->isRunning() && game()->checkTutorial() == step)
            pointAt(*entry, kHandOnEntry);
    });
}

void cSplicerPopup::followTutorial(const sList& list)
{
    const sTutorialPick& pick = tutorialPickOf(list);
    // Runs after each tap in a list, but goes on only once the list holds the step's job; opening
    // the group is not enough.
    if (game()->checkTutorial() != pick.step || !list.job || list.job->name != pick.job)
        return;
    game()->removeTutorialHand();
    game()->advanceTutorial();
    // The step is read anew after advancing, because either list may have been the one that moved
    // it.
    if (game()->checkTutorial() == tutorial::kStartSplice)
        pointHandAt("SpliceButton/SpliceValidSprite", kHandOnSpliceButton, tutorial::kHandDelay);
}
