// Rewarded ads.
#pragma once

#include <string>
#include <string_view>

namespace host {

enum class AdPlacementState { Ready, NotAvailable };
enum class AdFinishState { Error, Skipped, Completed };
enum class AdError { NotReady, ShowFailed };

/// Notified on the main thread.
class AdsListener {
public:
    virtual ~AdsListener() = default;

    virtual void adClicked(const std::string& /*placement*/) {}
    virtual void adStateChanged(const std::string& /*placement*/, AdPlacementState /*from*/, AdPlacementState /*to*/) {}
    virtual void adReady(const std::string& /*placement*/) {}
    virtual void adFailed(AdError /*error*/, const std::string& /*message*/) {}
    virtual void adStarted(const std::string& /*placement*/) {}
    virtual void adFinished(const std::string& /*placement*/, AdFinishState /*state*/) {}
};

class Ads {
public:
    virtual ~Ads() = default;

    /// The listener is not owned; null removes it.
    virtual void setListener(AdsListener* listener) = 0;
    virtual void init() = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    virtual void show(std::string_view placement) = 0;
};

} // namespace host
