// What the driver throws when a step cannot be done, or the screen is not as expected.
#pragma once

#include <fmt/core.h>

#include <stdexcept>

namespace playtest {

struct Failure : std::runtime_error {
    template <class... Args>
    explicit Failure(fmt::format_string<Args...> format, Args&&... args)
        : runtime_error(fmt::format(format, std::forward<Args>(args)...))
    {}
};

} // namespace playtest
