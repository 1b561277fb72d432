/*
 * Asks the host's activity anew at each call.
 */
#include "platform/LanguageDetect.h"

#include "host/Services.h"

std::string LanguageDetect::GetDeviceLanguage()
{
    return host::activity().getLanguage();
}
