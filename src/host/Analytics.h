// Named events with parameters.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace host {

inline constexpr const char* kEventViewItem = "view_item";
inline constexpr const char* kParamItemId = "item_id";
inline constexpr const char* kParamItemName = "item_name";
inline constexpr const char* kParamItemCategory = "item_category";

// Receives events by name, each with text parameters holding one value per key. An implementation
// must supply logEvent(); init() does nothing unless overridden, so one without set-up can leave
// it out.
class Analytics {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~Analytics() = default;

    virtual void init() {}
    virtual void logEvent(std::string_view name, const Parameters& parameters) = 0;
};

} // namespace host
