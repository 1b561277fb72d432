#include "core/Json.h"

#include <rapidjson/memorystream.h>

#include <cstring>
#include <vector>

namespace {

bool holdsNul(const rapidjson::Value& text)
{
    return std::memchr(text.GetString(), '\0', text.GetStringLength()) != nullptr;
}

/// Whether a text anywhere in `root` holds a NUL. Walked with a list of its own, as the nesting may be deep.
bool anyTextHoldsNul(const rapidjson::Value& root)
{
    std::vector<const rapidjson::Value*> waiting{&root};
    while (!waiting.empty()) {
        const rapidjson::Value& value = *waiting.back();
        waiting.pop_back();
        if (value.IsString() && holdsNul(value))
            return true;
        if (value.IsArray())
            for (const rapidjson::Value& element : value.GetArray())
                waiting.push_back(&element);
        if (value.IsObject()) {
            for (const auto& member : value.GetObject()) {
                if (holdsNul(member.name))
                    return true;
                waiting.push_back(&member.value);
            }
        }
    }
    return false;
}

} // namespace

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

rapidjson::Document parseWhole(std::string_view json)
{
    rapidjson::Document document;
    // The reader takes a raw NUL for the end of the text, and would not see what follows it.
    if (json.find('\0') != std::string_view::npos)
        return document;
    // Read from the bytes as they are: the reader's own stream for a length drops what looks like a byte order mark,
    // even a piece of one, before the root.
    rapidjson::MemoryStream bytes(json.data(), json.size());
    document.ParseStream<rapidjson::kParseIterativeFlag>(bytes);
    if (document.HasParseError() || anyTextHoldsNul(document))
        return rapidjson::Document();
    return document;
}
