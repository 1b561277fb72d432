/*
 * Substitutes variables, palette colours and calculations into the text of attributes. The expand
 * method copies the text up to each dollar sign and then works out what follows: a plain name goes
 * to resolve, while a braced one is looked up as a variable before it is parsed as arithmetic.
 * Lookups start in the innermost scope and move outwards, so an inner value hides an outer one.
 * Inserted values are not scanned again, so a dollar sign inside one stays as it is.
 */
#include "sprites/Scope.h"

#include <cmath>
#include <fmt/core.h>
#include <numbers>

namespace bake {
namespace {

bool isNameLetter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Numbers, variables, + - * / %, brackets, and sin, cos (of degrees), floor and rand (0 to 1, fixed by its seed).
class Arithmetic {
public:
    Arithmetic(std::string_view text, const Scope& scope, const Location& where)
        : mText(text), mScope(scope), mWhere(where)
    {}

    double evaluate()
    {
        const double value = sum();
        if (!mText.empty())
            mWhere.fail("unexpected '" + std::string(mText) + "' in a calculation");
        return value;
    }

private:
    bool take(char c)
    {
        while (mText.starts_with(' '))
            mText.remove_prefix(1);
        const bool found = mText.starts_with(c);
        mText.remove_prefix(found);
        return found;
    }

    // Works from left to right, so 7 - 2 - 1 is 4. Each term is a whole product, which makes * / %
    // bind tighter.
    double sum()
    {
        for (double value = product();;) {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                return value;
        }
    }

    // The remainder keeps the sign of its left side: -7 % 3 is -1, because operand() has already
    // taken the minus.
    double product()
    {
        for (double value = operand();;) {
            if (take('*'))
                value *= operand();
            else if (take('/'))
                value /= operand();
            else if (take('%'))
                value = std::fmod(value, operand());
            else
                return value;
        }
    }

    double bracketed()
    {
        const double value = sum();
        if (!take(')'))
            mWhere.fail("a bracket is not closed");
        return value;
    }

    double operand()
    {
        if (take('-'))
            return -operand();
        if (take('('))
            return bracketed();
        std::string word;
        for (; !mText.empty() && (isNameLetter(mText[0]) || mText[0] == '.'); mText.remove_prefix(1))
            word += mText[0];
        if (take('('))
            return call(word, bracketed());
        // A word that is no variable stands for itself, which is how a plain 1.5 gets through.
        return toNumber(mScope.get(word, word), mWhere);
    }

    double call(const std::string& function, double argument) const
    {
        constexpr double kDegree = std::numbers::pi / 180;
        if (function == "sin")
            return std::sin(argument * kDegree);
        if (function == "cos")
            return std::cos(argument * kDegree);
        if (function == "floor")
            return std::floor(argument);
        // The remainder is at most 9999, so the result ends at 0.9999 and never reaches 1.
        if (function == "rand")
            return Hash().add(argument).value() % 10000 / 10000.0;
        mWhere.fail("unknown function '" + function + "'");
    }

    std::string_view mText;
    const Scope& mScope;
    const Location& mWhere;
};

/// The length of the name, with its tones, at the start of the text.
size_t nameLength(std::string_view text)
{
    size_t length = 0;
    // A dot counts only if a name letter follows, so "$red.dark" is read whole but the full stop
    // after "$size." stays in the text.
    while (length < text.size() && (isNameLetter(text[length]) || (text[length] == '.' && length + 1 < text.size() &&
                                                                   isNameLetter(text[length + 1]))))
        ++length;
    return length;
}

} // namespace

const std::string* Scope::find(std::string_view name) const
{
    const auto found = mValues.find(name);
    return found != mValues.end() ? &found->second : mOuter ? mOuter->find(name) : nullptr;
}

std::string Scope::get(std::string_view name, std::string_view otherwise) const
{
    const std::string* value = find(name);
    return value ? *value : std::string(otherwise);
}

std::string Scope::expand(std::string_view text, const Location& where) const
{
    std::string result;
    for (size_t dollar; (dollar = text.find('$')) != text.npos;) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        size_t length = 1;
        if (text.starts_with('$')) {
            result += '$';
        } else if (text.starts_with('{')) {
            const size_t close = text.find('}');
            if (close == text.npos)
                where.fail("'${' is not closed");
            // For "{w+1}" the closing bracket is at 4, so the inside is the 3 characters "w+1" and
            // 5 are consumed.
            const std::string_view inside = text.substr(1, close - 1);
            const std::string* variable = find(inside);
            // A variable goes in verbatim and need not be a number. A calculated value is rounded
            // to six significant digits: 1/3 becomes 0.333333.
            result += variable ? *variable : fmt::format("{:g}", Arithmetic(inside, *this, where).evaluate());
            length = close + 1;
        } else {
            length = nameLength(text);
            result += resolve(text.substr(0, length), where);
        }
        text.remove_prefix(length);
    }
    return result += text;
}

std::string Scope::resolve(std::string_view name, const Location& where) const
{
    if (const std::string* value = find(name))
        return *value;
    // The part before the dot may itself be a variable that holds a colour's name: with c set to
    // "red", "$c.dark" looks up "red.dark".
    const std::string_view base = name.substr(0, name.find('.'));
    const auto color = mPalette.find(get(base, base) + std::string(name.substr(base.size())));
    if (!color)
        where.fail("'$" + std::string(name) + "' is neither a variable nor a colour");
    return color->hex();
}

} // namespace bake
