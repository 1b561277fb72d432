// The game's version text and its cloud copy, whichever platform provides them.
#pragma once

#include <string>

class cIOSWrapper {
public:
    cIOSWrapper() = delete;

    /// "platform: [...] versionCode: [...] version: [...]"; empty when the host has none.
    static std::string getVersionInfo();

    // These return at once; the outcome arrives in cUtilities::getCloudResult().
    /// Keeps a cloud save of a further town unless `replaceFurther`: the player's word.
    static void iCloudSaveData(const std::string& name, const std::string& user, const std::string& city,
                               bool replaceFurther = false);
    static void iCloudCreateData(const std::string& name, const std::string& user, const std::string& city);
    static void iCloudLoadData(const std::string& name);
};
