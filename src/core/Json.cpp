#include "core/Json.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

using rapidjson::SizeType;

/// Far beyond any exponent that the reader takes, and far from overflowing the sums below.
constexpr std::int64_t kLargestExponent = std::int64_t{1} << 40;
/// Twenty digits before the point make at least 10^19, which no signed 64 bits hold.
constexpr int kMostWholeDigits = 19;

std::int64_t exponentOf(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int64_t exponent = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), exponent).ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? -kLargestExponent : kLargestExponent;
    return std::clamp(exponent, -kLargestExponent, kLargestExponent);
}

/// What the text of a JSON number stands for, truncated toward zero, done on its digits; empty beyond 64 bits.
std::optional<std::int64_t> truncatedValue(std::string_view number)
{
    const bool negative = number.starts_with('-');
    if (negative)
        number.remove_prefix(1);
    std::int64_t exponent = 0;
    if (const std::size_t mark = number.find_first_of("eE"); mark != std::string_view::npos) {
        exponent = exponentOf(number.substr(mark + 1));
        number = number.substr(0, mark);
    }
    const std::size_t point = std::min(number.find('.'), number.size());
    std::string digits(number.substr(0, point));
    if (point < number.size())
        digits += number.substr(point + 1);

    // How many of the digits, leading zeros dropped, stand before the decimal point.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    const std::int64_t whole = static_cast<std::int64_t>(point) + exponent - static_cast<std::int64_t>(first);
    if (whole <= 0)
        return 0;
    if (whole > kMostWholeDigits)
        return std::nullopt;
    digits.erase(0, first);
    digits.resize(static_cast<std::size_t>(whole), '0');

    std::uint64_t magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const std::uint64_t largest = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
    if (magnitude > largest)
        return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

bool holdsNul(const char* text, SizeType length)
{
    return std::memchr(text, '\0', length) != nullptr;
}

/// Makes the document from the reader's events, refusing a NUL in any text, and reading each number from its text.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    explicit Builder(rapidjson::Document& document) : mDocument(document) {}

    bool Null() { return mDocument.Null(); }
    bool Bool(bool value) { return mDocument.Bool(value); }
    bool String(const char* text, SizeType length, bool copy)
    {
        return !holdsNul(text, length) && mDocument.String(text, length, copy);
    }
    bool Key(const char* text, SizeType length, bool copy) { return String(text, length, copy); }
    bool StartObject() { return mDocument.StartObject(); }
    bool EndObject(SizeType members) { return mDocument.EndObject(members); }
    bool StartArray() { return mDocument.StartArray(); }
    bool EndArray(SizeType elements) { return mDocument.EndArray(elements); }

    bool RawNumber(const char* text, SizeType length, bool /*copy*/)
    {
        const std::string_view number(text, length);
        const char* const end = text + length;
        const std::size_t place = mNumbers++;
        const bool integer = number.find_first_of(".eE") == std::string_view::npos;
        if (integer) {
            if (std::int64_t value = 0; std::from_chars(text, end, value).ec == std::errc())
                return mDocument.Int64(value);
            if (std::uint64_t value = 0; std::from_chars(text, end, value).ec == std::errc())
                return mDocument.Uint64(value);
        }
        const std::optional<std::int64_t> whole = truncatedValue(number);
        if (!integer)
            truncations.emplace_back(place, whole);
        double nearest = 0;
        if (std::from_chars(text, end, nearest).ec == std::errc::result_out_of_range)
            nearest = std::copysign(whole ? 0.0 : HUGE_VAL, number.starts_with('-') ? -1.0 : 1.0);
        return mDocument.Double(nearest);
    }

    /// Of the numbers written with a fraction or an exponent, by their place among the document's numbers.
    std::vector<std::pair<std::size_t, std::optional<std::int64_t>>> truncations;

private:
    rapidjson::Document& mDocument;
    std::size_t mNumbers = 0;
};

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

WholeJson::WholeJson(std::string_view json)
{
    // The reader takes a raw NUL for the end of the text, and would not see what follows it.
    if (json.find('\0') != std::string_view::npos)
        return;
    std::vector<std::pair<std::size_t, std::optional<std::int64_t>>> truncations;
    auto read = [&](rapidjson::Document& document) {
        // Read from the bytes as they are: the reader's own stream for a length drops what looks like a byte order
        // mark, even a piece of one, before the root.
        rapidjson::MemoryStream bytes(json.data(), json.size());
        Builder builder(document);
        rapidjson::Reader reader;
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(bytes, builder);
        truncations = std::move(builder.truncations);
        return !reader.HasParseError();
    };
    mDocument.Populate(read);

    // The numbers stand in the document in the order that the reader met them.
    std::vector<const rapidjson::Value*> waiting{&mDocument};
    std::size_t place = 0;
    for (auto next = truncations.begin(); next != truncations.end() && !waiting.empty();) {
        const rapidjson::Value& value = *waiting.back();
        waiting.pop_back();
        if (value.IsNumber() && place++ == next->first)
            mTruncated.emplace(&value, (next++)->second);
        if (value.IsArray())
            for (auto element = value.End(); element != value.Begin();)
                waiting.push_back(--element);
        if (value.IsObject())
            for (auto member = value.MemberEnd(); member != value.MemberBegin();)
                waiting.push_back(&(--member)->value);
    }
}

std::optional<std::int64_t> WholeJson::truncated(const rapidjson::Value& value) const
{
    if (value.IsInt64())
        return value.GetInt64();
    const auto found = mTruncated.find(&value);
    return found == mTruncated.end() ? std::nullopt : found->second;
}
