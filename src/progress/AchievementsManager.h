// The town's achievements: each is unlocked once, announced in the breaking-news bar and collected for Utopium.
#pragma once

#include "progress/Achievement.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cGameManager;

struct cAchievementsStaticData {
    std::string id;
    std::string iconName;
    int utopiumReward = 0;
    int index = 0; ///< position in the progress list

    std::string getDisplayTitle() const;
    std::string getDisplayDesc() const;
    /// A frame of the achievements sheet.
    std::string getIconFrame() const { return "achievements/" + iconName + ".png"; }
};

struct cAchievementsSaveData {
    std::string id;
    bool unlocked = false;
    bool collected = false;
    bool shown = false; ///< announced in the breaking-news bar
};

class cAchievementsManager {
public:
    using ConditionIndex = Achievement;

    static constexpr const char* kSheet = "achievements/_achievements_ss.plist";
    static constexpr const char* kLockedFrame = "achievements/ac_locked.png";

    static std::unique_ptr<cAchievementsManager> create();
    /// No condition is tested until this is called, so a half-loaded town earns nothing.
    void setGameManager(cGameManager* game) { mGame = game; }

    /// Throws `std::runtime_error` when the table is missing.
    void loadStaticData(const std::string& path);
    /// From and to the user data's "ACHIEVEMENTS" text. Progress of unknown ids is carried along.
    void loadFromFile();
    void saveToFile() const;

    // Lookups give null, or an empty id, for an achievement that the table lacks.

    const cAchievementsStaticData* getStaticDataByID(const std::string& id) const;
    const cAchievementsStaticData* getStaticDataByIndex(Achievement number) const;
    std::string getStaticDataIDByIndex(Achievement number) const;
    const cAchievementsSaveData* getSaveDataByID(const std::string& id) const;
    const cAchievementsSaveData* getSaveDataByIndex(Achievement number) const;
    const std::map<std::string, cAchievementsStaticData>& getAchievementsStaticDataMap() const { return mCatalogue; }
    /// In table order, followed by saved ids that the table lacks.
    const std::vector<cAchievementsSaveData>& getProgressList() const { return mProgress; }

    bool isAchievementUnlocked(const std::string& id) const;
    bool isAchievementUnlocked(Achievement number) const;
    bool isAchievementCollected(const std::string& id) const;
    bool isAchievementCollected(Achievement number) const;

    /// Completes the achievement if its condition holds.
    void checkConditions(Achievement number);
    void checkConditions(std::initializer_list<Achievement> numbers);
    /// Unlocks it, and announces it as soon as the breaking-news bar is free.
    void completeAchievement(const std::string& id);
    void completeAchievement(Achievement number);
    /// Announces the next pending achievement unless the bar is busy. Call whenever the bar has become free.
    void notifyCompletion();
    /// Pays the reward, once.
    void collectAchievement(const std::string& id);
    /// Marks it as collected without paying.
    void collectAchievement(Achievement number);

private:
    cAchievementsSaveData* findProgress(const std::string& id);

    cGameManager* mGame = nullptr;
    std::map<Achievement, std::string> mIds;
    std::map<std::string, cAchievementsStaticData> mCatalogue;
    std::vector<cAchievementsSaveData> mProgress;
};
