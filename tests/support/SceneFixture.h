// An empty running scene, with time and fingers under the test's control.
#pragma once

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace test {

// The constructor runs the scene and one frame, so a test's body starts with a scene that has
// already ticked.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture()
    {
        engine::Director::instance().runScene(scene);
        frames(1);
    }

    static void frames(int count)
    {
        // A frame lasts a sixtieth of a second, so frames(60) moves time on by one second; zero or
        // less does nothing.
        while (count-- > 0)
            engine::Director::instance().tick(1.0f / 60);
    }

    static engine::InputDispatcher& input() { return engine::Director::instance().input(); }
    static void press(engine::Vec2 at, int finger = 0) { input().touchesBegan({{{finger, at}}}); }
    static void slide(engine::Vec2 to, int finger = 0) { input().touchesMoved({{{finger, to}}}); }
    static void lift(engine::Vec2 at, int finger = 0) { input().touchesEnded({{{finger, at}}}); }
    // No frame passes between the two, so time stands still during a tap.
    static void tap(engine::Vec2 at)
    {
        press(at);
        lift(at);
    }

    template <class T = engine::Node>
    static T* add(engine::Node* parent, int z = 0)
    {
        T* node = engine::make<T>();
        parent->addChild(node, z);
        return node;
    }

    // Declared last, yet made before the constructor's body, which hands it to the director.
    engine::Scene* scene = engine::make<engine::Scene>();
};

} // namespace test
