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

/// Whether the text is one JSON number and nothing else: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isNumber(std::string_view text)
{
    const auto digits = [&] {
        const std::size_t count = std::min(text.find_first_not_of("0123456789"), text.size());
        text.remove_prefix(count);
        return count;
    };
    const auto skip = [&](std::string_view among) {
        const bool found = !text.empty() && among.find(text.front()) != std::string_view::npos;
        if (found)
            text.remove_prefix(1);
        return found;
    };
    skip("-");
    const bool leadingZero = text.starts_with('0');
    if (const std::size_t whole = digits(); whole == 0 || (leadingZero && whole > 1))
        return false;
    if (skip(".") && digits() == 0)
        return false;
    if (skip("eE")) {
        skip("+-");
        if (digits() == 0)
            return false;
    }
    return text.empty();
}

/// Whether the reader might refuse a number as beyond a double: it does so for a whole part or a positive exponent
/// past about 308, counting the fraction's digits against the exponent. The bounds here take in every such number.
bool mayBeTooBigForTheReader(std::string_view number)
{
    constexpr std::int64_t kSafelyInRange = 300;
    const std::size_t mark = number.find_first_of("eE");
    const std::size_t whole = std::min(number.find('.'), std::min(mark, number.size()));
    return static_cast<std::int64_t>(whole) > kSafelyInRange ||
           (mark != std::string_view::npos && exponentOf(number.substr(mark + 1)) > kSafelyInRange);
}

/// The numbers of a JSON text that stand in for those the reader might refuse as too big, by their place among the
/// text's numbers, each with its own text.
using StandIns = std::vector<std::pair<std::size_t, std::string_view>>;

/// The text with a 0 in place of each number that the reader might refuse as too big, which would refuse the whole
/// text with it; the builder reads such a number from its own text instead. Only a well-formed number outside a
/// string is replaced, by another, so the text is as valid as before but for the sizes of its numbers. Empty when no
/// number is replaced.
std::string withStandIns(std::string_view json, StandIns& standIns)
{
    std::string replaced;
    std::size_t copied = 0;
    std::size_t place = 0;
    bool inString = false;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const char next = json[at];
        if (inString) {
            if (next == '\\')
                ++at;
            else if (next == '"')
                inString = false;
            continue;
        }
        inString = next == '"';
        if (next != '-' && (next < '0' || next > '9'))
            continue;
        const std::size_t end = std::min(json.find_first_not_of("+-.eE0123456789", at), json.size());
        const std::string_view number = json.substr(at, end - at);
        if (isNumber(number) && mayBeTooBigForTheReader(number)) {
            replaced.append(json.substr(copied, at - copied)).append("0");
            copied = end;
            standIns.emplace_back(place, number);
        }
        ++place;
        at = end - 1;
    }
    if (!standIns.empty())
        replaced.append(json.substr(copied));
    return replaced;
}

bool holdsNul(const char* text, SizeType length)
{
    return std::memchr(text, '\0', length) != nullptr;
}

/// Makes the document from the reader's events, refusing a NUL in any text, and reading each number from its text.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    Builder(rapidjson::Document& document, const StandIns& standIns)
        : mDocument(document), mStandIns(standIns), mNextStandIn(mStandIns.begin())
    {}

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

    bool RawNumber(const char* standIn, SizeType length, bool /*copy*/)
    {
        const std::size_t place = mNumbers++;
        std::string_view number(standIn, length);
        if (mNextStandIn != mStandIns.end() && mNextStandIn->first == place)
            number = (mNextStandIn++)->second;
        const char* const text = number.data();
        const char* const end = text + number.size();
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
    const StandIns& mStandIns;
    StandIns::const_iterator mNextStandIn;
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
    StandIns standIns;
    const std::string replaced = withStandIns(json, standIns);
    const std::string_view readFrom = standIns.empty() ? json : std::string_view(replaced);
    auto read = [&](rapidjson::Document& document) {
        // Read from the bytes as they are: the reader's own stream for a length drops what looks like a byte order
        // mark, even a piece of one, before the root.
        rapidjson::MemoryStream bytes(readFrom.data(), readFrom.size());
        Builder builder(document, standIns);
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
