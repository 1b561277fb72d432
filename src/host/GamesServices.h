// The player's account: sign-in, achievements, leaderboards and the snapshots that hold cloud saves.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host {

enum class AuthOperation { SignIn = 1, SignOut = 2 };
enum class AuthStatus { NotAuthorized = 0, Valid = 1 };

struct Player {
    std::string id;
    std::string name;
};

struct Snapshot {
    std::string name;
    bool isOpen = false; ///< False when opening failed.
};

/// Requests return at once. Every callback runs later, in the order asked, on the service's own thread, from which
/// further requests may be made.
class GamesServices {
public:
    using AuthHandler = std::function<void(AuthOperation, AuthStatus)>;

    virtual ~GamesServices() = default;

    /// `handler` hears the result of every sign-in and sign-out.
    virtual void setAuthHandler(AuthHandler handler) = 0;
    virtual bool isAuthorized() const = 0;
    virtual void startAuthorization() = 0;
    virtual void signOut() = 0;
    /// Null when not signed in.
    virtual void fetchSelf(std::function<void(std::optional<Player>)> answer) = 0;

    /// Fails when not signed in. A snapshot never written opens as empty; of two versions, the newer one counts.
    virtual void openSnapshot(std::string name, std::function<void(const Snapshot&)> answer) = 0;
    /// `answer` may be empty.
    virtual void commitSnapshot(const Snapshot& snapshot, std::string contents, std::function<void(bool)> answer) = 0;
    /// Null when the read fails.
    virtual std::optional<std::string> readSnapshotBlocking(const Snapshot& snapshot) = 0;

    virtual void unlockAchievement(std::string id) = 0;
    virtual void submitScore(std::string leaderboard, std::uint64_t score) = 0;
    virtual void showAchievements(std::function<void()> closed) = 0;
    virtual void showLeaderboard(std::string leaderboard, std::function<void()> closed) = 0;

    /// Blocks until every request has been answered.
    virtual void waitUntilIdle() = 0;
};

} // namespace host
