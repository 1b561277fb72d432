/*
 * Plays the game with random inputs and fails when the game gets stuck or an audit objects. For
 * each input, play lets makeInput choose one by weight, dismisses a quit question, runs the audit
 * and watches the tutorial; at intervals goHome must find a way back to the open town. Inputs hand
 * over to each other when they do not fit the moment, and button choices lean on counters of
 * earlier taps and visits. Every choice is drawn through roll.
 */
#include "playtest/Monkey.h"

#include "city/BuildTerrain.h"
#include "city/GQBuildManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "game/GameManager.h"
#include "game/QuitPopup.h"
#include "playtest/Driver.h"
#include "playtest/Failure.h"
#include "playtest/Inspector.h"
#include "save/CityLayoutData.h"
#include "ui/clones/PackOpeningPopup.h"

#include <algorithm>
#include <numeric>
#include <ostream>

namespace playtest {
namespace {

using namespace engine;

constexpr int kInputsBetweenHomecomings = 400;
constexpr int kMostStepsHome = 400;
constexpr int kMostInputsInTutorialStep = 4000;
constexpr int kTriesForButton = 6;
constexpr int kBuildingsForHudButton = 8;
constexpr int kPatience = 20;
constexpr int kTapsToOpenBuilding = 3;
// Used for touches sent straight to the dispatcher. The probe of isTownCovered and the finger of
// holdButtonMeanwhile cannot overlap, since goHome runs only after makeInput has returned and the
// finger is lifted.
constexpr int kSecondFinger = 1;
constexpr Vec2 kFingertip{0, 16};
// The swipe runs level between two fixed points, whatever the size of the screen.
constexpr Vec2 kTearStart{110, 368};
constexpr Vec2 kTearEnd{330, 368};

cGameManager& game()
{
    return *cGameManager::getInstance();
}

InputDispatcher& input()
{
    return Director::instance().input();
}

Rect screen()
{
    return Director::instance().visibleRect();
}

bool isEditing()
{
    return game().getBuildManager()->isInEditMode();
}

bool isQuitPopupShown()
{
    return std::ranges::any_of(game().getGameScene()->children(),
                               [](Node* child) { return dynamic_cast<cQuitPopup*>(child) != nullptr; });
}

// A node at least as large as the screen both ways counts as a backdrop rather than a button, even
// if it takes touches.
bool isBlocker(const Node& node)
{
    return node.worldBox().size.width >= screen().size.width && node.worldBox().size.height >= screen().size.height;
}

void collectButtons(Node* node, std::vector<Node*>& found)
{
    // A hidden node ends the search of its whole branch, as its children cannot be seen either.
    // Disabled buttons and those centred off the screen are left out, but their children are still
    // looked at.
    if (!node || !node->isVisible())
        return;
    const auto* widget = dynamic_cast<const Widget*>(node);
    if (widget && widget->isTouchEnabled() && widget->isEnabled() && !isBlocker(*node) &&
        screen().contains(node->worldBox().center()))
        found.push_back(node);
    for (Node* child : node->children())
        collectButtons(child, found);
}

/// The box that asks for a rating is drawn over the popups, and takes every touch until it is answered.
Node* shownRatingBox()
{
    Node* layout = game().getSceneLayout();
    Node* box = layout ? layout->find("processing_popup") : nullptr;
    return box && box->isShown() ? box : nullptr;
}

/// Those of the open popup and the bars; without a popup, all.
std::vector<Node*> shownButtons()
{
    std::vector<Node*> found;
    // If the box has no usable button yet, the search goes on as if it were not there.
    if (Node* box = shownRatingBox()) {
        collectButtons(box, found);
        if (!found.empty())
            return found;
    }
    if (cGenericPopup* popup = game().getCurrentPopup()) {
        collectButtons(popup, found);
        collectButtons(game().getNotifBarLayer(), found);
    } else {
        collectButtons(game().getGameScene(), found);
    }
    return found;
}

/// Whether a blocker keeps touches from the town.
bool isTownCovered()
{
    // Probes with a real touch in the middle of the screen and asks who claimed it. The touch is
    // cancelled instead of ended, so that it does not count as a tap.
    const std::array<TouchPoint, 1> finger{{{kSecondFinger, screen().center()}}};
    input().touchesBegan(finger);
    const bool covered =
        std::ranges::any_of(input().claimants(kSecondFinger), [](const Node* node) { return isBlocker(*node); });
    input().touchesCancelled(finger);
    return covered;
}

bool isHome()
{
    // The probe comes last, so a touch is sent only when all the cheaper conditions hold.
    return !game().isNotDefaultMode(false) && game().getPacketQueue().empty() &&
           game().getTerrain()->isTouchEnabled() && game().getTerrain()->getIsScrollable() && !isTownCovered();
}

/// A packet waits to be slid open, and no box covers it.
bool isPacketShown()
{
    return dynamic_cast<cPackOpeningPopup*>(game().getCurrentPopup()) && !shownRatingBox();
}

} // namespace

// One draw from the shared engine seeds the monkey's own dice, so that later draws by the game do
// not shift its choices.
Monkey::Monkey(Driver& driver, std::ostream* trace) : mDriver(driver), mTrace(trace), mDice(randomEngine()()) {}

void Monkey::play(int inputs)
try {
    // The input number is a member because the trace and the failure message quote it. With 1000
    // inputs the way home is tried after 400, 800 and 1000.
    for (mInput = 1; mInput <= inputs; ++mInput) {
        makeInput();
        dismissQuitPopup();
        mAudit.check();
        watchTutorial();
        if (mInput % kInputsBetweenHomecomings == 0 || mInput == inputs)
            goHome();
    }
} catch (const std::exception& error) {
    // Other exceptions are turned into a Failure as well, so that the caller sees one kind of
    // error, with the input that led to it.
    throw Failure("input {}: {}", mInput, error.what());
}

void Monkey::makeInput()
{
    struct Input {
        int weight;
        void (Monkey::*make)();
    };
    // The weights are shares of their sum, 1012, so tapButton is chosen about 47 times in 100.
    // Changing one weight shifts the odds of all the others.
    static constexpr Input kInputs[] = {
        {480, &Monkey::tapButton},  {80, &Monkey::tapYes},     {140, &Monkey::tapBuilding},
        {90, &Monkey::tapAnywhere}, {60, &Monkey::followHand}, {30, &Monkey::holdButtonMeanwhile},
        {25, &Monkey::drag},        {30, &Monkey::pressBack},  {10, &Monkey::type},
        {35, &Monkey::wait},        {10, &Monkey::jumpClock},  {6, &Monkey::leaveAndReturn},
        {4, &Monkey::sendReward},   {12, &Monkey::runErrand},
    };
    if (isBored())
        return pressBack();
    int left = roll(
        std::transform_reduce(std::begin(kInputs), std::end(kInputs), 0, std::plus(), std::mem_fn(&Input::weight)));
    // Weights are taken off in table order until the number falls below zero. A roll of 500 leaves
    // 20 after tapButton, and tapYes then takes it to -60. The roll is less than the sum, so an
    // entry is always found.
    const auto chosen = std::ranges::find_if(kInputs, [&](const Input& kind) { return (left -= kind.weight) < 0; });
    (this->*chosen->make)();
}

// Also keeps the counters for this input, so it must run exactly once for each call of makeInput.
// The town without a popup is counted under the empty name.
bool Monkey::isBored()
{
    const Node* popup = game().getCurrentPopup();
    const std::string kind = popup ? kindOf(*popup) : "";
    // The first input in a popup counts as 0, so back becomes possible, one time in four, from the
    // 22nd input in the same kind of popup.
    mInputsInPopup = popup && kind == mPopupKind ? mInputsInPopup + 1 : 0;
    mPopupKind = kind;
    // The building's kind is kept while a popup is open, as it tells apart popups of one class
    // that were opened from different buildings.
    if (!popup)
        mBuildingKind.clear();
    ++mVisits[kind];
    return mInputsInPopup > kPatience && roll(4) == 0;
}

std::string Monkey::keyOf(const Node& button) const
{
    // The same path under another popup or building wears separately. The popup's kind is the one
    // seen at the start of this input, before the tap changes it.
    return mPopupKind + mBuildingKind + button.path();
}

int Monkey::wearOf(const Node& button) const
{
    const auto found = mWear.find(keyOf(button));
    return found == mWear.end() ? 0 : found->second;
}

// Counts the visits to the screen this button last led to. A button not tried yet gives 0, so it
// is preferred to those leading to known screens.
int Monkey::staleness(const Node& button) const
{
    const auto leadsTo = mLeadsTo.find(keyOf(button));
    if (leadsTo == mLeadsTo.end())
        return 0;
    const auto visits = mVisits.find(leadsTo->second);
    return visits == mVisits.end() ? 0 : visits->second;
}

void Monkey::watchTutorial()
{
    const int step = game().checkTutorial();
    // exchange stores the new step and gives back the old one, so the counter restarts whenever
    // the step changes.
    mInputsInStep = std::exchange(mTutorialStep, step) == step ? mInputsInStep + 1 : 0;
    if (step != kTutorialOver && mInputsInStep > kMostInputsInTutorialStep)
        throw Failure("the tutorial is stuck in step {}", step);
}

void Monkey::goHome()
{
    // The tutorial decides where the player may go, so neither the way back nor the saves are
    // checked while it runs.
    if (game().isTutorialRunning())
        return;
    for (int steps = 0; !isHome(); ++steps) {
        if (steps == kMostStepsHome)
            throw Failure("there is no way back to the town; the rewards waiting are \"{}\"",
                          game().getPacketQueueSaveData());
        stepTowardsHome();
        dismissQuitPopup();
        mDriver.wait(0.2);
        mAudit.check();
    }
    Audit::checkSaves();
}

void Monkey::stepTowardsHome()
{
    // The order matters: a packet has to be slid open, and a reward being placed needs a cell
    // before its yes button is of use. Otherwise the closing buttons are tried one after another,
    // and back is pressed only when none could be tapped. Tossing between yes and no gives both
    // answers a chance over repeated steps.
    if (isPacketShown()) {
        swipePacket();
    } else if (isEditing() && game().isPacketBusy()) {
        tapFreeCell();
        mDriver.wait(0.5);
        tryTap("yn_btns/yes");
    } else if (!tryTap("ok") && !tryTap("exit_button/button") && !tryTap(roll(2) == 0 ? "yn_btns/yes" : "no")) {
        pressBack();
    }
}

// ---- The inputs ----

void Monkey::tapButton()
{
    if (isPacketShown())
        return swipePacket();
    const bool isInTown = !game().isNotDefaultMode(true);
    // In the open town only one call in eight goes on to the buttons; the others visit a building.
    if (isInTown && roll(kBuildingsForHudButton) != 0)
        return tapBuilding();
    const std::vector<Node*> shown = shownButtons();
    // The Refs hold on to the buttons over several tries, as a missed tap is followed by another
    // pick from the same list.
    const std::vector<Ref<Node>> buttons(shown.begin(), shown.end());
    for (int tries = 0; tries < kTriesForButton && !buttons.empty(); ++tries) {
        // Of two, the one that leads to the screen seen least, else the less worn, so that deep screens are reached
        // as often as the near ones.
        Node& first = *buttons[roll(std::ssize(buttons))];
        Node& second = *buttons[roll(std::ssize(buttons))];
        const auto appeal = [this](const Node& button) { return std::pair(staleness(button), wearOf(button)); };
        // Pairs compare visits first and wear second, so (3, 9) wins over (5, 0). A tie goes to
        // the first.
        Node& button = appeal(first) <= appeal(second) ? first : second;
        const std::string key = keyOf(button);
        // Wear is counted before the tap, so a button that keeps being missed also loses its
        // appeal.
        ++mWear[key];
        if (tryTap(button)) {
            const Node* popup = game().getCurrentPopup();
            // The empty name stands for no popup, the same key isBored counts visits under.
            mLeadsTo[key] = popup ? kindOf(*popup) : "";
            return;
        }
    }
    wait();
}

void Monkey::tapYes()
{
    if (!tryTap("yn_btns/yes"))
        tapButton();
}

void Monkey::tapBuilding()
{
    if (game().getCurrentPopup())
        return tapButton();
    const auto& buildings = game().getCityLayoutSystem()->getBuildings();
    // A free cell is tapped half the time while editing, and one time in six otherwise. With no
    // buildings it is the only choice, and pickBuilding must not get an empty list.
    if (buildings.empty() || roll(isEditing() ? 2 : 6) == 0)
        return tapFreeCell();

    const cBuildingSaveData& building = pickBuilding(buildings);
    mBuildingKind = building.getKindName();
    const TileCell cell = building.getCoord();
    // The driver steps after the pan, so that the position read below is the one after the move.
    if (game().getTerrain()->isTouchEnabled() && !game().isTutorialRunning()) {
        game().getTerrain()->panToTile(cell.toVec2(), 0);
        mDriver.step();
    }
    tapIfOnScreen(game().getTerrain()->getWorldPosition(cell));
}

const cBuildingSaveData& Monkey::pickBuilding(const std::vector<cBuildingSaveData*>& buildings)
{
    // With nine homes and one altar, the altar comes up 1 time in 10 on this branch and 1 in 2 on
    // the other, 30 in 100 together.
    if (roll(2) == 0)
        return *buildings[roll(std::ssize(buildings))];
    // Of every kind alike, so that the one altar is visited as often as the many homes.
    std::map<std::string_view, std::vector<const cBuildingSaveData*>> byKind;
    for (const cBuildingSaveData* building : buildings)
        byKind[building->getKindName()].push_back(building);
    const auto& kind = std::next(byKind.begin(), roll(std::ssize(byKind)))->second;
    return *kind[roll(std::ssize(kind))];
}

void Monkey::runErrand()
{
    struct Errand {
        const char* building;
        std::array<const char*, 4> doors; ///< Tapped in turn, as far as they are shown.
    };
    // Deep screens that random taps seldom reach.
    static constexpr Errand kErrands[] = {
        {"Altar", {"special_button/button"}},
        {"MissionControl", {"special_button/button", "mission_list/slot0/button"}},
        // Builds the pod of a mission, whose crew then waits at the arrivals.
        {"MissionControl",
         {"special_button/button", "mission_list/slot0/button", "page_buttons/m_btn", "continue_btn/button"}},
        {"SpacePort", {"slot0/button", "splice_me_btn/button"}},
        {"SpacePort", {"slot1/button", "splice_me_btn/button"}},
        {"SpacePort", {"slot2/button", "splice_me_btn/button"}},
    };
    // An errand starts from the open town only; in any other state the input becomes an ordinary
    // button tap.
    if (game().getCurrentPopup() || isEditing() || game().isTutorialRunning() || !game().getTerrain()->isTouchEnabled())
        return tapButton();
    const Errand& errand = kErrands[roll(std::ssize(kErrands))];
    std::vector<const cBuildingSaveData*> found;
    std::ranges::copy_if(game().getCityLayoutSystem()->getBuildings(), std::back_inserter(found),
                         [&](const cBuildingSaveData* building) { return building->getKindName() == errand.building; });
    if (found.empty())
        return tapBuilding();
    say(fmt::format("errand to the {}", errand.building));
    mBuildingKind = errand.building;
    const cBuildingSaveData& building = *found[roll(std::ssize(found))];
    game().getTerrain()->panToTile(building.getCoord().toVec2(), 0);
    mDriver.step();
    // The first taps may end its arrival or start its work.
    for (int taps = 0; taps < kTapsToOpenBuilding && !game().getCurrentPopup(); ++taps) {
        tapIfOnScreen(game().getTerrain()->getWorldPosition(building.getCoord()));
        mDriver.wait(0.3);
    }
    for (const char* door : errand.doors) {
        // Waits before each door, so that the screen opened by the last one can appear. Places
        // left empty in the list are null and end the errand, as does a door that is not shown or
        // is missed.
        mDriver.wait(0.5);
        if (!door || !tryTap(door))
            return;
    }
}

void Monkey::tapFreeCell()
{
    constexpr int kReach = 30;
    constexpr int kTries = 200;
    cBuildTerrain& terrain = *game().getTerrain();
    TileCell cell;
    // The first round always draws, as the cell has no drawn value yet. Coordinates run from -30
    // to 29, and after 200 draws the last cell is used even if it is not visible.
    for (int tries = 0; tries < kTries && (tries == 0 || !terrain.isSquareVisible(cell)); ++tries)
        cell = {roll(2 * kReach) - kReach, roll(2 * kReach) - kReach};
    if (terrain.isTouchEnabled() && !game().isTutorialRunning()) {
        terrain.panToTile(cell.toVec2(), 0);
        mDriver.step();
    }
    tapIfOnScreen(terrain.getWorldPosition(cell));
}

void Monkey::tapAnywhere()
{
    tapIfOnScreen(anyPoint());
}

void Monkey::followHand()
{
    if (!game().isTutorialRunning())
        return tapButton();
    if (const std::vector<Node*> hands = findAll("tutorialHand"); !hands.empty())
        tapIfOnScreen(hands.back()->worldBox().origin + kFingertip);
    mDriver.wait(0.5);
}

void Monkey::holdButtonMeanwhile()
{
    const std::vector<Node*> buttons = shownButtons();
    // The nested makeInput may pick this input again; the flag then makes it do nothing, so the
    // one finger is not put down twice.
    if (buttons.empty() || mIsHolding)
        return;
    const Node& button = *buttons[roll(std::ssize(buttons))];
    say("hold " + button.path());
    // The point is copied, because the input made meanwhile may remove the button. The finger is
    // lifted where it was put down.
    const std::array<TouchPoint, 1> finger{{{kSecondFinger, button.worldBox().center()}}};
    input().touchesBegan(finger);
    mIsHolding = true;
    makeInput();
    dismissQuitPopup();
    mIsHolding = false;
    say("let go");
    input().touchesEnded(finger);
    mDriver.step();
}

void Monkey::drag()
{
    const Vec2 from = anyPoint();
    const Vec2 to = anyPoint();
    say(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    mDriver.drag(from, to);
}

void Monkey::swipePacket()
{
    say("swipe the packet");
    mDriver.drag(kTearStart, kTearEnd);
}

void Monkey::pressBack()
{
    say("key back");
    mDriver.pressBack();
}

void Monkey::type()
{
    // Includes blanks, a line break, format marks and the "|" that save lines put between fields,
    // to test that typed text survives them.
    static constexpr std::array kTexts{"Ada", "two words", "a|b,c~d^", "%s%n{}", "\xE5\x9F\x8E\xE5\xB8\x82", "\n", "-"};
    if (!input().focus())
        return tapButton();
    const char* text = kTexts[roll(kTexts.size())];
    say(fmt::format("type {}", text));
    mDriver.type(text);
}

void Monkey::wait()
{
    const int frames = 1 + roll(Driver::kFramesPerSecond);
    say(fmt::format("wait {} frames", frames));
    mDriver.step(frames);
}

void Monkey::jumpClock()
{
    // Repeated entries are likelier: 30 seconds comes up 2 times in 12. Two entries are negative
    // and turn the clock back.
    static constexpr std::array<Seconds, 12> kJumps{-kHour, -5,    30,        30,        600,  600,
                                                    kHour,  kHour, 5 * kHour, 5 * kHour, kDay, 9 * kDay};
    const Seconds seconds = kJumps[roll(kJumps.size())];
    say(fmt::format("jump {}", seconds));
    engine::clock::advance(static_cast<double>(seconds));
}

void Monkey::leaveAndReturn()
{
    say("background, foreground");
    mDriver.enterBackground();
    // The saves are checked while the game is in the background, before a clock jump or the return
    // can change anything.
    Audit::checkSaves();
    if (roll(2) == 0)
        jumpClock();
    mDriver.enterForeground();
}

void Monkey::sendReward()
{
    if (game().isTutorialRunning())
        return;
    say("a reward arrives");
    roll(3) == 0 ? game().getGiftPacketReward("") : mAudit.giveReward();
    mDriver.step();
}

// ---- Their parts ----

bool Monkey::tryTap(Node& node)
try {
    // The line is written before the tap, so the trace shows the target even if the tap brings the
    // run down. Only a Failure counts as a miss; other exceptions end the run.
    say("tap " + node.path());
    mDriver.tap(node);
    return true;
} catch (const Failure&) {
    say("  (missed)");
    return false;
}

bool Monkey::tryTap(std::string_view path)
{
    const std::vector<Node*> shown = findAll(path);
    // Of several matches the one drawn last is tapped. False means not shown or missed, which lets
    // callers chain their tries.
    return !shown.empty() && tryTap(*shown.back());
}

void Monkey::tapIfOnScreen(Vec2 point)
{
    if (!screen().contains(point))
        return;
    say(fmt::format("tap {:.0f} {:.0f}", point.x, point.y));
    mDriver.tap(point);
}

/// Its "yes" would end the run.
void Monkey::dismissQuitPopup()
{
    if (isQuitPopupShown())
        pressBack();
}

void Monkey::say(std::string_view text) const
{
    const Node* popup = game().getCurrentPopup();
    // The flush after each line keeps the trace complete up to a crash.
    if (mTrace)
        *mTrace << mInput << ": " << text << (popup ? "  # in " + kindOf(*popup) : "") << std::endl;
}

int Monkey::roll(int count)
{
    // Gives 0 to count - 1. The count must be above zero, so callers check for empty lists first.
    return static_cast<int>(mDice() % static_cast<unsigned>(count));
}

Vec2 Monkey::anyPoint()
{
    const Rect area = screen();
    // Keeps off the left and bottom edges: a width of 320 gives 1 to 319.
    return area.origin +
           Vec2{1 + roll(static_cast<int>(area.size.width) - 1), 1 + roll(static_cast<int>(area.size.height) - 1)};
}

} // namespace playtest
