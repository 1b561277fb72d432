/*
 * Steps scenes frame by frame, sixty to the second, and checks when actions, timers and queued
 * work run. Time passes only through the fixture's frames, so the expected counts follow from
 * frame arithmetic and not from the speed of the machine. Several tests change the set of running
 * actions or timers midway to see what survives.
 */
#include "engine/action/Actions.h"
#include "support/SceneFixture.h"

#include <thread>

using namespace engine;
using Actions = test::SceneFixture;
using Timers = test::SceneFixture;

TEST_F(Actions, TweensFollowTheirCurveAndGroupsEndWithTheirLongestMember)
{
    Node* node = add(scene);
    bool done = false;
    node->runAction(act::sequence(
        act::parallel(act::moveBy(1, {100, 0}).eased(ease::quadIn), act::moveBy(0.5f, {0, 10}), act::fadeOut(0.5f)),
        act::call([&] { done = true; })));

    // After half a second the quadratic curve has covered 0.5 * 0.5 of 100, while the two shorter
    // members are already finished.
    frames(30);
    EXPECT_NEAR(node->position().x, 25, 0.01);
    EXPECT_NEAR(node->position().y, 10, 0.01);
    EXPECT_EQ(node->opacity(), 0);
    frames(29);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->actionCount(), 0);
}

TEST_F(Actions, LoopsKeepTimeAndAnInstantLoopRunsOnceAFrame)
{
    int timed = 0, instant = 0, counted = 0;
    scene->runAction(act::forever(act::after(0.025f, [&] { ++timed; })));
    scene->runAction(act::forever(act::call([&] { ++instant; })));
    scene->runAction(act::repeat(act::call([&] { ++counted; }), 3));
    EXPECT_EQ(instant, 0);

    // Ten seconds hold 400 periods of 0.025, and the extra frame absorbs rounding. An endless loop
    // of an instant action has to stop after one round per frame, or the frame would never end.
    frames(601);
    EXPECT_EQ(timed, 400);
    EXPECT_EQ(instant, 601);
    EXPECT_EQ(counted, 3);
}

TEST_F(Actions, WaitOutsideTheSceneAndEndOnlyWithCleanup)
{
    const Ref<Node> node = make<Node>();
    int calls = 0;
    node->runAction(act::forever(act::call([&] { ++calls; })), 7);
    frames(3);
    scene->addChild(node);
    frames(1);
    // Without cleanup the action only pauses. Two frames inside the scene therefore make two
    // calls.
    node->removeFromParent(Cleanup::No);
    frames(3);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(node->hasAction(7));

    node->removeFromParent();
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->hasAction(7));
}

TEST_F(Actions, ACallbackMayStopItsOwnActionAndStartAnotherForTheNextFrame)
{
    Node* node = add(scene);
    const Weak<Node> alive = node;
    // Stopping everything also ends the sequence that is running this callback, so its hide step
    // is not reached. The new sequence waits for the next frame, where the node's removal cuts off
    // the final call.
    const auto restart = [node] {
        node->stopAllActions();
        node->runAction(
            act::sequence(act::removeSelf(), act::call([] { FAIL() << "ran after its node was removed"; })));
    };
    node->runAction(act::sequence(act::call(restart), act::hide()));

    frames(1);
    EXPECT_TRUE(node->isVisible() && node->isRunning());
    frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(Timers, DoNotDriftAndThoseOfPlainObjectsOutliveTheScene)
{
    int ofNode = 0, ofObject = 0;
    scene->schedule("tick", 0.02f, [](float) { FAIL() << "was replaced"; });
    scene->schedule("tick", 0.02f, [&](float) { ++ofNode; });
    Scheduler::instance().schedule(&ofObject, "tick", 1, [&](float) { ++ofObject; });

    // Ten seconds hold 500 ticks of 0.02. A timer that restarted from zero after firing would fire
    // every second frame and reach just 300.
    frames(600);
    Director::instance().runScene(make<Scene>());
    frames(600);
    EXPECT_EQ(ofNode, 500);
    EXPECT_EQ(ofObject, 20);

    Scheduler::instance().unschedule(&ofObject, "tick");
    frames(120);
    EXPECT_EQ(ofObject, 20);
}

TEST_F(Timers, WorkFromAnyThreadRunsInALaterFrame)
{
    int stage = 0;
    std::thread([&] {
        runOnMainThread([&] {
            stage = 1;
            runOnMainThread([&] { stage = 2; });
        });
    }).join();

    // The work queued from within a task waits one more frame instead of joining the batch being
    // run.
    for (int expected : {0, 1, 2}) {
        EXPECT_EQ(stage, expected);
        frames(1);
    }
}
