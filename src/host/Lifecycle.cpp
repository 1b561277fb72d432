/*
 * Moves the application between foreground and background, with a flag that makes a repeated call
 * do nothing.
 */
#include "host/Lifecycle.h"

#include "engine/Application.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "host/Services.h"

namespace host {

void Lifecycle::enterBackground()
{
    if (std::exchange(mInBackground, true))
        return;
    engine::Director::instance().input().cancelAllTouches();
    engine::Audio::instance().setSuspended(true);
    mApplication.didEnterBackground();
    // Comes last, so that requests made in `didEnterBackground` are waited for too.
    gamesServices().waitUntilIdle();
}

void Lifecycle::enterForeground()
{
    if (!std::exchange(mInBackground, false))
        return;
    engine::Audio::instance().setSuspended(false);
    mApplication.willEnterForeground();
}

} // namespace host
