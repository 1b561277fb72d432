// The hub of the game: it owns every system, runs the town's clock and offers what all screens share.
//
// This header is a table of contents. Each section names the source file that holds its operations and its state.
// Operations on the HUD, the bars or the terrain do nothing while there is no town on screen.
#pragma once

#include "core/Types.h"
#include "engine/base/Color.h"
#include "game/GameTypes.h"
#include "game/PrivateState.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Rect;
class Text;
} // namespace engine

class cAchievementsManager;
class cAdsSystem;
class cArrivalCenterSystem;
class cBuildingDataSystem;
class cBuildingSaveData;
class cBuildTerrain;
class cCalendarSystem;
class cCityLayoutData;
class cCreditsManager;
class cGenericPopup;
class cGQBuildManager;
class cLootBag;
class cMiniQuestSystem;
class cMissionSaveData;
class cMissionSystem;
class cShopOfferSystem;
class cSplicerSystem;
class cTerrainNPC;
class cTileNode;
class cTileSaveData;
class cTutorialManager;
class cUserData;
struct sPacketItem;
enum class BuildType : std::int16_t;

class cGameManager {
public:
    using DropNotifType = BarStyle;
    using CategoryType = ::CategoryType;
    using ACNotifType = ::ACNotifType;

    // ---- Systems and the town's nodes (GameManager.cpp) ----

    /// The first call creates every system and reads its tables, so the text database must be ready by then.
    static cGameManager* getInstance();

    cUserData* getUserData() const;
    cAdsSystem* getAdsSystem() const;
    /// With `replace`, an empty city first takes the place of the present one.
    cCityLayoutData* getCityLayoutSystem(bool replace = false) const;
    cShopOfferSystem* getShopOfferSystem() const;
    cCalendarSystem* getCalendar() const;
    cGQBuildManager* getBuildManager() const;
    cBuildingDataSystem* getBuildingData() const;
    cArrivalCenterSystem* getArrivalCenter() const;
    cSplicerSystem* getSplicer() const;
    cLootBag* getLootBag() const;
    cTerrainNPC* getTerrainNPC() const;
    cAchievementsManager* getAchievements() const;
    cCreditsManager* getCredits() const;
    cMissionSystem* getMissionSystem() const;
    cMiniQuestSystem* getMiniQuestSystem() const;
    cTutorialManager* getTutorialManager() const;

    /// Null until the game scene has built them.
    cBuildTerrain* getTerrain() const;
    engine::Node* getGameScene() const;
    engine::Node* getSceneLayout() const;
    void setGameScene(engine::Node* scene, engine::Node* layout);

    /// Builds the terrain with the saved town. The caller adds it to the scene.
    cBuildTerrain* initTerrain();
    /// True until the saved town stands on the terrain.
    bool isTownLoading() const;
    bool isGameSceneReady() const;
    void setGameSceneReady();

    void addCurrency(GainKind kind, int amount);
    bool getCanGetUtopium() const;
    void setCanGetUtopium(bool can);
    bool getCanGetAnimal() const;
    void setCanGetAnimal(bool can);
    std::string getDivinationPeepID() const;
    void setDivinationPeepID(const std::string& job);
    void cacheHouseDecorPicked(std::string popupHistory, std::string buildingId, std::string slotKey);
    sPickedDeal getPickedHousesDecorDeal() const;
    /// Set when a mini quest is collected, so that the reward card sends its guest away.
    bool isMiniQuestRewardPending() const;
    void setMiniQuestRewardPending(bool pending);

    // ---- The town's clock (GameManagerClock.cpp) ----

    /// When the town is shown: the time the game was closed ends here.
    void openClock();
    /// Once a frame; runs `timeUpdate` whenever a second has gathered.
    void updateCallback(float dt);
    void update(float dt);
    void timeUpdate(Seconds now);
    void updateCoinGen(cBuildingSaveData* building, Seconds now, bool hasDowntime);
    /// Pays every workplace up to `now`, then records `now` as the last tick, the base of the next coin catch-up.
    /// A construction that ended meanwhile is finished here, in the order of the ends, each after the time before it
    /// has been paid at the rate before it. Whoever starts a work cycle calls it first: a clock set back takes the
    /// running cycles back with it.
    void stampTickTime(Seconds now);
    /// Before something changes what the workplaces earn, such as a finished bank: pays them up to now at the rate
    /// they earned at. Not while the town loads, whose first tick has still to pay the time away.
    void settleCoins();
    /// As the game leaves, what the next frame would do after a wake, or a clock set back, that no tick has followed:
    /// pays the time since the last tick, or takes the set-back in, and shows the completions that the pass took in,
    /// which no frame may follow to show. What one brings, such as a quest's count, is then saved with it.
    void settleBeforeLeaving(Seconds now);
    void updateTreeTimers();
    void updateWorkplaceTimers();
    void updateThemeAlertNotif();
    bool didUserTimeTravel() const;
    /// The one tree that shows the loot bubble, or null.
    cBuildingSaveData* getLootTree() const;
    void setLootTree(const cBuildingSaveData* tree);

    // ---- A clock set back (GameManagerSetBack.cpp) ----

    /// What waits goes back with a clock set back at once, before a new wait is timed in the clock as it reads now. In
    /// a town that runs this takes the whole set-back in; while the town loads the shifts wait for the tick.
    void followClockSetBack();
    /// In a town that has loaded, the tick comes early for a clock set back: the shifts go back too, and the clock they
    /// all count in now is stamped with them, so that a save written before the next tick is not taken back once more
    /// at the next start. Each frame with its time, and without one when the game comes back to the screen.
    void takeInClockSetBack(std::optional<float> frameTime = std::nullopt);
    /// Whether the clock, in whole seconds, reads less than at the last tick, or less than it would now had nobody set
    /// it back.
    bool isClockSetBack(Seconds now) const;
    /// A clock set back: the seconds it passed since the last tick are paid in it, then the shifts and what waits go
    /// back with it, and the last tick is `now`. Nothing when the clock was not set back.
    void setClockBack(Seconds now);

    // ---- Saving (GameManagerSaving.cpp) ----

    /// A dirty save is written at the end of the frame.
    void markUserDataDirty();
    void markCityDirty();
    bool isUserDataDirty() const;
    bool isCityDirty() const;
    /// Writes what is dirty; both saves as one, so that a kill never keeps half of a change that spans the two.
    void ExecuteGameSave();
    /// Now, with the other save if that is dirty too.
    void ForceSaveUserData();
    void ForceSaveCityLayout();
    /// Tells the player of the damaged saves set aside since the last notice, if any.
    void tellOfDamagedSaves();
    void updateAutoSaveTimer(Seconds now);
    /// Uploads the better pair of the device. A cloud save of a further town is kept, and `onFurtherKept` runs, unless
    /// `replaceFurther` or, until an upload is stored, the start screen's "yes": the player's word. After a lost or
    /// damaged save, any cloud save that a load takes is kept until the player's word or a load. Without
    /// `onFurtherKept`, the player is told in words, once a session, why the cloud save was kept.
    void saveToCloudProc(Seconds time = kNoTime, bool replaceFurther = false, Callback onFurtherKept = {});
    /// Tells the player in words why an upload kept the cloud save, and where to load or replace it.
    void tellOfKeptCloudSave();
    void playCloudIndicatorTL(const std::string& animation, bool loop);
    /// The deciphered text of a save file; empty when there is none.
    std::string getLocalData(const std::string& name) const;
    void saveTerrainCamera();
    void loadTerrainCamera();

    // ---- Prices, durations, land and spirit (GameManagerEconomy.cpp) ----

    int getSpiritWonderBonus() const;
    float getSpiritDiscountMult() const;
    std::string getSpiritDiscountPercent() const;
    int getMaxSpirit() const;
    int getTreeDailyUtopium() const;
    int getBuildingTime(const std::string& kind) const;
    int getSplicingTime() const;
    int getArrivalTime(int jobs = -1) const; ///< -1: the jobs unlocked now
    int getTimeRushCost(Seconds left) const;
    int getConstructionRushCost(Seconds left) const;
    int getResearchLabCost(int level = -1) const; ///< -1: the lab's level now
    int getLandUpgradeCost() const;
    std::int64_t getCoinScaledToCity(int percent, std::int64_t minimum) const;
    std::int64_t getFractionOfLevelUpExpense(int percent, std::int64_t minimum) const;
    /// False, with an offer to expand, when the land is short.
    bool useLand(int amount);
    /// Says that the land is full and offers to expand it, which cancels the edit in progress.
    void dropLandLimitPrompt();
    void freedLand(int amount);
    bool addSpirit(int amount);
    /// Plays the level-up and queues its packet; `expandLand` applies the level when that is collected.
    void expandLandProcedure();
    void expandLand();

    // ---- Spending and prompts (GameManagerPrompts.cpp) ----

    /// False, and nothing spent, when the balance is short. Spending 0 refreshes the HUD's count.
    bool spendCoins(std::int64_t amount);
    bool spendUtopium(std::int64_t amount);
    bool spendChroma(int amount);

    /// Asks to pay; "yes" runs `onYes` and then takes the price. False when a refusal is shown in place of the
    /// question. The question is withdrawn, with no action and no charge, when the current popup leaves or a reward
    /// arrives.
    bool dropUtopiumPrompt(int amount, Callback onNo, Callback onYes, const std::string& textKey = {});
    bool dropChromaPrompt(int amount, Callback onNo, Callback onYes, const std::string& textKey = {});
    void closeUtopiumPrompt();
    void closeChromaPrompt();

    /// Reservations of the edit in progress; an `inc` that the balance does not cover returns false.
    bool incCoinsToSpend(int amount);
    bool incUtopiumToSpend(int amount);
    bool incChromaToSpend(int amount);
    bool incLandToUse(int amount);
    void incSpiritToAdd(int amount);
    void decCoinsToSpend(int amount);
    void decUtopiumToSpend(int amount);
    void decChromaToSpend(int amount);
    void decLandToUse(int amount);
    sPendingSpends getPendingSpends() const;
    void resetPendingSpends();

    // ---- Popup layer and back key (GameManagerPopups.cpp) ----

    /// Makes `popup` the current one and takes the terrain's touches away.
    void addPopupToMainLayer(cGenericPopup* popup);
    /// Removes `popup`. Unless another popup is current, `backToTown` gives the terrain its touches back.
    void exitPopup(cGenericPopup* popup, bool backToTown = true);
    /// Null when none is open.
    cGenericPopup* getCurrentPopup() const;
    void setCurrentPopup(cGenericPopup* popup);
    engine::Node* getPopupLayer() const;
    /// Keeps the closing tap from the terrain: its touches go off now and return shortly, unless a popup is open then.
    void restoreTerrainTouchSoon();
    /// Shows or hides the popup touch blocker, which lies over everything but the bars.
    void holdTouches(TouchHold reason, bool hold);
    engine::Node* addDarkenBlocker(engine::Node* parent);
    void scalePopup(engine::Node* popup) const;
    bool backToSpecialWorkPopup(const std::string& buildingId);
    /// Opens the land expansion popup with no way back, as the HUD and the "land is full" notice do.
    void openLandExpansion();
    bool isNotDefaultMode(bool alsoTutorial) const;

    void hardwareBackBtnPressed();
    /// Opens the quit popup, or closes it when it is open.
    void toggleQuitPopup();
    bool isQuitPopupOpen() const;
    void undoQuit();

    // ---- Drop-down bars (GameManagerBars.cpp) ----

    /// A button is offered for each callback given (the Orange "ok" runs `onNo`); the callback closes the bar. Without
    /// any, the bar leaves after `seconds`.
    void dropNotif(const std::string& text, Callback onNo, Callback onYes, float seconds, BarStyle style,
                   bool showOk = true, bool wrap = true);
    /// A notice without buttons that leaves by itself.
    void dropNotice(const std::string& text, BarStyle style = BarStyle::Blue);
    /// An empty action opens the coins shop.
    void dropGetMorePrompt(Callback onGetMore, const std::string& text, float seconds = kNoticeSeconds);
    /// The narrator reads the texts `key` + `index`, `key` + (`index` + 1)... over a dark blocker put on `parent`.
    void dropdownNotifSeq(const std::string& key, int index, Callback onDone, engine::Node* parent = nullptr);
    void newJobBuildingDropNotif(const std::string& buildingName);
    void closeDropNotif(BarStyle style, bool animated = true);
    void removeDropNotif(BarStyle style);
    engine::Node* getDropNotif(BarStyle style) const;
    void showDropNotifButton1(BarStyle style, bool show);
    void showDropNotifButton2(BarStyle style, bool show);
    void setTextDropNotif(BarStyle style, const std::string& text, const std::string& top = {},
                          const std::string& bottom = {});
    /// Ties the bar on screen to `owner` (may be null). `onGone` runs once, when the bar closes by any route.
    void adoptDropNotif(BarStyle style, engine::Node* owner, Callback onGone = {});
    bool ownsDropNotif(const engine::Node* owner) const;
    void withdrawDropNotifs(const engine::Node* owner);
    /// While the narrator speaks, the current popup moves below it, and shrinks as far as it must to fit above the
    /// screen's foot, so that the narrator hides none of its titles. Otherwise the popup layer is as laid out. The
    /// HUD's foot hides while the popup reaches into it.
    void placePopupLayer(bool animated = true);

    // ---- HUD (GameManagerHud.cpp) ----

    void anchorTownUI();
    /// Below 1 only on a screen narrower than the layouts.
    float getPopupScaleFactor() const;
    /// The width part of the HUD's stretch ratio, by which the bars are scaled.
    float getStretchWidth() const;
    engine::Node* getNotifBarLayer() const;
    void updateCoinDisplay();
    void updateUtopiumDisplay();
    void updateLandWatchDisplay();
    void updateSpiritWatchDisplay();
    void updateUnlockCount();
    void updateShopNewGlow();
    void updateCalendarGlow();
    void updateSeasonIcon();
    /// White, then yellow and red as the land runs out.
    engine::Color getLandUsageColor() const;
    std::string getLandUsageStr() const;
    engine::Node* getLandWatchCurrentLandText() const;
    void flashLandWatchCurrentLandTextRed();
    void toggleSpiritWatchDisplay();
    /// As a popup wants the HUD's foot. It stays hidden while the current popup reaches into it.
    void toggleFooterDisplay(bool show);
    /// Hides the HUD's foot while `footprint`, in world space, reaches into it.
    void keepFooterClearOf(const engine::Rect& footprint);
    void reinitLocalization();
    void cullOffScreenTiles();

    // ---- News, sky, rate box and Chroma panel (GameManagerDecor.cpp) ----

    void playBreakingNewsAchievement(const std::string& achievementId);
    bool isBreakingNewsLive() const;
    void initBreakingNewsTexts();
    void initNewsFeed();
    bool getNewsFeedDisabled() const;
    void setNewsFeedDisabled(bool disabled);
    void randomBGSprite();
    void createStarsBackground();
    void runBackgroundStarsAnimation();
    void initProcessingBoxTexts();
    void toggleRateMyAppBox(bool show);
    void createChromaPanel(engine::Node* panel);

    // ---- Reward queue (GameManagerPackets.cpp) ----

    void queuePacket(const sPacketItem& packet);
    /// Queues each as `queuePacket` does, and saves and shows once: the cost grows with the packets, not the queue.
    void queuePackets(std::span<const sPacketItem> packets);
    /// Shows the first packet unless something holds the queue. Closes the current popup to do so.
    void forceUIProc();
    /// Called by whoever has paid the first packet.
    void clearFirstPacketQueued();
    const std::vector<sPacketItem>& getPacketQueue() const;
    /// Holds the queue: set while a packet is shown, the land expands, a cinematic plays or a gift is being queued.
    bool isPacketBusy() const;
    void setPacketBusy(bool busy);
    void savePacketQueue();
    void loadPacketQueue();
    std::string getPacketQueueSaveData() const;
    void setPacketQueueWithSaveData(const std::string& text);
    void logPacketSaveData(const std::string& label) const;

    // ---- Hearts (GameManagerHearts.cpp) ----

    void updateHeartTimer();
    void startHeartCooldown();
    /// `kNoTime` holds the timer; 0 lets the next cooldown start.
    void setNextHeartTime(Seconds time);
    Seconds getNextHeartTime() const;
    /// The residence whose heart waits, or null.
    cBuildingSaveData* getHeartResidence() const;
    void spawnRandomHeart();
    void undoHeartBinding();
    void addHeart();
    void updateHeartDisplay();
    void flashEmptyHearts();
    void getHeartReward();
    void heartEarnedCoin(int roll);
    void heartEarnedUtopium(int amount);
    bool canSlotSpawnHeart(const cBuildingSaveData* residence) const;

    // ---- Random and owed rewards (GameManagerRewards.cpp) ----

    /// An animal's id; empty when the table offers none. Any tier but 1 or 2 means "either".
    std::string getRandomAnimal(int tier) const;
    std::string getNineAnimalRewardStr() const;
    void randomAddAnimal(int tier);
    void addAnimal(const std::string& animalId, int count);
    void getGiftPacketReward(const std::string& idSuffix);
    void processUnlockSpecialJobs();
    std::string getSpecialJobsToClaim() const;
    void missingBuildingDropdownCheck();
    void missingWondersCheck();

    void loadCompensations();
    void saveCompensations();
    void setCompensation(int id, bool claimed);
    bool toBeCompensated(int id) const;
    int firstFoundUnclaimedCompensation() const; ///< -1 when there is none

    // ---- Colours and small look-ups (GameManagerLookups.cpp) ----

    static engine::Color getBuildTypeColor(BuildType type);
    static engine::Color getRandomBuildTypeColor();
    static engine::Color getPeepSlotColors(int index);
    static engine::Color getBuildMenuBtnColors(int category);
    static engine::Color getAnimalTierColor(int tier);
    static CategoryType returnCategory(const std::string& word);
    static void pulseNode(engine::Node* node, float seconds, engine::Color first, engine::Color second);
    /// A fresh, empty text that stands where `model` does, in the language's style. Removes `old` when given.
    static engine::Text* duplicateText(engine::Text* model, engine::Text* old);
    /// Lets touches pass through the "red_button" and "orange_button" of `node`.
    static void specialButtonSetter(engine::Node* node);

    cBuildingSaveData* getFirstFoundWorkplace(const std::string& kind) const;
    int getNoOfFullWorkplaces(int limit = -1) const;
    int howManyFullWorkplace(const std::string& kind) const;
    bool hasXFullWorkplace(int count, const std::string& kind) const;
    bool isBldgStaticDataFromHousesNDecors(const std::string& kind) const;
    void processMiniQuestNPCDismiss(const cBuildingSaveData* building);
    void panTo(PanTarget target);
    void flashArrivalCenter();
    /// Starts a random track unless one is playing.
    void playBGM();
    /// Switches music and effects on or off as the stored settings say.
    static void applySoundSettings();

    // ---- Previews of tiles (GameManagerPreviews.cpp) ----

    /// Fills `holder` with a picture of a kind of tile.
    void setupTileDisplay(engine::Node* holder, const std::string& kind);
    /// The same in a skin. Call `clearFakeStaticData` when the previews have gone.
    void setupSkinnedTileDisplay(engine::Node* holder, const std::string& kind, const std::string& skin);
    void clearFakeStaticData();

    // ---- Terrain bubbles (GameManagerBubbles.cpp) ----

    void createTerrainResourceGain(const cBuildingSaveData* building, GainKind kind, std::int64_t amount);
    void createTerrainNotif(const cBuildingSaveData* building, const std::string& bubbleName);
    void removeTerrainNotif(const cBuildingSaveData* building);
    void createThemeNotification(const cTileSaveData* tile);
    void removeThemeNotification(const cTileSaveData* tile);
    /// Shows or removes the alert bubble of a special building.
    void setAlertNotif(const cTileSaveData* tile, bool alert);
    void createACNotif(ACNotifType type);
    void removeACNotif(ACNotifType type);

    // ---- Cinematics (GameManagerCinematics.cpp) ----

    void rocketLaunch(const std::string& tileId);
    void vesselDive(const std::string& tileId, const std::string& wonderPartId);
    void rocketCountdown(int count, engine::Text* label, const std::string& sound);
    void processWonderCompleteNotif(const std::string& wonderPartId);
    bool isCinematicPlaying() const;
    void setSpecialGeneGuestId(const std::string& guestId);
    void beamUpSpecialGeneGuest();

    // ---- Painting (GameManagerPaint.cpp) ----

    void paintResidence(const cTileSaveData* tile, const std::string& tileId, bool newColors,
                        cTileNode* node = nullptr);
    void colorRocket(const cTileSaveData* tile);
    void colorRocketTileNode(cTileNode* node, const cMissionSaveData* mission);

    // ---- Tutorial (GameManagerTutorial.cpp) ----

    /// The running step, or `kTutorialOver`.
    int checkTutorial() const;
    bool isTutorialRunning() const { return checkTutorial() != kTutorialOver; }
    void startTutorial(int step);
    /// Counts the step as done and starts the next.
    void advanceTutorial();
    /// A pointing hand on `parent`, for the caller to place; null without a parent.
    engine::Node* createTutorialHand(engine::Node* parent);
    void removeTutorialHand();
    engine::Node* createNarrator();
    /// Whether the script's delayed steps may put the hand on the terrain.
    void setTutorialHandEnabled(bool enabled);
    /// The kind of workplace that the tutorial's new clone needs.
    void setTutorialWorkplace(const std::string& kind);
    std::string getTutorialWorkplace() const;

private:
    cGameManager() = default;

    void loadSystems();
    void createSpaceBackground();
    void buildHeartSlots(float topBarY);
    void setupBreakingNews();
    void setupProcessingBox();
    void setupCloudIndicator();
    void relocalizeNews();

    struct Systems;
    struct Town;
    struct Clock;
    struct ClockSetBack;
    struct Saving;
    struct Prompts;
    struct Popups;
    struct Bars;
    struct Hud;
    struct Decor;
    struct Packets;
    struct Hearts;
    struct Rewards;
    struct Previews;
    struct Cinematics;
    struct Tutorial;

    PrivateState<Systems> mSystems;
    PrivateState<Town> mTown;
    PrivateState<Clock> mClock;
    PrivateState<ClockSetBack> mSetBack;
    PrivateState<Saving> mSaving;
    PrivateState<Prompts> mPrompts;
    PrivateState<Popups> mPopups;
    PrivateState<Bars> mBars;
    PrivateState<Hud> mHud;
    PrivateState<Decor> mDecor;
    PrivateState<Packets> mPackets;
    PrivateState<Hearts> mHearts;
    PrivateState<Rewards> mRewards;
    PrivateState<Previews> mPreviews;
    PrivateState<Cinematics> mCinematics;
    PrivateState<Tutorial> mTutorial;
};
