/*
 * Keeps the registered sources by name and, when told to check them, has the host schedule a
 * message for each one that applies. A source's CheckCondition runs before its text and time are
 * asked for, because a multiple source fills its queue there. Sources answer with moments, and
 * only the difference from now goes to the host.
 */
#include "platform/NotificationSystem.h"

#include "host/Services.h"

void cNotificationSystem::RegisterNotification(const std::string& name, std::unique_ptr<cNotificationBase> source)
{
    mSources[name] = std::move(source);
}

void cNotificationSystem::RegisterMultiNotification(const std::string& name,
                                                    std::unique_ptr<cMultiNotificationBase> source)
{
    mMultiSources[name] = std::move(source);
}

void cNotificationSystem::RemoveAllEntires()
{
    mSources.clear();
    mMultiSources.clear();
}

void cNotificationSystem::CheckAllEntries(Seconds now)
{
    for (const auto& [name, source] : mSources) {
        if (source->CheckCondition())
            TriggerNotification(*source, now);
    }
    for (const auto& [name, source] : mMultiSources) {
        if (source->CheckCondition())
            TriggerMultiNotification(*source, now);
    }
}

void cNotificationSystem::TriggerNotification(cNotificationBase& source, Seconds now)
{
    // A target equal to now fires at once, while a target of 0 gives a negative delay and is
    // dropped.
    if (const Seconds delay = source.GetTargetTime(now) - now; delay >= 0)
        show(source.GetText(), delay);
}

void cNotificationSystem::TriggerMultiNotification(cMultiNotificationBase& source, Seconds now)
{
    while (source.HasDataToProcess()) {
        // The pop itself ends the loop, so a past entry leaves the queue too.
        if (const auto [moment, text] = source.PopTargetTimeAndText(now); moment > now)
            show(text, moment - now);
    }
}

void cNotificationSystem::show(const std::string& text, Seconds delay)
{
    host::activity().scheduleNotification(text, delay, 0);
}

void cNotificationSystem::RemoveAllNotifications()
{
    host::activity().cancelAllNotifications();
}
