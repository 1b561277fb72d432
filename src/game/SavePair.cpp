#include "game/SavePair.h"

#include "core/Utilities.h"
#include "save/SaveFiles.h"

#include <tuple>

namespace {

/// From this score on, both files of a pair exist and hold something.
constexpr int kComparableScore = 4;

/// Ordered by what matters most.
auto progressOf(const sSavePair& pair)
{
    const std::string& text = pair.user.text;
    return std::tuple(cUtilities::FetchNoOfJobsFromSave(text), cUtilities::FetchLandLimitFromSave(text),
                      cUtilities::FetchLifetimeUtopiumFromSave(text), cUtilities::FetchLifetimeCoinFromSave(text));
}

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
    if (main.score() >= kComparableScore && main.score() == backup.score())
        return progressOf(backup) > progressOf(main) ? backup : main;
    return main.score() > backup.score() ? main : backup;
}
