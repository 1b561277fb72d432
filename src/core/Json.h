// Reading JSON of unknown shape, such as a table file or a server's reply, without trusting it.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

/// The member's value; null when `object` is not an object or has no such member.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name);
/// The member's whole text, NULs included; empty when it is missing or not a string.
std::string stringMember(const rapidjson::Value& object, const char* name);

/// The one JSON value that a text holds, with nothing but white space around it; null for anything else, and for a
/// NUL anywhere, raw or escaped, in a text or in a member's name: a NUL would cut a text wherever it is used next.
/// Deep nesting cannot exhaust the stack, and no number is too large or too small to read: one beyond a double is
/// held as infinite.
class WholeJson {
public:
    explicit WholeJson(std::string_view json);
    // Numbers are known by their place in the document, which must not move.
    WholeJson(const WholeJson&) = delete;
    WholeJson& operator=(const WholeJson&) = delete;

    const rapidjson::Value& root() const { return mDocument; }
    /// A number of this document truncated toward zero, read from its text and so never rounded on the way: 2.9 is 2,
    /// 1e3 is 1000 and 9007199254740993.0 is itself. Empty for a number beyond 64 bits, and for any other value.
    std::optional<std::int64_t> truncated(const rapidjson::Value& value) const;

private:
    rapidjson::Document mDocument;
    /// The numbers that are not written as integers, which the document holds only as the nearest double.
    std::unordered_map<const rapidjson::Value*, std::optional<std::int64_t>> mTruncated;
};
