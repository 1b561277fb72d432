/*
 * Stores recipe variables as text and turns the words of a recipe into text or numbers. text()
 * first replaces the $names and picks among choices; number() hands the result to Arithmetic,
 * which looks bare names up in the same Variables. Blocks are chained through mOuter, so a lookup
 * walks outwards until it finds the name. A word that cannot be evaluated ends in where.fail(),
 * except in argument(), which keeps it as text.
 */
#include "town/Variables.h"

#include "town/Space.h"

#include <charconv>
#include <fmt/core.h>

namespace bake::town {
namespace {

// Angles are in degrees. rand rounds its seed to sixteenths, so 0.5 asks for noise(8), and seeds
// closer together than that can give the same number.
const std::map<std::string_view, double (*)(double)> kFunctions{
    {"sin", [](double degrees) { return std::sin(degrees * kDegree); }},
    {"cos", [](double degrees) { return std::cos(degrees * kDegree); }},
    {"abs", [](double value) { return std::abs(value); }},
    {"floor", [](double value) { return std::floor(value); }},
    {"not", [](double value) { return value > 0 ? 0.0 : 1.0; }},
    {"rand", [](double seed) { return noise(static_cast<int>(std::lround(seed * 16))); }},
};

// Takes letters alone, so "$i2" is the variable i followed by the digit 2.
std::string_view takeName(std::string_view& text)
{
    size_t length = 0;
    while (length < text.size() && std::isalpha(static_cast<unsigned char>(text[length])))
        ++length;
    const std::string_view name = text.substr(0, length);
    text.remove_prefix(length);
    return name;
}

/// Recursive descent. Whatever cannot be read becomes NaN, which spreads to the result.
class Arithmetic {
public:
    Arithmetic(std::string_view text, const Variables& variables) : mRest(text), mVariables(variables) {}

    std::optional<double> value()
    {
        const double result = sum();
        // Left-over characters make the whole text invalid, as in "2i", and so does an infinite
        // result, as in "1/0".
        return mRest.empty() && std::isfinite(result) ? std::optional(result) : std::nullopt;
    }

private:
    bool take(char sign)
    {
        const bool found = mRest.starts_with(sign);
        mRest.remove_prefix(found);
        return found;
    }

    double sum()
    {
        for (double result = product();;) {
            if (take('+'))
                result += product();
            else if (take('-'))
                result -= product();
            else
                return result;
        }
    }

    double product()
    {
        for (double result = factor();;) {
            if (take('*'))
                result *= factor();
            else if (take('/'))
                result /= factor();
            else if (take('%'))
                result = std::fmod(result, factor());
            else
                return result;
        }
    }

    double factor()
    {
        if (take('-'))
            return -factor();
        if (take('(')) {
            const double inner = sum();
            return take(')') ? inner : NAN;
        }
        const std::string_view name = takeName(mRest);
        if (name.empty())
            return takeNumber(mRest);
        if (const auto function = kFunctions.find(name); function != kFunctions.end()) {
            const double operand = factor();
            // Without this, "not" would turn an unreadable operand into 1, because NaN > 0 is
            // false.
            return std::isnan(operand) ? operand : function->second(operand);
        }
        // A stored value is read as one plain number, not evaluated: with a = "1+2", "a*2" is
        // invalid, while "$a*2" becomes "1+2*2" and gives 5.
        const std::string* stored = mVariables.find(name);
        std::string_view digits = stored ? std::string_view(*stored) : "";
        const double number = takeNumber(digits);
        return digits.empty() ? number : NAN;
    }

    static double takeNumber(std::string_view& text)
    {
        double number = NAN;
        text.remove_prefix(std::from_chars(text.data(), text.data() + text.size(), number).ptr - text.data());
        return number;
    }

    std::string_view mRest;
    const Variables& mVariables;
};

} // namespace

void Variables::set(const std::string& name, double value)
{
    set(name, fmt::format("{}", value));
}

const std::string* Variables::find(std::string_view name) const
{
    const auto found = mValues.find(name);
    if (found != mValues.end())
        return &found->second;
    return mOuter ? mOuter->find(name) : nullptr;
}

Variables Variables::flattened() const
{
    Variables all;
    // insert() keeps a name that is already there, so going from the inside out lets the innermost
    // value win, as in find().
    for (const Variables* block = this; block; block = block->mOuter)
        all.mValues.insert(block->mValues.begin(), block->mValues.end());
    return all;
}

Hash Variables::hash() const
{
    Hash hash;
    for (const auto& [name, value] : flattened().mValues)
        hash.add(name).add(value);
    return hash;
}

std::string Variables::text(std::string_view word, const Location& where) const
{
    std::string result;
    for (size_t sign; (sign = word.find('$')) != word.npos;) {
        result += word.substr(0, sign);
        word.remove_prefix(sign + 1);
        const std::string_view name = takeName(word);
        const std::string* value = find(name);
        if (!value && !name.empty())
            where.fail(fmt::format("unknown variable '{}'", name));
        // A lone "$" stays as it is. An inserted value is not searched for further $names, but a
        // '|' in it does separate choices.
        result += value ? *value : "$";
    }
    result += word;
    if (result.find('|') == result.npos)
        return result;
    const std::vector<std::string> choices = split(result, '|');
    // With i = 4, "a|b|c" gives 4 % 3 = 1 and so "b". The word "i" holds no '|' itself, which ends
    // the recursion.
    return choices[static_cast<size_t>(number("i", where)) % choices.size()];
}

double Variables::number(std::string_view word, const Location& where) const
{
    const auto value = Arithmetic(text(word, where), *this).value();
    if (!value)
        where.fail(fmt::format("'{}' is not a number", word));
    return *value;
}

std::vector<double> Variables::numbers(std::string_view word, const Location& where) const
{
    std::vector<double> values;
    for (const std::string& piece : split(word, ','))
        values.push_back(number(piece, where));
    return values;
}

std::string Variables::argument(std::string_view word, const Location& where) const
{
    const std::string plain = text(word, where);
    // Evaluated now, so "$i*2" with i = 3 is stored as "6" and later changes of i do not reach it.
    // A bare word that names a numeric variable becomes its value.
    const auto value = Arithmetic(plain, *this).value();
    return value ? fmt::format("{}", *value) : plain;
}

double noise(int a, int b)
{
    // Unsigned arithmetic wraps the same way everywhere. Without the + 1, seeds 0 and 0 would stay
    // 0 through all the mixing. The top 24 bits are kept, so the result can be 0 but stays below
    // 1.
    std::uint32_t bits = static_cast<std::uint32_t>(a) * 0x9e3779b1u + static_cast<std::uint32_t>(b) * 0x7feb352du + 1;
    bits = (bits ^ bits >> 15) * 0x85ebca6bu;
    bits = (bits ^ bits >> 13) * 0xc2b2ae35u;
    return (bits >> 8) / double(1 << 24);
}

} // namespace bake::town
