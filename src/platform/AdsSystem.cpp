/*
 * Takes a rewarded video from the tap to its outcome, and counts videos by zone in a text of the
 * user data. With an after-ads callback registered, the host's answers only move mState; update()
 * later sees the new state and runs the matching callback through finish(). A reward waits out
 * mRewardDelay first, a failure does not.
 */
#include "platform/AdsSystem.h"

#include "core/Algorithms.h"
#include "core/Constants.h"
#include "core/Parse.h"
#include "core/Report.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "host/Services.h"
#include "save/UserData.h"

void cAdsSystem::init()
{
    host::ads().setListener(this);
    host::ads().init();
}

bool cAdsSystem::hasUnityAds() const
{
    return host::ads().isReady(getZoneString());
}

bool cAdsSystem::showUnityAds(const std::string& item)
{
    if (!mAfterAds)
        return false;
    // Still true, because a callback is registered. A second tap during a video ends here and
    // starts nothing.
    if (!isIdle() || !hasUnityAds())
        return true;
    cUtilities::pauseBGM();
    trackViewItem(item, "watch_ads");
    mState = State::Showing;
    cUtilities::playSFX(kTapSound);
    host::ads().show(getZoneString());
    return true;
}

void cAdsSystem::adFinished(const std::string& placement, host::AdFinishState /*state*/)
{
    rewardForAds(placement);
}

void cAdsSystem::adFailed(host::AdError /*error*/, const std::string& /*message*/)
{
    // An error that arrives while no video is showing must not use up the registered callbacks.
    if (mState == State::Showing)
        mState = State::Failed;
}

void cAdsSystem::rewardForAds(const std::string& /*placement*/)
{
    if (mAfterAds)
        mState = State::Rewarded;
    else if (mState == State::Showing)
        finish({});
}

void cAdsSystem::exceptionHandlingForAds(const std::string& /*placement*/)
{
    mState = mAfterAds ? State::Failed : State::Idle;
}

// The delay runs down in frame time: from 0.5 with frames of 0.2 it goes 0.3, 0.1, -0.1, and the
// fourth frame pays the reward.
void cAdsSystem::update(float dt)
{
    if (mState == State::Failed)
        finish(mOnFailure);
    else if (mState == State::Rewarded && mRewardDelay > 0)
        mRewardDelay -= dt;
    else if (mState == State::Rewarded)
        finish(mAfterAds);
}

// Taken by value, since update() passes the very members that are cleared below; a reference would
// be empty by the time it is called.
void cAdsSystem::finish(Callback outcome)
{
    mState = State::Idle;
    mRewardDelay = kRewardDelay;
    mAfterAds = nullptr;
    mOnFailure = nullptr;
    cUtilities::resumeBGM();
    if (outcome)
        outcome();

    cGameManager* game = cGameManager::getInstance();
    if (!game->getCurrentPopup())
        game->forceUIProc();
}

bool cAdsSystem::isAdsResMultOngoing() const
{
    return mMultiplierEnd != kNoTime && gameTime() < mMultiplierEnd;
}

void cAdsSystem::useAds(const std::string& zone)
{
    // A zone without an entry in mUsage is not counted.
    if (int* count = findValue(mUsage, zone))
        ++*count;
    saveToFile();
}

void cAdsSystem::resetAdsUsage()
{
    mUsage.clear();
    for (const auto& [zone, limit] : mLimits)
        mUsage[zone] = 0;
}

void cAdsSystem::loadFile()
{
    const std::string& text = cUserData::getInstance()->ads;
    if (text == kNoSavedText) {
        resetAdsUsage();
        saveToFile();
        return;
    }
    for (const std::string& item : split(text, "|")) {
        // The text has the form "zone:count|zone:count". An item without a colon yields one field
        // and is skipped.
        if (const std::vector<std::string> fields = split(item, ":"); fields.size() >= 2)
            mUsage[fields[0]] = toInt(fields[1]);
    }
}

void cAdsSystem::saveToFile() const
{
    std::vector<std::string> items;
    for (const auto& [zone, count] : mUsage)
        items.push_back(zone + ":" + std::to_string(count));
    cUserData::getInstance()->ads = join(items, "|");
    cGameManager::getInstance()->markUserDataDirty();
}
