#include "platform/GPGFunction.h"

#include "core/Utilities.h"
#include "platform/CloudBlob.h"
#include "platform/GPGManager.h"

// The answers below run on the services' thread, and hand over nothing but the cloud result.
namespace {

void onCommitted(bool succeeded)
{
    if (succeeded)
        cUtilities::setCloudResult(cUtilities::kCloudSuccess);
}

void onRead(std::string_view blob)
{
    const bool onlyChecking = GPGFunction::checkSave.exchange(false);
    if (onlyChecking && !blob.empty())
        cUtilities::setCloudResult(cUtilities::kCloudSuccess);
    else if (const std::optional<sCloudTexts> saves = unpackCloudBlob(blob))
        cUtilities::cloudLoadTest(saves->user.c_str(), saves->city.c_str());
    else
        cUtilities::setCloudResult(cUtilities::kCloudNothing);
}

} // namespace

void GPGFunction::saveData(const std::string& name, const std::string& user, const std::string& city)
{
    host::GamesServices* services = GPGManager::GetGameServices();
    if (!services)
        return;
    services->openSnapshot(name, [services, blob = packCloudBlob(user, city)](const host::Snapshot& snapshot) {
        if (snapshot.isOpen)
            services->commitSnapshot(snapshot, blob, onCommitted);
    });
}

void GPGFunction::loadData(const std::string& name)
{
    host::GamesServices* services = GPGManager::GetGameServices();
    if (!services)
        return;
    services->openSnapshot(name, [services](const host::Snapshot& snapshot) {
        onRead(services->readSnapshotBlocking(snapshot).value_or(""));
    });
}
