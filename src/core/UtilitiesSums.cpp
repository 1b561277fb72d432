// cUtilities: the guarded sums through which every currency changes.
#include "core/Report.h"
#include "core/Utilities.h"

#include <limits>

namespace {

template <class Integer>
constexpr std::string_view kWidthName = sizeof(Integer) == sizeof(std::int32_t) ? "int" : "long";

template <class Integer>
bool exceedsMax(Integer a, Integer b)
{
    // The limit is moved instead of adding a and b, so the test itself cannot overflow. For 32
    // bits, a = 2147483000 and b = 1000 compare a with 2147482647 and exceed it.
    return b > 0 && a > std::numeric_limits<Integer>::max() - b;
}

template <class Integer>
bool exceedsMin(Integer a, Integer b)
{
    // The mirror case: b is negative, so min - b lies above min and cannot overflow either.
    return b < 0 && a < std::numeric_limits<Integer>::min() - b;
}

template <class Integer>
Integer addOrReport(Integer a, Integer b, std::string_view place)
{
    if (!exceedsMax(a, b) && !exceedsMin(a, b))
        return a + b;

    // Only a positive b can pass the maximum and only a negative one the minimum, so the sign of b
    // names the fault.
    const std::string_view fault = b > 0 ? "Overflow" : "Underflow";
    reportError(fmt::format("{} > cUtilities::safeAdd {}", place, kWidthName<Integer>),
                fmt::format("{}:[a:{}] + [b:{}]; returned a", fault, a, b), fmt::format("Safe-add {}", fault),
                "Check stack trace. Could be casting wrong type");
    // The refused sum leaves the amount as it was before the call.
    return a;
}

template <class Integer>
bool reportIfNegative(Integer value, std::string_view place)
{
    // Zero is accepted. A true result means that the value was negative and has already been
    // reported.
    if (value >= 0)
        return false;
    reportError(fmt::format("{} > cUtilities::isNegativeAndRecorded {}", place, kWidthName<Integer>),
                fmt::format(" [b:{}]", value), "Unexpected negative value", "Check stack trace.");
    return true;
}

} // namespace

std::int32_t cUtilities::safeAdd(std::int32_t a, std::int32_t b, std::string_view place)
{
    // The argument type picks the limits: 2000000000 + 2000000000 is refused here but fits the
    // 64-bit overload.
    return addOrReport(a, b, place);
}

std::int64_t cUtilities::safeAdd(std::int64_t a, std::int64_t b, std::string_view place)
{
    return addOrReport(a, b, place);
}

bool cUtilities::isNegativeAndRecorded(std::int32_t value, std::string_view place)
{
    return reportIfNegative(value, place);
}

bool cUtilities::isNegativeAndRecorded(std::int64_t value, std::string_view place)
{
    return reportIfNegative(value, place);
}

bool cUtilities::intAddOverflow(std::int32_t a, std::int32_t b)
{
    return !exceedsMax(a, b);
}

bool cUtilities::longAddOverflow(std::int64_t a, std::int64_t b)
{
    return !exceedsMax(a, b);
}
