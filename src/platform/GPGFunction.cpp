#include "platform/GPGFunction.h"

#include "core/Settings.h"
#include "core/Utilities.h"
#include "platform/CloudBlob.h"
#include "platform/GPGManager.h"

// The answers below run on the services' thread, and hand over nothing but the cloud result.
namespace {

/// The step that stores an upload is the one that drops the start screen's word for it: a session that ends before
/// the main thread sees the result must not leave the word for a later upload, over a town from elsewhere.
void onCommitted(bool succeeded)
{
    if (!succeeded)
        return;
    settings::kReplaceCloudAgreed.set(false);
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

/// Whether the snapshot holds a save that `keep` keeps from the pair `user` and `city`. One that cannot be read, or
/// that no load would take, holds none: keeping it would keep nothing but the damage, in place of every upload.
bool keepsSnapshot(host::GamesServices& services, const host::Snapshot& snapshot, GPGFunction::Keep keep,
                   const std::string& user, const std::string& city)
{
    using Keep = GPGFunction::Keep;
    if (keep == Keep::Nothing)
        return false;
    const std::optional<sCloudTexts> held = unpackCloudBlob(services.readSnapshotBlocking(snapshot).value_or(""));
    return held && cUtilities::ValidateUserDataStr(held->user) && cUtilities::ValidateCityDataStr(held->city) &&
           (keep == Keep::Any || cUtilities::holdsFurtherPair(held->user, held->city, user, city));
}

} // namespace

void GPGFunction::saveData(const std::string& name, const std::string& user, const std::string& city, Keep keep)
{
    host::GamesServices* services = GPGManager::GetGameServices();
    if (!services)
        return;
    services->openSnapshot(
        name, [services, user, city, blob = packCloudBlob(user, city), keep](const host::Snapshot& snapshot) {
            if (!snapshot.isOpen)
                return;
            if (keepsSnapshot(*services, snapshot, keep, user, city))
                return cUtilities::setCloudResult(cUtilities::kCloudKeptFurther);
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
