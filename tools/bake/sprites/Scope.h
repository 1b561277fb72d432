// The variables in force at one place of a sprite source, and their substitution into attribute values.
#pragma once

#include "core/Palette.h"

namespace bake {

class Scope {
public:
    explicit Scope(const Palette& palette) : mPalette(palette) {}
    /// A scope inside another, which must outlive it.
    explicit Scope(const Scope* outer) : mPalette(outer->mPalette), mOuter(outer) {}

    void set(const std::string& name, std::string value) { mValues[name] = std::move(value); }
    const std::string* find(std::string_view name) const;
    std::string get(std::string_view name, std::string_view otherwise = {}) const;

    /// Replaces $variable, $colour.tone and ${arithmetic}; "$$" is a dollar sign.
    std::string expand(std::string_view text, const Location& where) const;

private:
    std::string resolve(std::string_view name, const Location& where) const;

    const Palette& mPalette;
    const Scope* mOuter = nullptr;
    std::map<std::string, std::string, std::less<>> mValues;
};

} // namespace bake
