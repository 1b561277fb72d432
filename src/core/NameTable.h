// A fixed list of the words by which tables and saves name the values of an enum, readable both ways.
#pragma once

#include <string>
#include <string_view>

template <class Enum>
struct NamedValue {
    Enum value;
    std::string_view name;
};

/// The first name listed for the value; empty when there is none.
template <class Enum, std::size_t N>
std::string nameOf(const NamedValue<Enum> (&table)[N], Enum value)
{
    for (const auto& entry : table)
        if (entry.value == value)
            return std::string(entry.name);
    return {};
}

/// The value of exactly that name, or `fallback`.
template <class Enum, std::size_t N>
constexpr Enum valueNamed(const NamedValue<Enum> (&table)[N], std::string_view name, Enum fallback)
{
    for (const auto& entry : table)
        if (entry.name == name)
            return entry.value;
    return fallback;
}
