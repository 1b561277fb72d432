// The host's services. Each is its desktop stand-in, made on first use, unless a test installed another before.
#pragma once

#include "host/Activity.h"
#include "host/Ads.h"
#include "host/Analytics.h"
#include "host/GamesServices.h"

#include <memory>

namespace host {

Activity& activity();
GamesServices& gamesServices();
Ads& ads();
Analytics& analytics();

void setService(std::unique_ptr<Activity> service);
void setService(std::unique_ptr<GamesServices> service);
void setService(std::unique_ptr<Ads> service);
void setService(std::unique_ptr<Analytics> service);

/// Makes a `Service` and puts it in the place of the one of its kind.
template <class Service, class... Args>
Service& install(Args&&... args)
{
    auto owned = std::make_unique<Service>(std::forward<Args>(args)...);
    Service& service = *owned;
    setService(std::move(owned));
    return service;
}

} // namespace host
