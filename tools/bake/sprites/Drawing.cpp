/*
 * Turns a drawing, a list of SVG text, labels and embedded pictures in painting order, into an SVG
 * document or an image. Labels become outlines of their letters and embedded pictures become PNG
 * data inside the document, so it needs no fonts or other files. Rendering builds that document
 * and has librsvg paint it on a canvas. The functions at the end hand the plan a key, the names of
 * the embedded pictures and a function that does this work once those pictures are supplied.
 */
#include "sprites/Drawing.h"

#include "core/Canvas.h"

#include <algorithm>
#include <fmt/core.h>
#include <librsvg/rsvg.h>
#include <memory>

namespace bake {
namespace {

constexpr double kLineSpacing = 1.1;
/// The sizes in texels that desktops look for in an icon theme, besides the scalable one.
constexpr int kDesktopIconSides[] = {16, 32, 48, 64, 128, 256, 512};

std::string pathOf(const Label& label, const Fonts& fonts)
{
    // The outline and thickened letters reach past the line on either side, and the fit holds them too.
    const double outline = label.outline.empty() ? 0 : label.outlineWidth;
    // The outline takes its width on both sides, but never more than half of the fit: a fit of 100
    // leaves 80 beside an outline of 10, and 50 beside one of 40.
    const double room = std::max(label.fit - 2 * outline, label.fit / 2);
    std::vector<Lettering> lines;
    double size = label.size;
    for (const std::string& text : split(label.text, '\n')) {
        const Lettering& line = lines.emplace_back(fonts.letter(label.font, text));
        const double width = line.width + 2 * line.overhang;
        if (label.fit > 0 && width * size > room)
            size = room / width;
    }
    std::string path;
    // Centres the block of lines on the position: three lines at size 10 are 11 apart, so the
    // first lies 11 above it.
    double y = label.position.y - (lines.size() - 1) * size * kLineSpacing / 2;
    for (const Lettering& line : lines) {
        // The anchor applies to each line by its own width, so at 0.5 every line is centred by
        // itself.
        const Point origin{label.position.x - line.width * size * label.anchor, y};
        const auto at = [&](Point p) { return fmt::format("{:.2f} {:.2f} ", origin.x + p.x * size, y + p.y * size); };
        for (const auto& contour : line.contours) {
            path += 'M' + at(contour.start);
            for (const auto& curve : contour.curves)
                path += 'C' + at(curve.control1) + at(curve.control2) + at(curve.end);
            path += 'Z';
        }
        y += size * kLineSpacing;
    }
    return path;
}

std::string svgOf(const Label& label, const Fonts& fonts)
{
    const std::string path = pathOf(label, fonts);
    std::string svg;
    // Painted at the full drop, half of it and none, so that the copies merge into one solid edge
    // below the letters. The stroke is centred on the path, hence twice the width, and the fill
    // comes last to cover its inner half. Without an outline there is no drop either.
    if (!label.outline.empty())
        for (const double drop : {label.drop, label.drop / 2, 0.0})
            svg += fmt::format(
                R"-(<path d="{0}" fill="{1}" stroke="{1}" stroke-width="{2}" transform="translate(0 {3})"/>)-", path,
                label.outline, label.outlineWidth * 2, drop);
    // Only the curves of the letters get into the SVG, not the text itself, so characters such as
    // & need no escaping.
    return svg + fmt::format(R"(<path d="{}" fill="{}" stroke="none"/>)", path, label.fill);
}

std::string svgOf(const Embed& embed, const Image& source)
{
    const bool fitted = embed.fit.x > 0;
    // Cropped first, so that empty margins take no part of the box.
    const Image image = fitted ? source.cropped(source.visibleBox()) : source;
    // The smaller ratio keeps the proportions: art of 200 by 100 in a box of 50 by 50 is scaled by
    // 0.25 to 50 by 25. Without a fit, dividing by the density turns texels into units, so 256
    // texels at density 2 and scale 1 are 128 wide.
    const double scale =
        fitted ? std::min(embed.fit.x / image.width, embed.fit.y / image.height) : embed.scale / source.density;
    const double width = image.width * scale, height = image.height * scale;
    const std::string png = image.toPng();
    // GLib allocates the text, so it has to be released with g_free.
    const std::unique_ptr<char, decltype(&g_free)> base64(
        g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size()), g_free);
    return fmt::format(R"(<image x="{}" y="{}" width="{}" height="{}" href="data:image/png;base64,{}"/>)",
                       embed.position.x - width * embed.anchor.x, embed.position.y - height * embed.anchor.y, width,
                       height, base64.get());
}

// Throws with the library's message if the SVG cannot be read or painted.
void paint(const std::string& svg, Canvas& canvas, const RsvgRectangle& area)
{
    GError* error = nullptr;
    // The stream reads the string in place and does not own it, so `svg` must outlive both the
    // stream and the loading.
    const std::unique_ptr<GInputStream, decltype(&g_object_unref)> stream(
        g_memory_input_stream_new_from_data(svg.data(), std::ssize(svg), nullptr), g_object_unref);
    // The flag lifts the XML parser's size limits, which the data of a large embedded picture
    // could exceed.
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error),
        g_object_unref);
    if (handle && rsvg_handle_render_document(handle.get(), canvas.cairo(), &area, &error))
        return;
    // Whichever call failed has filled in the error. The message is copied first, because freeing
    // the error frees it too.
    const std::string reason = error->message;
    g_error_free(error);
    throw std::runtime_error(reason);
}

} // namespace

void Drawing::write(std::string_view svg)
{
    // Text that follows text joins the same piece. A label or an embed in between starts a new
    // one, which keeps the painting order.
    if (pieces.empty() || !std::holds_alternative<std::string>(pieces.back()))
        pieces.emplace_back(std::string());
    std::get<std::string>(pieces.back()) += svg;
}

// A new field that affects the result has to be added here too, or a change to it would leave the
// key as it was. The names of embedded pictures are not part of it; they go to the plan through
// embeds().
Hash Drawing::key() const
{
    Hash key = Hash().add(width).add(height).add(density);
    for (const Piece& piece : pieces) {
        if (const auto* label = std::get_if<Label>(&piece)) {
            key.add(label->text).add(label->font).add(label->fill).add(label->outline);
            key.add(label->position.x).add(label->position.y).add(label->size).add(label->anchor);
            key.add(label->fit).add(label->outlineWidth).add(label->drop);
        } else if (const auto* embed = std::get_if<Embed>(&piece)) {
            for (const Point point : {embed->position, embed->anchor, embed->fit})
                key.add(point.x).add(point.y);
            key.add(embed->scale);
        } else {
            key.add(std::get<std::string>(piece));
        }
    }
    return key;
}

// In painting order, and a picture used twice is listed twice.
std::vector<std::string> Drawing::embeds() const
{
    std::vector<std::string> names;
    for (const Piece& piece : pieces)
        if (const auto* embed = std::get_if<Embed>(&piece))
            names.push_back(embed->picture);
    return names;
}

// `embedded` must have an entry for each name that embeds() gives.
std::string Drawing::document(const Fonts& fonts, const Embedded& embedded) const
{
    // Without a width and height of its own, the document scales to whatever area it is painted
    // into.
    std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" )"
                                  R"(stroke-linejoin="round" stroke-linecap="round">)",
                                  width, height);
    for (const Piece& piece : pieces) {
        if (const auto* label = std::get_if<Label>(&piece))
            svg += svgOf(*label, fonts);
        else if (const auto* embed = std::get_if<Embed>(&piece))
            svg += svgOf(*embed, *embedded.at(embed->picture));
        else
            svg += std::get<std::string>(piece);
    }
    return svg + "</svg>";
}

Image Drawing::render(const Fonts& fonts, const Embedded& embedded) const
{
    Canvas canvas(width, height, density);
    paint(document(fonts, embedded), canvas, {0, 0, width, height});
    return canvas.image();
}

Image Drawing::render(const Fonts& fonts, const Embedded& embedded, int texelsWide) const
{
    Canvas canvas({width, height}, texelsWide);
    paint(document(fonts, embedded), canvas, {0, 0, width, height});
    return canvas.image();
}

void addDrawing(Plan& plan, const Drawing& drawing, const std::string& name, const std::string& sheet,
                const Location& where)
{
    // The function takes a copy of the drawing, so the caller's may go away, but it refers to the
    // plan's fonts, which must still exist when it runs.
    const auto render = [drawing, &fonts = plan.fonts()](const Embedded& embedded) {
        return drawing.render(fonts, embedded);
    };
    plan.addPicture({name, sheet, where, drawing.key(), render, drawing.embeds()});
}

void addDesktopIcon(Plan& plan, const Drawing& drawing, const std::string& folder, const std::string& name,
                    const Location& where)
{
    const std::string theme = folder + "hicolor/";
    for (const int side : kDesktopIconSides) {
        const auto render = [drawing, side, &fonts = plan.fonts()](const Embedded& embedded) {
            return drawing.render(fonts, embedded, side);
        };
        const std::string path = fmt::format("{}{}x{}/apps/{}.png", theme, side, side, name);
        // The side is part of the key, as the same drawing gives a different image at each size.
        // For side 48, the path ends in hicolor/48x48/apps/ and the name.
        plan.addPicture({path, "", where, Hash(drawing.key()).add(side), render, drawing.embeds()});
    }
    // The scalable icon is the document itself, so its key needs no size.
    const auto write = [drawing, &fonts = plan.fonts()](const Embedded& embedded) {
        return drawing.document(fonts, embedded);
    };
    plan.addDrawnFile(theme + "scalable/apps/" + name + ".svg", where, drawing.key(), drawing.embeds(), write);
}

} // namespace bake
