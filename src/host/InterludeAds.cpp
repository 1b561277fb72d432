/*
 * Plays a short interlude of stars and a countdown over the running scene, then reports it to the
 * listener as completed. `init` makes the one placement ready; `show` builds the nodes, starts a
 * timer and reports the start, and the timer leads to `finish`. While an interlude is showing,
 * `isReady` is false and a further `show` is answered with an error.
 */
#include "host/InterludeAds.h"

#include "engine/action/Actions.h"
#include "engine/render/Font.h"
#include "engine/scene/Director.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <numbers>

namespace host {
namespace {

using namespace engine;

constexpr float kAboveEverything = 1e6f;
constexpr Color kSpace{0x14, 0x1a, 0x47};
constexpr Color kGold{0xff, 0xc2, 0x33};
constexpr Color kCyan{0x4f, 0xdc, 0xf5};

Node* addDiamond(Node& parent, Vec2 position, float side, Rgba color)
{
    auto* diamond = make<Panel>();
    diamond->setBackground(color);
    diamond->setContentSize({side, side});
    diamond->setAnchor(kAnchorCenter);
    diamond->setRotation(45);
    diamond->setPosition(position);
    parent.addChild(diamond);
    return diamond;
}

// Turns start on the y axis: 0 gives (0, radius) and 0.25 gives (radius, 0).
Vec2 onCircle(float turns, float radius)
{
    const float angle = 2 * std::numbers::pi_v<float> * turns;
    return Vec2{std::sin(angle), std::cos(angle)} * radius;
}

/// Stars on a sunflower's spiral, which looks scattered and costs the game no random draws, flying outwards.
void addStars(Node& center)
{
    constexpr int kStars = 140;
    for (int i = 0; i < kStars; ++i) {
        // The square root keeps the stars evenly dense. Distances run from 24 * sqrt(12), about
        // 83, to 24 * sqrt(151), about 295, so the first star already lies outside the countdown's
        // ring at 52.
        const Vec2 position = onCircle(i * std::numbers::phi_v<float>, 24 * std::sqrt(i + 12.0f));
        // Runs through 0.2, 0.6, 1, 0.4, 0.8 and repeats. A nearer star is larger, more opaque and
        // faster: at 1 it ends 1.6 times as far out as it began.
        const float nearness = static_cast<float>(1 + i * 7 % 5) / 5;
        const Rgba color = withAlpha(i % 4 == 0 ? kCyan : kWhite, static_cast<std::uint8_t>(220 * nearness));
        addDiamond(center, position, 1 + 2 * nearness, color)
            ->runAction(act::moveBy(InterludeAds::kSeconds, position * (0.6f * nearness)));
    }
}

/// The seconds left, in a ring of diamonds that go out one by one.
void addCountdown(Node& center)
{
    constexpr int kMarks = 18;
    for (int i = 0; i < kMarks; ++i) {
        // Mark i has shrunk by share * 3 seconds: the first begins at about 0.017 s, and the last
        // ends just as the interlude does.
        const float share = static_cast<float>(i + 1) / kMarks;
        addDiamond(center, onCircle(share, 52), 8, withAlpha(kGold))
            ->runAction(act::sequence(act::delay(share * InterludeAds::kSeconds - 0.15f), act::scaleTo(0.15f, 0.3f)));
    }
    auto* digit = make<Text>(std::to_string(InterludeAds::kSeconds), std::string(kFallbackFont), 44.0f);
    digit->setName("seconds");
    // Shows 2 after one second and 1 after two; the lower bound keeps a third tick from showing 0.
    // The count is shared, so copies of the callback continue the same one.
    digit->schedule("count", 1, [digit, left = std::make_shared<int>(InterludeAds::kSeconds)](float) {
        digit->setString(std::to_string(std::max(1, --*left)));
    });
    center.addChild(digit);
}

Node* makeInterlude()
{
    auto* screen = make<Panel>();
    screen->setName("ad_interlude");
    screen->setContentSize(Director::instance().winSize());
    screen->setBackground(withAlpha(kSpace));
    screen->setTouchEnabled(true);
    screen->setGlobalZ(kAboveEverything);

    auto* center = make<Node>();
    center->setPosition(screen->contentSize().center());
    screen->addChild(center);
    addStars(*center);
    addCountdown(*center);
    return screen;
}

} // namespace

void InterludeAds::init()
{
    // A listener set after this call is not told and has to ask `isReady`.
    mInitialized = true;
    if (mListener)
        mListener->adReady(kPlacement);
}

bool InterludeAds::isReady(std::string_view placement) const
{
    return mInitialized && !mShowing && placement == kPlacement;
}

void InterludeAds::show(std::string_view placement)
{
    if (!isReady(placement)) {
        if (mListener)
            mListener->adFailed(AdError::NotReady, std::string(placement) + " is not ready");
        return;
    }
    mShowing = true;
    Node* interlude = makeInterlude();
    // With no running scene nothing is shown, but the timer below still completes the ad.
    if (Scene* scene = Director::instance().runningScene())
        scene->addChild(interlude);
    // Not the node's timer: the reward is due even if the scene changes meanwhile.
    Scheduler::instance().schedule(this, "finish", kSeconds, [this, shown = Weak<Node>(interlude)](float) {
        // The node may already have gone together with its scene.
        if (shown)
            shown->removeFromParent();
        finish();
    });
    if (mListener)
        mListener->adStarted(kPlacement);
}

void InterludeAds::finish()
{
    Scheduler::instance().unscheduleAll(this);
    // Cleared before the listener is called, so that `isReady` is true again inside `adFinished`.
    mShowing = false;
    if (mListener)
        mListener->adFinished(kPlacement, AdFinishState::Completed);
}

} // namespace host
