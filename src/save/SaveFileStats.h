// How complete one save looks, for choosing between a save and its backup.
#pragma once

#include <string>

struct SaveFileStats {
    static constexpr int kBestScore = 4;

    SaveFileStats() = default;
    SaveFileStats(const std::string& name, const std::string& cloudText);

    /// Examines the save file of that name, or `cloudText` when the name contains "Cloud".
    void ProcessStats(const std::string& name, const std::string& cloudText);
    void PrintMe() const {}

    int score = 0; ///< A point each for: found, not empty, tutorial passed, validated.
    bool processed = false;
    bool isCloud = false;
    bool isUserSave = false;
    bool isCitySave = false;
    bool found = false;
    bool tutorialPassed = false;
    bool validated = false;
    /// The file stands but an error hid it, or what it holds: it may be a whole save all the same.
    bool unreadable = false;
    std::string text;
    std::string fileName;
};
