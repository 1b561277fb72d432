/*
 * Turns one save, taken from a passed text or from disk, into flags and a score. The checks build
 * on each other: without a text that was found and is not empty, neither the tutorial nor the
 * validity check can succeed.
 */
#include "save/SaveFileStats.h"

#include "core/Algorithms.h"
#include "core/Utilities.h"
#include "engine/io/Files.h"
#include "save/SaveFiles.h"

namespace files = engine::files;

SaveFileStats::SaveFileStats(const std::string& name, const std::string& cloudText)
{
    ProcessStats(name, cloudText);
}

void SaveFileStats::ProcessStats(const std::string& name, const std::string& cloudText)
{
    processed = true;
    fileName = name;
    text = cloudText;
    isCloud = contains(name, "Cloud");
    isUserSave = contains(name, kUserSaveFile);
    isCitySave = contains(name, kCitySaveFile);

    if (isCloud) {
        found = (isUserSave || isCitySave) && !text.empty();
    } else if (isUserSave || isCitySave) {
        // One read, so that an error is told apart from a file that is missing or empty.
        const files::FileState state = files::inspect(cUtilities::GetWritablePath(name));
        found = state != files::FileState::Missing && state != files::FileState::NotAFile;
        // A file that was not found reads as empty text rather than as a failed read, so it is not
        // taken for unreadable.
        const std::optional<std::string> read = found ? readSaveData(name) : std::string();
        unreadable = state == files::FileState::Unreadable || (state == files::FileState::Readable && !read);
        text = read.value_or("");
    }

    const bool hasText = found && !text.empty();
    tutorialPassed = hasText && (isUserSave ? cUtilities::didUserDataStrPassedTutorial(text)
                                            : cUtilities::didCityDataStrPassedTutorial(text));
    validated = hasText && isValidSaveText(name, text);
    // Each flag adds 1: an empty file scores 1, and a valid save from within the tutorial 3.
    score = found + hasText + tutorialPassed + validated;
}
