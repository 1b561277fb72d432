// The language that the device is set to.
#pragma once

#include <string>

class LanguageDetect {
public:
    LanguageDetect() = delete;

    /// A tag such as "en-US", which is also the answer when the host has none.
    static std::string GetDeviceLanguage();
};
