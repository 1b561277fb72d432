// An ads service whose videos run until the test ends them through the game's ads system.
#pragma once

#include "host/Ads.h"

namespace test {

struct ManualAds : host::Ads {
    void setListener(host::AdsListener*) override {}
    void init() override {}
    bool isReady(std::string_view) const override { return ready; }
    void show(std::string_view) override {}

    bool ready = true;
};

} // namespace test
