/*
 * Names the two files of a main or backup pair, chooses between two pairs by score and then by
 * progress, and keeps a list of lost files that empties as it is taken.
 */
#include "game/SavePair.h"

#include "core/Utilities.h"
#include "save/SaveFiles.h"

#include <utility>

namespace {

/// From this score on, both files of a pair exist and hold something.
constexpr int kComparableScore = 4;

std::vector<std::string> sLostFiles;

} // namespace

sSavePair sSavePair::readMain()
{
    return {{kUserSaveFile, {}}, {kCitySaveFile, {}}};
}

sSavePair sSavePair::readBackup()
{
    return {{kUserBackupFile, {}}, {kCityBackupFile, {}}};
}

const sSavePair& choosePairToLoad(const sSavePair& main, const sSavePair& backup)
{
    // With 4 against 4 the further town decides, and main keeps a draw; with 3 against 3 the
    // backup wins.
    if (main.score() >= kComparableScore && main.score() == backup.score())
        return cUtilities::holdsFurtherTown(backup.user.text, main.user.text) ? backup : main;
    return main.score() > backup.score() ? main : backup;
}

void noteLostSave(const std::string& name)
{
    sLostFiles.push_back(name);
}

std::vector<std::string> takeLostSaves()
{
    return std::exchange(sLostFiles, {});
}
