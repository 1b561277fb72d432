// Everyday questions about texts and containers that C++20 has no short form for.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

/// Whether `part` occurs in `text`.
constexpr bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// Whether an element of `items` equals `value`.
template <class Range, class Value>
requires(!std::is_convertible_v<const Range&, std::string_view>) constexpr bool contains(const Range& items,
                                                                                         const Value& value)
{
    return std::find(std::begin(items), std::end(items), value) != std::end(items);
}

/// The texts or whole numbers of `items`, with `separator` between them.
template <class Range>
std::string join(const Range& items, std::string_view separator)
{
    std::string result;
    std::string_view gap;
    for (const auto& item : items) {
        result += gap;
        if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(item)>>)
            result += std::to_string(item);
        else
            result += item;
        gap = separator;
    }
    return result;
}

/// The address of the value that `map` holds under `key`, or null.
template <class Map, class Key>
auto* findValue(Map& map, const Key& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// A copy of the value that `map` holds under `key`, or `fallback`.
template <class Map, class Key>
typename Map::mapped_type valueOr(const Map& map, const Key& key, typename Map::mapped_type fallback = {})
{
    const auto* value = findValue(map, key);
    return value ? *value : fallback;
}
