// Plays the town at random, under the eyes of the audit. Most inputs are taps on what can be tapped, which takes it
// deep into every screen. Its dice are seeded from the game's, so one seed replays a run.
#pragma once

#include "engine/base/Geometry.h"
#include "playtest/Audit.h"

#include <iosfwd>
#include <map>
#include <random>
#include <string>
#include <vector>

class cBuildingSaveData;

namespace engine {
class Node;
}

namespace playtest {

class Driver;

class Monkey {
public:
    /// `trace`, if any, gets a line before each input.
    Monkey(Driver& driver, std::ostream* trace);

    /// Ends, like every few hundred inputs, by finding the way back to a town that takes touches. Throws a Failure.
    void play(int inputs);

private:
    void makeInput();
    void goHome();
    void stepTowardsHome();
    void watchTutorial();
    /// Whether it has been in one popup for long enough.
    bool isBored();
    /// Names a button of the current popup.
    std::string keyOf(const engine::Node& button) const;
    /// How often it has tried the button.
    int wearOf(const engine::Node& button) const;
    /// How often it has been in the popup that the button last led to.
    int staleness(const engine::Node& button) const;

    void tapButton();
    void tapYes();
    void tapBuilding();
    void tapAnywhere();
    void followHand();
    void holdButtonMeanwhile();
    void drag();
    void pressBack();
    void type();
    void wait();
    void jumpClock();
    void leaveAndReturn();
    void sendReward();
    /// Goes by a known way to a screen deep inside a building.
    void runErrand();

    /// False when it is covered or off screen.
    bool tryTap(engine::Node& node);
    bool tryTap(std::string_view path);
    void tapIfOnScreen(engine::Vec2 point);
    void tapFreeCell();
    const cBuildingSaveData& pickBuilding(const std::vector<cBuildingSaveData*>& buildings);
    void swipePacket();
    void dismissQuitPopup();
    void say(std::string_view input) const;

    int roll(int count);
    engine::Vec2 anyPoint();

    Driver& mDriver;
    std::ostream* mTrace;
    std::mt19937 mDice;
    Audit mAudit;
    int mInput = 0;
    int mTutorialStep = 0;
    int mInputsInStep = 0;
    std::string mPopupKind;
    std::string mBuildingKind; ///< Of the building tapped last, whose popups may be open; a kind of popup serves many.
    int mInputsInPopup = 0;
    std::map<std::string, int> mWear;
    std::map<std::string, std::string> mLeadsTo; ///< Of a button, the kind of popup that its last tap left open.
    std::map<std::string, int> mVisits;          ///< Of a kind of popup, the inputs made in it.
    bool mIsHolding = false;
};

} // namespace playtest
