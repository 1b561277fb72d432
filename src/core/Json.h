// Reading JSON of unknown shape, such as a table file or a server's reply, without trusting it.
#pragma once

#include <rapidjson/document.h>

#include <string>

/// The member's value; null when `object` is not an object or has no such member.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name);
/// The member's whole text, NULs included; empty when it is missing or not a string.
std::string stringMember(const rapidjson::Value& object, const char* name);
