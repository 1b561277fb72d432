// One interface picture as plain SVG, with its lettering and embedded pictures left to fill in when it is rendered.
#pragma once

#include "core/Plan.h"

#include <variant>

namespace bake {

struct Label {
    std::string text, font;
    Point position;
    double size, anchor, fit; ///< Anchor: 0 left to 1 right. Fit: the widest that it may be, or 0.
    double outlineWidth, drop;
    std::string fill, outline;
};

struct Embed {
    std::string picture;
    Point position, anchor; ///< Anchor: the point of the picture, 0 to 1, that lies at the position.
    double scale;
    Point fit; ///< When not 0, the visible art is scaled to fit this box.
};

struct Drawing {
    using Piece = std::variant<std::string, Label, Embed>;

    double width = 0, height = 0;
    int density = kDensity;
    std::vector<Piece> pieces;

    void write(std::string_view svg);
    Hash key() const;
    std::vector<std::string> embeds() const;
    /// The whole picture as one SVG file, with its lettering as paths and its embedded pictures inside it.
    std::string document(const Fonts& fonts, const Embedded& embedded) const;
    Image render(const Fonts& fonts, const Embedded& embedded) const;
    /// Scaled to `texelsWide` across, whatever its density.
    Image render(const Fonts& fonts, const Embedded& embedded, int texelsWide) const;
};

void addDrawing(Plan& plan, const Drawing& drawing, const std::string& name, const std::string& sheet,
                const Location& where);
/// Writes the drawing as the desktop's icon `name`, at each size of the icon theme and as SVG, into
/// `folder`hicolor/SIZE/apps/.
void addDesktopIcon(Plan& plan, const Drawing& drawing, const std::string& folder, const std::string& name,
                    const Location& where);

} // namespace bake
