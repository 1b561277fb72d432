// Plays the town at random, under the eyes of the audit. Most inputs are taps on what can be tapped, which takes it
// deep into every screen. Its dice are seeded from the game's, so one seed replays a run.
#pragma once

#include "engine/base/Geometry.h"
#include "playtest/Audit.h"

#include <iosfwd>
#include <map>
#include <random>
#include <string>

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
    /// How often it has tried the button.
    int& wearOf(const engine::Node& button);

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

    /// False when it is covered or off screen.
    bool tryTap(engine::Node& node);
    bool tryTap(std::string_view path);
    void tapIfOnScreen(engine::Vec2 point);
    void tapFreeCell();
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
    int mInputsInPopup = 0;
    std::map<std::string, int> mWear;
    bool mIsHolding = false;
};

} // namespace playtest
