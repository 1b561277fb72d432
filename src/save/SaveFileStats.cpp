#include "save/SaveFileStats.h"

#include "core/Algorithms.h"
#include "core/Utilities.h"
#include "save/SaveFiles.h"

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

    found = (isUserSave || isCitySave) && (isCloud ? !text.empty() : saveFileExists(name));
    if (found && !isCloud)
        text = cUtilities::ExtractFileData(name);

    const bool hasText = found && !text.empty();
    tutorialPassed = hasText && (isUserSave ? cUtilities::didUserDataStrPassedTutorial(text)
                                            : cUtilities::didCityDataStrPassedTutorial(text));
    validated = hasText && isValidSaveText(name, text);
    score = found + hasText + tutorialPassed + validated;
}
