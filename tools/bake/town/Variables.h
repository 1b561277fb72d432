// The variables of a recipe, and the arithmetic that may stand wherever a number does.
#pragma once

#include "core/Hash.h"
#include "core/Source.h"

#include <map>

namespace bake::town {

class Variables {
public:
    /// A block also sees the variables of `outer`, which must outlive it.
    explicit Variables(const Variables* outer = nullptr) : mOuter(outer) {}

    void set(const std::string& name, std::string value) { mValues[name] = std::move(value); }
    void set(const std::string& name, double value);
    const std::string* find(std::string_view name) const;
    /// A copy that stands alone, with everything that this one sees.
    Variables flattened() const;
    Hash hash() const;

    /// Replaces each $name, then picks one of "a|b|c" by the loop counter `i`.
    std::string text(std::string_view word, const Location& where) const;
    double number(std::string_view word, const Location& where) const;
    /// A list with commas.
    std::vector<double> numbers(std::string_view word, const Location& where) const;
    /// What to store for an argument: its value if it is arithmetic, or else its text.
    std::string argument(std::string_view word, const Location& where) const;

private:
    const Variables* mOuter;
    std::map<std::string, std::string, std::less<>> mValues;
};

/// The same "random" number from 0 to 1 for the same seeds, on every machine.
double noise(int a, int b = 0);

} // namespace bake::town
