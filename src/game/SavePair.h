// A user save with its city layout, and the choice between the main pair and its backup.
#pragma once

#include "save/SaveFileStats.h"

struct sSavePair {
    SaveFileStats user;
    SaveFileStats city;

    static sSavePair readMain();
    static sSavePair readBackup();

    int score() const { return user.score + city.score; }
};

/// The more complete pair; of two that are equally sound, the one with more progress.
const sSavePair& choosePairToLoad(const sSavePair& main, const sSavePair& backup);
