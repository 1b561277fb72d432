/*
 * Passes the version request to the host's activity and the cloud calls to GPGFunction.
 */
#include "platform/IOSWrapper.h"

#include "host/Services.h"
#include "platform/GPGFunction.h"

std::string cIOSWrapper::getVersionInfo()
{
    return host::activity().getVersionInfoStr();
}

void cIOSWrapper::iCloudSaveData(const std::string& name, const std::string& user, const std::string& city,
                                 GPGFunction::Keep keep)
{
    GPGFunction::saveData(name, user, city, keep);
}

// Leaves `keep` at its default, so even a first upload gives way to a cloud save that is further
// on.
void cIOSWrapper::iCloudCreateData(const std::string& name, const std::string& user, const std::string& city)
{
    iCloudSaveData(name, user, city);
}

void cIOSWrapper::iCloudLoadData(const std::string& name)
{
    GPGFunction::loadData(name);
}
