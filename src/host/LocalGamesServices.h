// Games services without a server: sign-in always succeeds, and snapshots are files in "cloud/" of the writable folder.
#pragma once

#include "engine/base/Worker.h"
#include "host/GamesServices.h"

#include <atomic>
#include <mutex>

namespace host {

class LocalGamesServices : public GamesServices {
public:
    /// Steps that a test can make fail.
    struct Faults {
        std::atomic<bool> signIn = false;
        std::atomic<bool> open = false;
        std::atomic<bool> read = false;
        std::atomic<bool> commit = false;
    } faults;

    LocalGamesServices();

    void setAuthHandler(AuthHandler handler) override;
    bool isAuthorized() const override { return mAuthorized; }
    void startAuthorization() override;
    void signOut() override;
    void fetchSelf(std::function<void(std::optional<Player>)> answer) override;

    void openSnapshot(std::string name, std::function<void(const Snapshot&)> answer) override;
    void commitSnapshot(const Snapshot& snapshot, std::string contents, std::function<void(bool)> answer) override;
    std::optional<std::string> readSnapshotBlocking(const Snapshot& snapshot) override;

    void unlockAchievement(std::string /*id*/) override {}
    void submitScore(std::string /*leaderboard*/, std::uint64_t /*score*/) override {}
    void showAchievements(std::function<void()> closed) override;
    void showLeaderboard(std::string leaderboard, std::function<void()> closed) override;

    void waitUntilIdle() override { mWorker.waitUntilIdle(); }

    std::string snapshotPath(const std::string& name) const { return mFolder + name; }

private:
    void finishAuth(AuthOperation operation, bool authorized);

    const std::string mFolder;
    std::atomic<bool> mAuthorized = false;
    std::mutex mHandlerMutex;
    AuthHandler mAuthHandler;
    engine::Worker mWorker; // Last, so that its jobs end before the rest is destroyed.
};

} // namespace host
