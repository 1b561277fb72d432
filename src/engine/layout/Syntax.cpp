/*
 * Splits layout text into a tree of lines and turns words into values. readLines makes the tree
 * from the indentation once per file; the parser then calls substitute, evaluate and parseValue as
 * it works through each line, so one line can give new values in each round of a loop. Sums are
 * worked out by Calculator, a recursive descent over the text in which sum, product and factor
 * call one another. Faults are thrown as SyntaxError with no place, except in readLines, which
 * knows the row and throws LayoutError.
 */
#include "engine/layout/Syntax.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine::syntax {
namespace {

constexpr auto npos = std::string_view::npos;
/// Brackets and signs within one another, each of which costs the calculator some stack.
constexpr int kDeepestBrackets = 64;

/// Works out a sum in which "100%" stands for `whole`.
class Calculator {
public:
    // mText stays whole for the error message while mRest shrinks as tokens are taken.
    Calculator(std::string_view text, float whole) : mText(text), mRest(text), mWhole(whole) {}

    float result()
    {
        const float value = sum();
        // Anything left over is an error, so "3px" fails, and so does "1 + 2", since spaces are
        // not skipped. The finite test turns a division by zero into an error too.
        if (!mRest.empty() || !std::isfinite(value))
            fail();
        return value;
    }

private:
    float sum()
    {
        // Works from left to right, so 10-4-3 is 3.
        for (float value = product();;) {
            if (accept("+"))
                value += product();
            else if (accept("-"))
                value -= product();
            else
                return value;
        }
    }

    float product()
    {
        for (float value = factor();;) {
            if (accept("*"))
                value *= factor();
            else if (accept("/"))
                value /= factor();
            else
                return value;
        }
    }

    float factor()
    {
        // Every level of recursion passes through here, and the count drops again on return, so it
        // measures nesting and not the length of the sum.
        if (++mDepth > kDeepestBrackets)
            fail();
        const float value = signedValue();
        --mDepth;
        return value;
    }

    float signedValue()
    {
        if (accept("-"))
            return -factor();
        if (accept("("))
            return sumUpTo(")");
        // The arguments are parted by ";" because a comma parts the numbers of a value. With three
        // columns, item 7 stands in column mod(7;3) = 1 and row div(7;3) = 2.
        if (const bool isMod = accept("mod("); isMod || accept("div(")) {
            const float a = sumUpTo(";");
            const float b = sumUpTo(")");
            return isMod ? std::fmod(a, b) : std::floor(a / b);
        }
        float value = 0;
        const auto [end, error] = std::from_chars(mRest.begin(), mRest.end(), value);
        if (error != std::errc{})
            fail();
        mRest = {end, mRest.end()};
        return accept("%") ? value * mWhole / 100 : value;
    }

    float sumUpTo(std::string_view closer)
    {
        const float value = sum();
        if (!accept(closer))
            fail();
        return value;
    }

    bool accept(std::string_view token)
    {
        const bool there = mRest.starts_with(token);
        if (there)
            mRest.remove_prefix(token.size());
        return there;
    }

    [[noreturn]] void fail() const { throw SyntaxError(fmt::format("\"{}\" is not a number", mText)); }

    std::string_view mText;
    std::string_view mRest;
    float mWhole;
    int mDepth = 0;
};

// Gives nullopt when a quote stays open. Quotes may start inside a word and are not kept, so
// string="a b" is the one word string=a b, and "" alone is an empty word.
std::optional<std::vector<std::string>> readWords(std::string_view line)
{
    std::vector<std::string> words;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // isspace() is undefined for negative values, which bytes of UTF-8 text can be as plain
        // char.
        if (!quoted && std::isspace(static_cast<unsigned char>(line[i]))) {
            inWord = false;
            continue;
        }
        if (!std::exchange(inWord, true))
            words.emplace_back();
        // A backslash works inside and outside quotes: \n is a line break, and any other character
        // stands for itself, so \" is a plain quote. At the end of a line the backslash is kept.
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '\\' && i + 1 < line.size())
            words.back() += line[++i] == 'n' ? '\n' : line[i];
        else
            words.back() += line[i];
    }
    return quoted ? std::nullopt : std::optional(std::move(words));
}

Rgba parseColor(std::string_view text)
{
    std::string digits(text.substr(text.empty() ? 0 : 1));
    // "#fa0" becomes "ffaa00" and then "ffaa00ff", which is 255, 170, 0 and a full alpha of 255.
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6)
        digits += "ff";
    std::uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    // The end pointer must be reached, or a digit that is not hexadecimal would cut the number
    // short unnoticed.
    if (!text.starts_with('#') || digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end)
        throw SyntaxError(fmt::format("\"{}\" is not a colour", text));
    const auto byte = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

/// How many numbers a value has when it is written in full, and whether a colour follows them.
std::pair<std::size_t, bool> shapeOf(ValueType type)
{
    switch (type) {
    case ValueType::Pair: return {2, false};
    case ValueType::Sides: return {4, false};
    case ValueType::Color: return {0, true};
    case ValueType::NumberAndColor: return {1, true};
    case ValueType::PairAndColor: return {2, true};
    default: return {1, false};
    }
}

} // namespace

// Gives at least one piece, an empty one for empty text, so callers may use back(). The pieces are
// views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<Line> readLines(std::string_view text, std::string_view file)
{
    std::vector<Line> top;
    std::vector<std::pair<std::size_t, Line*>> open; // The latest line of each depth, with its indentation.
    int number = 0;
    for (const std::string_view row : split(text, '\n')) {
        // Blank and comment rows are counted too, so that places match the file.
        ++number;
        const auto indent = row.find_first_not_of(" \t\r");
        if (indent == npos || row[indent] == '#')
            continue;
        std::string place = fmt::format("{}:{}", file, number);
        auto words = readWords(row);
        if (!words || words->empty())
            throw LayoutError(place + ": a quote is not closed");
        // What stays open is indented less than this row, and its last entry is the parent. After
        // indents 0, 2 and 4, another 2 closes the 4 and the 2 and becomes a child of the 0. It
        // also keeps the pointers valid: push_back may move the lines of `siblings`, but no entry
        // left in `open` points into that vector.
        while (!open.empty() && open.back().first >= indent)
            open.pop_back();
        std::vector<Line>& siblings = open.empty() ? top : open.back().second->children;
        siblings.push_back({std::move(place), std::move(*words)});
        open.emplace_back(indent, &siblings.back());
    }
    return top;
}

std::string substitute(std::string_view word, const Variables& variables)
{
    std::string result;
    for (auto dollar = word.find('$'); dollar != npos; dollar = word.find('$')) {
        result += word.substr(0, dollar);
        word.remove_prefix(dollar + 1);
        // Braces hold a name or a sum: with i = 3, "${i}" gives 3 and "${$i*10}" gives 30. They
        // also part a name from the letters after it, since "$width2" looks for "width2".
        if (const auto close = word.find('}'); word.starts_with('{') && close != npos) {
            const std::string_view inside = word.substr(1, close - 1);
            const auto named = variables.find(inside);
            result += named != variables.end() ? named->second
                                               : fmt::format("{}", evaluate(substitute(inside, variables)).points);
            word.remove_prefix(close + 1);
            continue;
        }
        const auto end = std::ranges::find_if(word, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
        const std::string_view name(word.begin(), end);
        const auto found = variables.find(name);
        if (found == variables.end())
            throw SyntaxError(fmt::format("${} has no value", name));
        result += found->second;
        word.remove_prefix(name.size());
    }
    return result += word;
}

// Splits a sum into fixed points and a share of the whole by working it out for two sizes.
// "100%-20" gives -20 for 0 and 1004 for 1024, so the share is (1004 + 20) / 1024 = 1. This relies
// on the sum growing evenly with the whole. Dividing by a percentage fails, as it is zero in the
// first run.
Length evaluate(std::string_view sum)
{
    constexpr float kProbe = 1024;
    const float points = Calculator(sum, 0).result();
    if (sum.find('%') == npos)
        return {points};
    return {points, (Calculator(sum, kProbe).result() - points) / kProbe};
}

LayoutValue parseValue(std::string_view text, ValueType type)
{
    // The text is kept for every type, so it can still be read as written.
    LayoutValue value{std::string(text)};
    if (type == ValueType::Text)
        return value;
    if (type == ValueType::Flag) {
        if (text != "yes" && text != "no")
            throw SyntaxError(fmt::format("\"{}\" is neither yes nor no", text));
        value.lengths[0].points = text == "yes";
        return value;
    }

    auto pieces = split(text, ',');
    const auto [count, hasColor] = shapeOf(type);
    if (hasColor) {
        // The colour comes last, as in "2,#000", and is taken off before the numbers are counted.
        value.color = parseColor(pieces.back());
        pieces.pop_back();
    }
    if (pieces.size() == count)
        std::ranges::transform(pieces, value.lengths.begin(), evaluate);
    else if (pieces.size() == 1 && count > 1)
        value.lengths.fill(evaluate(pieces[0]));
    else
        throw SyntaxError(fmt::format("\"{}\" should hold {} numbers", text, count));
    return value;
}

} // namespace engine::syntax
