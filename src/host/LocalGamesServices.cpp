/*
 * Imitates an online account on this machine. Requests become jobs for a worker, which answers
 * through their callbacks, while `readSnapshotBlocking` does its work on the caller's thread. The
 * signed-in flag and the fault switches are atomic because the worker and other threads share
 * them.
 */
#include "host/LocalGamesServices.h"

#include "engine/io/Files.h"

namespace host {

namespace files = engine::files;

LocalGamesServices::LocalGamesServices() : mFolder(files::writablePath() + "cloud/") {}

void LocalGamesServices::setAuthHandler(AuthHandler handler)
{
    const std::lock_guard lock(mHandlerMutex);
    mAuthHandler = std::move(handler);
}

void LocalGamesServices::startAuthorization()
{
    // The fault is looked up when the job runs, not when it is posted.
    mWorker.post([this] { finishAuth(AuthOperation::SignIn, !faults.signIn); });
}

void LocalGamesServices::signOut()
{
    mWorker.post([this] { finishAuth(AuthOperation::SignOut, false); });
}

void LocalGamesServices::finishAuth(AuthOperation operation, bool authorized)
{
    mAuthorized = authorized;
    // The handler is copied under the lock but called without it, so that it can call
    // `setAuthHandler` itself without a deadlock.
    std::unique_lock lock(mHandlerMutex);
    const AuthHandler handler = mAuthHandler;
    lock.unlock();
    if (handler)
        handler(operation, authorized ? AuthStatus::Valid : AuthStatus::NotAuthorized);
}

void LocalGamesServices::fetchSelf(std::function<void(std::optional<Player>)> answer)
{
    mWorker.post([this, answer = std::move(answer)] {
        answer(mAuthorized ? std::optional(Player{"local", "Local Player"}) : std::nullopt);
    });
}

void LocalGamesServices::openSnapshot(std::string name, std::function<void(const Snapshot&)> answer)
{
    mWorker.post([this, name = std::move(name), answer = std::move(answer)] {
        // The name becomes part of a path, so "town1" can open, but "../town1" or an empty name
        // cannot.
        const bool isPlainName = !name.empty() && name.find_first_of("/.") == std::string::npos;
        answer({name, isPlainName && mAuthorized && !faults.open});
    });
}

void LocalGamesServices::commitSnapshot(const Snapshot& snapshot, std::string contents,
                                        std::function<void(bool)> answer)
{
    mWorker.post([this, snapshot, contents = std::move(contents), answer = std::move(answer)] {
        // Evaluated from left to right: a snapshot that is not open creates no folder and writes
        // no file.
        const bool stored = snapshot.isOpen && !faults.commit && files::createDirectory(mFolder) &&
                            files::write(snapshotPath(snapshot.name), contents);
        if (answer)
            answer(stored);
    });
}

std::optional<std::string> LocalGamesServices::readSnapshotBlocking(const Snapshot& snapshot)
{
    if (!snapshot.isOpen || faults.read)
        return std::nullopt;
    const std::string path = snapshotPath(snapshot.name);
    // A snapshot without a file reads as an empty string, which callers can tell from the null of
    // a failed read.
    return files::exists(path) ? files::read(path) : std::string();
}

void LocalGamesServices::showAchievements(std::function<void()> closed)
{
    // There is no screen to show, so the closing is reported at once, on the worker like other
    // answers.
    if (closed)
        mWorker.post(std::move(closed));
}

void LocalGamesServices::showLeaderboard(std::string /*leaderboard*/, std::function<void()> closed)
{
    if (closed)
        mWorker.post(std::move(closed));
}

} // namespace host
