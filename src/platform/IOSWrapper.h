// The game's version text and its cloud copy, whichever platform provides them.
#pragma once

#include "platform/GPGFunction.h"

#include <string>

class cIOSWrapper {
public:
    cIOSWrapper() = delete;

    /// "platform: [...] versionCode: [...] version: [...]"; empty when the host has none.
    static std::string getVersionInfo();

    // These return at once; the outcome arrives in cUtilities::getCloudResult().
    /// Keeps the cloud save that `keep` tells (see GPGFunction).
    static void iCloudSaveData(const std::string& name, const std::string& user, const std::string& city,
                               GPGFunction::Keep keep = GPGFunction::Keep::Further);
    static void iCloudCreateData(const std::string& name, const std::string& user, const std::string& city);
    static void iCloudLoadData(const std::string& name);
};
