// A user save with its city layout, and the choice between the main pair and its backup.
#pragma once

#include "save/SaveFileStats.h"

#include <string>
#include <vector>

struct sSavePair {
    SaveFileStats user;
    SaveFileStats city;

    static sSavePair readMain();
    static sSavePair readBackup();

    int score() const { return user.score + city.score; }
};

/// The more complete pair; of two that are equally sound, the one with more progress.
const sSavePair& choosePairToLoad(const sSavePair& main, const sSavePair& backup);

/// Notes a file of the town that is missing with its backup beside the other file of a town past the tutorial, for
/// the player to be told.
void noteLostSave(const std::string& name);
/// The files noted since the last call.
std::vector<std::string> takeLostSaves();
