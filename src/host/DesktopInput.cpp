/*
 * SDL's mouse, finger and key events become touches and text for the engine's input dispatcher.
 * Each finger that is down sits in a map under SDL's id, with a small touch id of its own, and the
 * left mouse button counts as one more finger. Movements are only noted in the map; they go out
 * together on the next `update`, or before a press or release so that the order holds. The wheel
 * plays two fingers of its own, which are lifted before a real press begins.
 */
#include "host/DesktopInput.h"

#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "host/Window.h"

#include <SDL.h>

#include <algorithm>

namespace host {
namespace {

using namespace engine;

constexpr std::int64_t kMouseFinger = -1;

InputDispatcher& input()
{
    return Director::instance().input();
}

// SDL gives a finger's place as a share of the window, from 0 to 1: x = 0.5 in a window 1280
// pixels wide is pixel 640.
Vec2 fingerPoint(const SDL_TouchFingerEvent& finger)
{
    const Size window = View::instance().windowSize();
    return View::instance().pixelToWorld({finger.x * window.width, finger.y * window.height});
}

void pressKey(const SDL_Keysym& key)
{
    // Ordinary characters arrive as SDL_TEXTINPUT; these keys produce no such event.
    if (key.sym == SDLK_BACKSPACE) {
        input().deleteBackward();
    } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
        input().insertText("\n");
    } else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) {
        // SDL hands over a copy of the clipboard that the caller must release with SDL_free.
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        input().insertText(pasted.get());
    }
}

} // namespace

DesktopInput::DesktopInput(const Window& window) : mWindow(window)
{
    // SDL can start with text input already on, so it is turned off until the view asks for it.
    SDL_StopTextInput();
    View::instance().setTextInputHook([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
}

DesktopInput::~DesktopInput()
{
    View::instance().setTextInputHook({});
}

void DesktopInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            press(kMouseFinger, mousePoint(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            release(kMouseFinger, mousePoint(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION: move(kMouseFinger, mousePoint(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL:
        if (mFingers.empty() && event.wheel.preciseY != 0)
            mWheel.turn(event.wheel.preciseY, mousePoint(event.wheel.mouseX, event.wheel.mouseY));
        break;
    case SDL_FINGERDOWN: press(event.tfinger.fingerId, fingerPoint(event.tfinger)); break;
    case SDL_FINGERMOTION: move(event.tfinger.fingerId, fingerPoint(event.tfinger)); break;
    case SDL_FINGERUP: release(event.tfinger.fingerId, fingerPoint(event.tfinger)); break;
    case SDL_TEXTINPUT: input().insertText(event.text.text); break;
    case SDL_KEYDOWN: pressKey(event.key.keysym); break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            input().keyReleased(kKeyBack);
        break;
    }
}

void DesktopInput::update()
{
    sendMoves();
    mWheel.update();
}

void DesktopInput::reset()
{
    mWheel.liftFingers();
    mFingers.clear();
}

// A finger refused here never enters the map, so its later moves and release do nothing.
void DesktopInput::press(FingerId finger, Vec2 point)
{
    // The bars beside the view are no part of the screen.
    if (mFingers.contains(finger) || !View::instance().visibleRect().contains(point))
        return;
    mWheel.liftFingers();
    sendMoves();
    TouchPoint touch{0, point};
    // Takes the lowest free id: while 0 and 2 are held, a new finger gets 1.
    while (std::ranges::any_of(mFingers, [&touch](const auto& other) { return other.second.id == touch.id; }))
        ++touch.id;
    mFingers[finger] = touch;
    input().touchesBegan({&touch, 1});
}

void DesktopInput::move(FingerId finger, Vec2 point)
{
    // A mouse moving with no button down is not in the map and is ignored.
    if (const auto found = mFingers.find(finger); found != mFingers.end() && found->second.location != point) {
        found->second.location = point;
        mMoved = true;
    }
}

void DesktopInput::release(FingerId finger, Vec2 point)
{
    move(finger, point);
    sendMoves();
    // A finger that is not in the map, as after `reset`, yields an empty handle, and no touch is
    // ended.
    if (const auto lifted = mFingers.extract(finger))
        input().touchesEnded({&lifted.mapped(), 1});
}

// A pinch is recognised only when its fingers move in one event, and SDL reports them one by one.
void DesktopInput::sendMoves()
{
    if (!std::exchange(mMoved, false))
        return;
    std::vector<TouchPoint> touches;
    for (const auto& [finger, touch] : mFingers)
        touches.push_back(touch);
    input().touchesMoved(touches);
}

Vec2 DesktopInput::mousePoint(int x, int y) const
{
    // SDL counts the mouse in window units, not pixels: at a density of 2, (100, 50) is pixel
    // (200, 100).
    return View::instance().pixelToWorld(Vec2{x, y} * mWindow.pixelDensity());
}

} // namespace host
