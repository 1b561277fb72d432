// The heart game of the residence popup: hold the button until the heart fills its outline, then let go.
#pragma once

#include "core/Utilities.h"
#include "game/Controls.h"

/// Shows "residence_ui/heartButton.csb" at its own position, and plays in the residence popup's layout.
class cHeartGame : public engine::Node {
public:
    cHeartGame(engine::Node* popupLayout, std::string residenceId);

    void update(float dt) override;
    void stopHeartGrowingSFX();

private:
    enum class State { Idle, Growing, Shrinking, Flashing, Over };

    void onExit() override;
    void heartBtnHandler(engine::TouchPhase phase);
    void startGrowing();
    bool isFull() const;
    void showQuote();
    void earn();
    void fail();
    void endFlash();

    cControls mPopup;
    cControls mButton;
    cControls mHeartPopup; ///< Without a layout unless a heart is growing or shrinking.
    std::string mResidenceId;
    State mState = State::Idle;
    float mFullScale = 0; ///< The outline's scale. The heart takes the same time to fill any outline.
    float mHeartScale = 0;
    SoundId mGrowingSound = 0;
};
