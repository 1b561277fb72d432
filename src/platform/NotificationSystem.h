// The registry of local notifications. When the player leaves, each source decides from the state of the town whether
// and when its notification fires; the host shows them, and nothing about them is saved.
#pragma once

#include "core/Singleton.h"
#include "core/Types.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

/// A source of one notification.
class cNotificationBase {
public:
    virtual ~cNotificationBase() = default;

    /// Looks at the town; false when there is nothing to tell.
    virtual bool CheckCondition() = 0;
    virtual std::string GetText() const = 0;
    /// The moment to fire; one in the past, such as 0, means never.
    virtual Seconds GetTargetTime(Seconds now) const = 0;
};

/// A source of several notifications.
class cMultiNotificationBase {
public:
    using Entry = std::pair<Seconds, std::string>;

    virtual ~cMultiNotificationBase() = default;

    /// Looks at the town and fills the queue; false when there is nothing to tell.
    virtual bool CheckCondition() = 0;
    virtual bool HasDataToProcess() const = 0;
    /// Takes the first entry off the queue. One that is not in the future comes back as (0, "").
    virtual Entry PopTargetTimeAndText(Seconds now) = 0;
};

class cNotificationSystem : public cSingletonTemplate<cNotificationSystem> {
public:
    void Init() {}

    /// A source replaces an earlier one of the same name.
    void RegisterNotification(const std::string& name, std::unique_ptr<cNotificationBase> source);
    void RegisterMultiNotification(const std::string& name, std::unique_ptr<cMultiNotificationBase> source);
    void RemoveAllEntires();

    /// Schedules every notification that applies.
    void CheckAllEntries(Seconds now);
    static void TriggerNotification(cNotificationBase& source, Seconds now);
    static void TriggerMultiNotification(cMultiNotificationBase& source, Seconds now);

    /// Has the host show `text` after `delay`.
    static void show(const std::string& text, Seconds delay);
    /// Cancels whatever the host has scheduled.
    void RemoveAllNotifications();

private:
    std::map<std::string, std::unique_ptr<cNotificationBase>> mSources;
    std::map<std::string, std::unique_ptr<cMultiNotificationBase>> mMultiSources;
};
