/*
 * Holds one instance of each kind of service and creates the desktop one when a kind is asked for
 * while its slot is empty. `setService` destroys the previous occupant, so references obtained
 * earlier must not be used afterwards.
 */
#include "host/Services.h"

#include "host/DesktopActivity.h"
#include "host/InterludeAds.h"
#include "host/LocalAnalytics.h"
#include "host/LocalGamesServices.h"

namespace host {
namespace {

// Each `Service` type gets its own static, and so its own slot.
template <class Service>
std::unique_ptr<Service>& slot()
{
    static std::unique_ptr<Service> sService;
    return sService;
}

template <class Service, class StandIn>
Service& serviceOr()
{
    if (!slot<Service>())
        slot<Service>() = std::make_unique<StandIn>();
    return *slot<Service>();
}

} // namespace

Activity& activity()
{
    return serviceOr<Activity, DesktopActivity>();
}

GamesServices& gamesServices()
{
    return serviceOr<GamesServices, LocalGamesServices>();
}

Ads& ads()
{
    return serviceOr<Ads, InterludeAds>();
}

Analytics& analytics()
{
    return serviceOr<Analytics, LocalAnalytics>();
}

void setService(std::unique_ptr<Activity> service)
{
    slot<Activity>() = std::move(service);
}

void setService(std::unique_ptr<GamesServices> service)
{
    slot<GamesServices>() = std::move(service);
}

void setService(std::unique_ptr<Ads> service)
{
    slot<Ads>() = std::move(service);
}

void setService(std::unique_ptr<Analytics> service)
{
    slot<Analytics>() = std::move(service);
}

} // namespace host
