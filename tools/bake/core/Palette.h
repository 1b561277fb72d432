// Colours, and the one palette (assets/palette.tsv) from which all the art takes them by name.
#pragma once

#include "core/Hash.h"
#include "core/Source.h"

#include <map>

namespace bake {

/// Channels from 0 to 1, straight alpha.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    Color mixed(Color other, double amount) const;
    /// Towards warm white, as under the sun.
    Color lit(double amount) const;
    /// Darker, richer and a little cooler, as in shadow. Plain black would turn colours muddy.
    Color shaded(double amount) const;
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    /// "#rrggbb", or "#rrggbbaa" when not opaque.
    std::string hex() const;
};

class Palette {
public:
    void load(const fs::path& path);

    /// A palette name or #rrggbb[aa], then any of the tones .pale .light .dark .deep and .NN (percent opacity).
    std::optional<Color> find(std::string_view name) const;
    Color get(std::string_view name, const Location& where = {"palette"}) const;
    /// Add this to the key of work that looks colours up only while it renders.
    const Hash& hash() const { return mHash; }

private:
    std::map<std::string, Color, std::less<>> mColors;
    Hash mHash;
};

} // namespace bake
