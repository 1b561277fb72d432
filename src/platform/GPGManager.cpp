/*
 * Holds the pointer to the games services and passes each sign-in result to one listener. Init()
 * has to come before signing in: until then isAuthorized() is false and the requests return
 * without effect. The listener and the player are shared by two threads and sit behind one lock,
 * which is released before the listener is called.
 */
#include "platform/GPGManager.h"

#include "engine/base/Log.h"
#include "host/Services.h"

#include <mutex>

namespace {

constexpr std::string_view kLogTag = "TeapotNativeActivity";

/// What both the main thread and the services' thread reach.
struct Shared {
    std::mutex lock;
    GPGManager::Callback listener;
    host::Player player;
};

Shared& shared()
{
    // Never destroyed: the services' thread may still answer while the process exits.
    static auto* state = new Shared;
    return *state;
}

// Hands out a copy, so the listener runs without the lock. It may then call setCallback() itself,
// which would otherwise block on a mutex its own thread holds.
GPGManager::Callback currentListener()
{
    const std::scoped_lock lock(shared().lock);
    return shared().listener;
}

// An empty answer leaves the player remembered before in place.
void rememberPlayer(std::optional<host::Player> player)
{
    const std::scoped_lock lock(shared().lock);
    if (player)
        shared().player = std::move(*player);
}

void trace(std::string_view step)
{
    engine::log("{}: {}", kLogTag, step);
}

} // namespace

void GPGManager::Init()
{
    trace("Initializing Services");
    if (!gameServices) {
        trace("Uninitialized services, so creating");
        gameServices = &host::gamesServices();
        gameServices->setAuthHandler(onAuthFinished);
    }
    trace("Created");
}

void GPGManager::onAuthFinished(host::AuthOperation operation, host::AuthStatus status)
{
    trace(fmt::format("Sign in finished with a result of {}", static_cast<int>(status)));
    const bool isValid = status == host::AuthStatus::Valid;
    if (isValid)
        gameServices->fetchSelf(rememberPlayer);
    // Set before the listener is called, so that a listener reading it finds the new result. The
    // player is fetched separately, and GetPlayer() may still give the earlier one at that point.
    isSignedIn = isValid;
    if (const Callback listener = currentListener())
        listener(operation, status);
}

void GPGManager::setCallback(Callback callback)
{
    const std::scoped_lock lock(shared().lock);
    // Swapping leaves the old listener in the parameter, which is destroyed after the lock is
    // released.
    shared().listener.swap(callback);
}

host::Player GPGManager::GetPlayer()
{
    const std::scoped_lock lock(shared().lock);
    return shared().player;
}

// Asks the services themselves instead of relying on isSignedIn, which holds the last result
// reported.
bool GPGManager::isAuthorized()
{
    return gameServices && gameServices->isAuthorized();
}

void GPGManager::SignIn()
{
    // The null test is needed beside isAuthorized(), which is false before Init() too and would
    // let the call below through.
    if (!gameServices || isAuthorized())
        return;
    trace("StartAuthorizationUI");
    gameServices->startAuthorization();
}

void GPGManager::SignOut()
{
    if (!isAuthorized())
        return;
    trace("SignOut");
    gameServices->signOut();
}

void GPGManager::UnlockAchievement(const std::string& id)
{
    if (!isAuthorized())
        return;
    trace("Achievement unlocked");
    gameServices->unlockAchievement(id);
}

void GPGManager::SubmitHighScore(const std::string& leaderboard, std::uint64_t score)
{
    if (!isAuthorized())
        return;
    trace("High score submitted");
    gameServices->submitScore(leaderboard, score);
}

void GPGManager::ShowAchievements()
{
    if (!isAuthorized())
        return;
    trace("Show achievement");
    gameServices->showAchievements([] { trace("Achievement shown"); });
}

void GPGManager::ShowLeaderboard(const std::string& leaderboard)
{
    if (!isAuthorized())
        return;
    trace("Show leaderboard");
    gameServices->showLeaderboard(leaderboard, [] { trace("Leaderboard shown"); });
}
