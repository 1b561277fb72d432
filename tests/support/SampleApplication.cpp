/*
 * Builds a scene from a layout text and generated pictures, logs what the user does to it, and
 * checks how it looks afterwards. At launch the resources are written, the layout is loaded and a
 * masked picture is added; touch, key and background events then go through record into events. A
 * tap on play also changes a label and slides the flag, and expectPlayedLook probes a picture for
 * the result.
 */
#include "support/SampleApplication.h"

#include "engine/layout/Layout.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextField.h"
#include "support/Pictures.h"

namespace test {
namespace {

using namespace engine;

// The probes in expectPlayedLook depend on these positions and colours and on the slide from x 100
// to 300, so a change here has to be matched there.
constexpr const char* kLayout = R"(
font body fonts/04b03.ttf
font title fonts/Sins.ttf
root size=426,568
text heading font=title size=24 at=213,540 outline=2,#3d96f2 string="AVATAR Town 小镇"
text story font=body size=11 at=213,485 area=280,0 string="Splice two jobs, house the clone. 把两种职业拼接成新的职业，然后建造工作场所。クローンの町へようこそ。 클론 마을에 오신 것을 환영합니다."
text small font=body size=7 at=213,440 string="Tiny type: illicit millimetres, 1,234,567 coins, 50%"
sprite flag picture=flag.png at=100,400
node play at=120,340
  button button picture=flag.png size=80,30
  text label font=body size=12 string=Play
button covered picture=flag.png size=60,30 at=220,340
panel cover fill=#ffc233 touch size=70,40 at=185,320
button secret picture=flag.png at=300,340 hidden
button outside picture=flag.png at=20,340
scroll list fill=#444 size=120,100 inner=120,200 at=70,180
  for i 0..3
    panel row fill=#00f touch size=100,40 at=10,155-$i*50
      text label font=body size=12 at=50%,50% string="Row $i"
  panel foot fill=#0f0 size=120,4
field name font=body size=150,24 points=12 at=213,60 color=#fff placeholder="Your name"

clip slide 0.2
  key flag x 0:100 0.2:300
)";

/// A blue square seen through the opaque upper half of a picture.
Node* makeMasked()
{
    auto* clipper = make<ClippingNode>(Sprite::create("half.png"));
    clipper->setPosition({280, 230});
    Sprite* content = Sprite::create("blue.png");
    // Twice the scale of the mask's picture, so the mask alone decides where the blue ends.
    content->setScale(2);
    clipper->addChild(content);
    return clipper;
}

} // namespace

bool SampleApplication::didFinishLaunching()
{
    // The resources have to exist before loadLayout, since the layout names flag.png and is itself
    // one of them.
    putPicture("flag.png", 80, kRed, kGreen);
    putPicture("half.png", 80, kRed, {0, 0, 0, 0});
    putPicture("blue.png", 80, kBlue, kBlue);
    putResource("sample.csb", kLayout);
    Node* root = loadLayout("sample.csb");
    if (!root)
        return false;
    root->addChild(makeMasked());

    root->require<Widget>("play/button")->setTouchHandler([this, root](TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        record("play");
        root->require<Text>("play/label")->setString("Played");
        playTimeline(root, "sample.csb", "slide", Loop::No);
    });
    root->addKeyListener([this](int key) { record(key == kKeyBack ? "back" : "key"); });
    // Judged by the second finger's step to the right; a step of zero counts as a pinch.
    root->addMultiTouchListener({.moved = [this](std::span<const Touch> fingers) {
        if (fingers.size() == 2)
            record(fingers[1].delta().x > 0 ? "spread" : "pinch");
    }});

    auto* scene = make<Scene>();
    scene->addChild(root);
    Director::instance().runScene(scene);
    return true;
}

void SampleApplication::didEnterBackground()
{
    Director::instance().stopAnimation();
    record("background");
}

void SampleApplication::willEnterForeground()
{
    Director::instance().startAnimation();
    record("foreground");
}

void SampleApplication::record(const std::string& event)
{
    // Just a direct repeat is dropped: spread, spread, pinch, spread is kept as spread, pinch,
    // spread.
    if (events.empty() || events.back() != event)
        events.push_back(event);
}

void SampleApplication::expectPlayedLook(const Image& shot)
{
    // World points, with y upwards. After the slide the flag stands at (300, 400), so y 410 falls
    // in its red half and 390 in its green one, while (100, 410) is bare again.
    const struct {
        const char* what;
        Vec2 point;
        Rgba color;
    } kProbes[] = {
        {"where the flag started", {100, 410}, kUnpainted},
        {"the flag's upper half", {300, 410}, kRed},
        {"the flag's lower half", {300, 390}, kGreen},
        {"the list's foot", {130, 182}, kGreen},
        {"a row in the list", {90, 205}, kBlue},
        {"a row above the list", {90, 300}, kUnpainted},
        {"inside the mask", {280, 240}, kBlue},
        {"the mask's clear half", {280, 220}, kUnpainted},
        {"beside the mask", {310, 240}, kUnpainted},
    };
    for (const auto& [what, point, color] : kProbes)
        EXPECT_THAT(colorAt(shot, point), LooksLike(color)) << what;

    int inked = 0;
    // Half-point steps give 452 samples across the heading. The bounds reject both a missing text,
    // which would count 0, and a solid bar, which would count 452.
    for (float x = 100; x < 326; x += 0.5f)
        inked += colorAt(shot, {x, 540}) == Rgba{};
    EXPECT_THAT(inked, testing::AllOf(testing::Gt(40), testing::Lt(300))) << "white in the heading";
}

} // namespace test
