// The connection to the games services: signs the player in and tells one listener how that went.
#pragma once

#include "host/GamesServices.h"

#include <atomic>

class GPGManager {
public:
    using Callback = host::GamesServices::AuthHandler;

    GPGManager() = delete;

    /// Connects once; later calls do nothing.
    static void Init();
    /// Null before Init().
    static host::GamesServices* GetGameServices() { return gameServices; }

    /// The listener hears every authorisation result on the services' thread, and may replace or clear itself.
    static void setCallback(Callback callback);
    /// Does nothing, and tells no listener, when the player is signed in already.
    static void SignIn();

    // These do nothing unless the player is signed in.
    static void SignOut();
    static void UnlockAchievement(const std::string& id);
    static void SubmitHighScore(const std::string& leaderboard, std::uint64_t score);
    static void ShowAchievements();
    static void ShowLeaderboard(const std::string& leaderboard);

    /// Who signed in last; empty until the services have told.
    static host::Player GetPlayer();

    /// The result of the latest authorisation.
    static inline std::atomic<bool> isSignedIn = false;

private:
    static void onAuthFinished(host::AuthOperation operation, host::AuthStatus status);
    static bool isAuthorized();

    static inline host::GamesServices* gameServices = nullptr;
};
