/*
 * Saves and loads the pair of user and city data through the wrapper, with snapshots kept in local
 * files, and checks the strings that the game polls for. The fixtures install the services,
 * initialise the manager and, for the save tests, sign in first. A request is answered from
 * another thread and its result is fetched with takeCloudResult. Faults switched on in the
 * services or blobs written straight to the snapshot file stand for what can go wrong.
 */
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "host/LocalGamesServices.h"
#include "host/Services.h"
#include "platform/CloudBlob.h"
#include "platform/GPGFunction.h"
#include "platform/GPGManager.h"
#include "platform/IOSWrapper.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class SignIn : public Test {
protected:
    // The services are a member and so already installed when this body runs; Init finds them in
    // place.
    SignIn() { GPGManager::Init(); }

    void signIn()
    {
        GPGManager::SignIn();
        services.waitUntilIdle();
    }

    host::LocalGamesServices& services = host::install<host::LocalGamesServices>();
};

class CloudSave : public SignIn {
protected:
    CloudSave() { signIn(); }

    std::string save(const std::string& user, const std::string& city)
    {
        cIOSWrapper::iCloudSaveData("SaveData", user, city);
        return result();
    }

    std::string load()
    {
        cIOSWrapper::iCloudLoadData("SaveData");
        return result();
    }

    // Waits until the request is through, so an empty string means that it gave no result, not
    // that it is still under way.
    std::string result()
    {
        services.waitUntilIdle();
        return cUtilities::takeCloudResult();
    }

    std::string snapshotPath() const { return services.snapshotPath("SaveData"); }
};

} // namespace

TEST_F(SignIn, TellsTheListenerOfEachAttempt)
{
    std::vector<bool> heard;
    GPGManager::setCallback([&](host::AuthOperation, host::AuthStatus) { heard.push_back(GPGManager::isSignedIn); });
    services.faults.signIn = true;
    signIn();
    EXPECT_EQ(GPGManager::GetPlayer().id, "");

    services.faults.signIn = false;
    signIn();
    signIn();
    // Three attempts give two reports: signing in again while signed in is not announced.
    EXPECT_THAT(heard, ElementsAre(false, true));
    EXPECT_NE(GPGManager::GetPlayer().id, "");
}

TEST_F(SignIn, AListenerMayClearItself)
{
    int calls = 0;
    GPGManager::setCallback([&](host::AuthOperation, host::AuthStatus) {
        // Clears the callback from inside itself. The increment after it still uses the closure's
        // capture, so the manager has to keep the closure alive until the call returns.
        GPGManager::setCallback({});
        ++calls;
    });
    services.faults.signIn = true;
    signIn();
    signIn();
    EXPECT_EQ(calls, 1);
}

TEST_F(CloudSave, ThePairRoundTripsWhileTheMainThreadPolls)
{
    EXPECT_EQ(load(), "nil");
    EXPECT_EQ(save("user save", "city\nsave\n"), "success");
    // Each length is written in decimal behind a byte that counts its digits: "user save" has 9
    // bytes, one digit, and "city\nsave\n" has 10, two digits. The two texts follow without a
    // separator.
    EXPECT_EQ(engine::files::read(snapshotPath()), "\1"
                                                   "9"
                                                   "\2"
                                                   "10"
                                                   "user savecity\nsave\n");

    const std::string user(300'000, 'u');
    save(user, "city");
    cIOSWrapper::iCloudLoadData("SaveData");
    std::string polled;
    // Polls without waiting for the services. With 300,000 bytes on the way, the first result that
    // is not empty must already be the whole pair.
    while (polled.empty())
        polled = cUtilities::takeCloudResult();
    EXPECT_TRUE(polled == user + "~concat~city");
}

TEST_F(CloudSave, AFailedUploadIsNoSuccess)
{
    save("old", "town");
    // One fault at a time: a snapshot that does not open and a commit that fails both end without
    // "success", and the old pair stays.
    for (std::atomic<bool>* fault : {&services.faults.open, &services.faults.commit}) {
        *fault = true;
        EXPECT_EQ(save("new", "town"), "");
        *fault = false;
    }
    EXPECT_EQ(load(), "old~concat~town");
}

TEST_F(CloudSave, ACheckLastsForOneAnswer)
{
    // The flag is used up by the next answer, even by "nil". Set again when there is a save, it
    // turns one answer into "success" in place of the data.
    GPGFunction::checkSave = true;
    EXPECT_EQ(load(), "nil");
    save("user", "city");
    EXPECT_EQ(load(), "user~concat~city");

    GPGFunction::checkSave = true;
    EXPECT_EQ(load(), "success");
    EXPECT_EQ(load(), "user~concat~city");
}

TEST_F(CloudSave, AnUnusableSnapshotIsNothing)
{
    save("user", "city");
    services.faults.read = true;
    EXPECT_EQ(load(), "nil");
    services.faults.read = false;

    // NOLINTBEGIN(bugprone-suspicious-missing-comma): a literal is split where an escape ends.
    std::vector<std::string> blobs = {packCloudBlob("user", ""),
                                      packCloudBlob("", "city"),
                                      "\1x\1"
                                      "1ab",
                                      "\2-1\1"
                                      "1ab",
                                      "\xff"
                                      "1",
                                      "\1"
                                      "2"
                                      "\x14"
                                      "18446744073709551615ab",
                                      "\x15"
                                      "184467440737095516150"
                                      "\1"
                                      "1ab"};
    // NOLINTEND(bugprone-suspicious-missing-comma)
    const std::string whole = packCloudBlob("a user save", "city");
    // Adds each proper prefix of a good blob, from nothing to all but the last byte.
    for (std::size_t length = 0; length < whole.size(); ++length)
        blobs.push_back(whole.substr(0, length));
    // Both texts must be there, and the lengths must be plain digits that match the rest. In one
    // blob the lengths 2 and 18446744073709551615 wrap round to 1 in 64 bits, so a check of their
    // sum alone would let it pass.
    for (const std::string& blob : blobs) {
        engine::files::write(snapshotPath(), blob);
        EXPECT_EQ(load(), "nil") << PrintToString(blob);
    }
}
