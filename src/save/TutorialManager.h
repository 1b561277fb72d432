// Moves the tutorial step that the user data keeps.
#pragma once

#include <memory>

class cTutorialManager {
public:
    static std::unique_ptr<cTutorialManager> create();

    /// Raises the step by one and reports it to the analytics. Starting the new step is up to the caller.
    void advanceTutorial();
};
