// Reading JSON of unknown shape, such as a table file or a server's reply, without trusting it.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

/// The member's value; null when `object` is not an object or has no such member.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name);
/// The member's whole text, NULs included; empty when it is missing or not a string.
std::string stringMember(const rapidjson::Value& object, const char* name);
/// The one JSON value that `json` holds, with nothing but white space around it; a null document for anything else,
/// and for a NUL anywhere, raw or escaped, in a text or in a member's name: a NUL would cut a text wherever it is
/// used next. Deep nesting cannot exhaust the stack.
rapidjson::Document parseWhole(std::string_view json);
