#include "core/Json.h"

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string stringMember(const rapidjson::Value& object, const char* name)
{
    const rapidjson::Value* value = findMember(object, name);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : "";
}
