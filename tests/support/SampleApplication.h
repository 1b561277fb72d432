// A small application with one of everything that the engine draws and touches, for testing what drives applications.
#pragma once

#include "engine/Application.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace test {

class SampleApplication : public engine::Application {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    /// Checks a picture of the scene in which "play" was tapped and the list was dragged to its end.
    static void expectPlayedLook(const engine::Image& shot);

    /// What it has heard, oldest first. An event that repeats is listed once.
    std::vector<std::string> events;

protected:
    virtual void record(const std::string& event);
};

} // namespace test
