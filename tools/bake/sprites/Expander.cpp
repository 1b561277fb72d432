/*
 * Expands the XML description of a picture into a Drawing. The walk goes down the elements with a
 * scope of variables: loops and bindings are unrolled into inner scopes, calls to parts are
 * replaced by the part's children, and labels and embeds become pieces to fill in later. What
 * remains has to be a known SVG element and is written out with its attributes expanded. Shorthand
 * paints turn into gradient definitions on the way. All of it goes into the drawing in document
 * order, which is also the painting order.
 */
#include "sprites/Expander.h"

#include "sprites/Library.h"

#include <algorithm>
#include <fmt/core.h>

namespace bake {
namespace {

using Visit = std::function<void(const Element&, const Scope&)>;

// Deeper nesting than this is taken for a part that calls itself, which would otherwise never end.
constexpr int kDeepestPart = 24;
constexpr int kMaxDensity = 8;

/// SVG silently skips what it does not know; a misspelt element should be an error instead.
constexpr std::string_view kSvgElements[] = {"g",    "path", "rect",     "circle",  "ellipse",        "line",
                                             "defs", "use",  "polyline", "polygon", "linearGradient", "radialGradient",
                                             "stop", "mask", "clipPath", "pattern", "filter",         "symbol"};

// `call` is the shorthand up to and including its bracket, `element` the SVG gradient it becomes,
// and `geometry` the attributes that set its direction or centre.
struct GradientForm {
    std::string_view call, element, geometry;
};
// Where the geometry is empty, SVG's defaults fit: a linear gradient runs from left to right and a
// radial one starts at the centre.
constexpr GradientForm kGradients[] = {
    {"down(", "linearGradient", R"(x2="0" y2="1")"},           {"across(", "linearGradient", ""},
    {"slant(", "linearGradient", R"(x2="1" y2="1")"},          {"glow(", "radialGradient", ""},
    {"ball(", "radialGradient", R"(cx=".36" cy=".3" r=".8")"},
};

/// "lit(colour)" is that colour under the light from the upper left.
constexpr std::string_view kLit = "lit(";

std::string escaped(std::string_view text)
{
    std::string result;
    // Attributes are written in double quotes, so a quote would end them early; & becomes "&#38;".
    // A > may stay as it is in an attribute.
    for (const char c : text)
        result += c == '&' || c == '<' || c == '"' ? fmt::format("&#{};", int{c}) : std::string(1, c);
    return result;
}

std::string withLineBreaks(std::string text)
{
    // Looks for a backslash followed by an n, as typed in the XML. The real line break that
    // replaces it is what splits a label into lines.
    for (size_t at; (at = text.find("\\n")) != text.npos;)
        text.replace(at, 2, "\n");
    return text;
}

/// <each color="red blue" name="stop go">: the lists advance together.
std::vector<Scope> scopesOfEach(const Element& element, const Scope& scope)
{
    // The example gives two scopes: index 0 with red and stop, and index 1 with blue and go.
    std::vector<Scope> scopes;
    for (auto* attribute = element.xml->FirstAttribute(); attribute; attribute = attribute->Next()) {
        // The lists are read in the outer scope, so one list cannot refer to the values of
        // another.
        const auto values = splitWords(element.text(attribute->Name(), scope));
        if (!scopes.empty() && scopes.size() != values.size())
            element.where().fail("the lists of <each> differ in length");
        for (size_t i = 0; i < values.size(); ++i) {
            // True only while the first list is read; later lists fill the scopes that it made.
            if (i == scopes.size())
                scopes.emplace_back(&scope).set("index", std::to_string(i));
            scopes[i].set(attribute->Name(), values[i]);
        }
    }
    return scopes;
}

class Expander {
public:
    Expander(Drawing& drawing, const Library& library) : mDrawing(drawing), mLibrary(library) {}

    void expand(const Element& element, const Scope& scope)
    {
        // The children come back through expand(), so loops may hold parts, shapes or further
        // loops.
        if (unroll(element, scope, [this](const Element& child, const Scope& inner) { expand(child, inner); }))
            return;
        if (element.tag() == "draw")
            draw(element, scope);
        else if (element.tag() == "label")
            label(element, scope);
        else if (element.tag() == "embed")
            embed(element, scope);
        else
            plain(element, scope);
    }

    /// The children of a part, with its attributes as defaults for those of the element that calls it.
    void call(const Element& caller, const Scope& scope)
    {
        const std::string name = caller.text("part", scope);
        const Element* part = mLibrary.findPart(name);
        if (!part)
            caller.where().fail("there is no part '" + name + "'");
        // Counts the calls that are open at the moment, not the calls in total, so a part may be
        // drawn any number of times side by side.
        if (++mDepth > kDeepestPart)
            caller.where().fail("the part '" + name + "' draws itself");
        Scope inner(&scope);
        // The caller's values are read in its own scope and set first. The defaults are then read
        // in the inner one, so a default height that refers to the width follows the width the
        // caller gave.
        caller.bind(inner, scope);
        for (auto* fallback = part->xml->FirstAttribute(); fallback; fallback = fallback->Next())
            if (!caller.xml->Attribute(fallback->Name()))
                inner.set(fallback->Name(), part->text(fallback->Name(), inner));
        // Set last, so it replaces an "id" from the caller. A fresh one for each call keeps the
        // gradients and clip paths of two copies of a part apart.
        inner.set("id", newId());
        for (const Element& child : part->children())
            expand(child, inner);
        --mDepth;
    }

private:
    // Unique within one drawing, as parts and gradients draw from the same counter.
    std::string newId() { return "id" + std::to_string(mIds++); }

    void draw(const Element& element, const Scope& scope)
    {
        // The part is scaled first, then rotated, then moved. The scale is passed on as text, so
        // it may be two numbers: "-1 1" mirrors the part.
        mDrawing.write(fmt::format(R"-(<g transform="translate({} {}) rotate({}) scale({})" opacity="{}">)-",
                                   element.number("x", scope, 0), element.number("y", scope, 0),
                                   element.number("rotate", scope, 0), element.text("scale", scope, "1"),
                                   element.number("opacity", scope, 1)));
        call(element, scope);
        mDrawing.write("</g>");
    }

    // A key looks the words up in the table of the scope's language; without one, the element has
    // to carry its text itself.
    std::string words(const Element& element, const Scope& scope) const
    {
        if (!element.xml->Attribute("key"))
            return element.text("text", scope);
        const std::string key = element.text("key", scope);
        const TextTable& table = mLibrary.texts(scope.get("language"));
        if (!table.contains(key))
            element.where().fail("there is no text with the key '" + key + "'");
        return table.at(key);
    }

    void label(const Element& element, const Scope& scope)
    {
        const auto number = [&](const char* name, double otherwise) { return element.number(name, scope, otherwise); };
        // The outline's width defaults to a tenth of the size, 1.2 at size 12. paint() may write a
        // gradient into the drawing here, which puts it ahead of the label that refers to it.
        Label label{.text = withLineBreaks(words(element, scope)),
                    .font = element.text("font", scope, "title"),
                    .position = {number("x", 0), number("y", 0)},
                    .size = number("size", 12),
                    .anchor = number("anchor", 0.5),
                    .fit = number("fit", 0),
                    .outlineWidth = number("outline-width", number("size", 12) / 10),
                    .drop = number("drop", 0),
                    .fill = paint(element.text("fill", scope, "#ffffff"), element),
                    .outline = paint(element.text("outline", scope, ""), element)};
        mDrawing.pieces.emplace_back(std::move(label));
    }

    void embed(const Element& element, const Scope& scope)
    {
        // Only the name is stored; the picture itself is supplied when the drawing is rendered. A
        // fit of 0 by 0 leaves the size to the scale.
        mDrawing.pieces.emplace_back(Embed{.picture = element.text("picture", scope),
                                           .position = {element.number("x", scope, 0), element.number("y", scope, 0)},
                                           .anchor = element.pair("anchor", scope, ".5 .5"),
                                           .scale = element.number("scale", scope, 1),
                                           .fit = element.pair("fit", scope, "0 0")});
    }

    // Gives another shorthand rather than SVG: lighter at the upper left, the colour itself at 45%
    // and darker at the lower right. paint() then reads it like a gradient written by hand.
    std::string litGradient(const std::string& name, const Element& element) const
    {
        const Color color = mLibrary.palette().get(name, element.where());
        return fmt::format("slant({}, {} .45, {})", color.lit(0.25).hex(), color.hex(), color.shaded(0.16).hex());
    }

    /// Defines the gradient that a shorthand such as "down(#fff, #aaa .8, #000)" stands for; other paints pass through.
    std::string paint(const std::string& value, const Element& element)
    {
        if (value.starts_with(kLit))
            return paint(litGradient(value.substr(kLit.size(), value.size() - kLit.size() - 1), element), element);
        const auto form = std::ranges::find_if(kGradients, [&](const auto& g) { return value.starts_with(g.call); });
        if (form == std::end(kGradients))
            return value;
        // Drops the name and the last character, so the closing bracket has to end the value.
        // Stops are split at commas, so a colour must not contain one.
        const auto stops = split(value.substr(form->call.size(), value.size() - form->call.size() - 1), ',');
        const std::string id = newId();
        mDrawing.write(fmt::format(R"(<{} id="{}" {}>)", form->element, id, form->geometry));
        for (size_t i = 0; i < stops.size(); ++i) {
            const auto stop = splitWords(stops[i]);
            // Checked before the offset, which divides by the number of stops less one.
            if (stop.empty() || stops.size() < 2)
                element.where().fail("a gradient needs two or more colours");
            // Stops without an offset are spread evenly by their place: in "down(#fff, #aaa .8,
            // #000)" they lie at 0, .8 and 1, and without the .8 the middle one would lie at .5.
            const double offset = stop.size() > 1 ? toNumber(stop[1], element.where()) : i / (stops.size() - 1.0);
            mDrawing.write(fmt::format(R"(<stop offset="{}" stop-color="{}"/>)", offset, stop[0]));
        }
        mDrawing.write(fmt::format("</{}>", form->element));
        return "url(#" + id + ")";
    }

    void plain(const Element& element, const Scope& scope)
    {
        const std::string tag(element.tag());
        // Filter primitives such as feGaussianBlur are let through by their prefix.
        if (!tag.starts_with("fe") && std::ranges::find(kSvgElements, tag) == std::end(kSvgElements))
            element.where().fail("unknown element <" + tag + ">" + (tag == "text" ? ": use <label>" : ""));
        // The tag is built up on the side, because paint() may write gradients into the drawing
        // while the attributes are read. They end up before the element instead of inside its tag.
        std::string opening = "<" + tag;
        for (auto* attribute = element.xml->FirstAttribute(); attribute; attribute = attribute->Next())
            opening += fmt::format(R"( {}="{}")", attribute->Name(),
                                   escaped(paint(element.text(attribute->Name(), scope), element)));
        mDrawing.write(opening + ">");
        for (const Element& child : element.children())
            expand(child, scope);
        mDrawing.write("</" + tag + ">");
    }

    Drawing& mDrawing;
    const Library& mLibrary;
    int mIds = 0;
    int mDepth = 0;
};

} // namespace

// Elements only: text and comments between them are skipped.
std::vector<Element> Element::children() const
{
    std::vector<Element> children;
    for (auto* child = xml->FirstChildElement(); child; child = child->NextSiblingElement())
        children.push_back({child, file});
    return children;
}

// An attribute that is missing is an error unless there is a default. Defaults may contain
// variables as well, and text without a $ skips the scope.
std::string Element::text(const char* name, const Scope& scope, const char* otherwise) const
{
    const char* value = xml->Attribute(name);
    if (!value && !otherwise)
        where().fail(fmt::format("<{}> needs the attribute '{}'", tag(), name));
    const std::string_view raw = value ? value : otherwise;
    return raw.find('$') == raw.npos ? std::string(raw) : scope.expand(raw, where());
}

double Element::number(const char* name, const Scope& scope, double otherwise) const
{
    // The default applies only when the attribute is absent; one that is present has to be a
    // number.
    return xml->Attribute(name) ? toNumber(text(name, scope), where()) : otherwise;
}

Point Element::pair(const char* name, const Scope& scope, const char* otherwise) const
{
    const auto numbers = splitWords(text(name, scope, otherwise));
    if (numbers.size() != 2)
        where().fail(fmt::format("'{}' needs two numbers", name));
    return {toNumber(numbers[0], where()), toNumber(numbers[1], where())};
}

// "name" is left out, as it names the element and is no variable. `target` and `source` may be the
// same scope, in which case later attributes see the earlier ones.
void Element::bind(Scope& target, const Scope& source) const
{
    for (auto* attribute = xml->FirstAttribute(); attribute; attribute = attribute->Next())
        if (attribute->Name() != std::string_view("name"))
            target.set(attribute->Name(), text(attribute->Name(), source));
}

void setLanguage(Scope& scope, const Language& language)
{
    scope.set("language", std::string(language.code));
    scope.set("tag", std::string(language.tag));
    scope.set("suffix", std::string(language.suffix));
}

// Returns false, without visiting anything, for an element that is no loop or binding, which
// leaves it to the caller. The scopes live only until this returns, so `visit` must not keep a
// reference to one.
bool unroll(const Element& element, const Scope& scope, const Visit& visit)
{
    std::vector<Scope> scopes;
    if (element.tag() == "with") {
        Scope& inner = scopes.emplace_back(&scope);
        // Bound into itself, so an attribute of <with> can build on those before it.
        element.bind(inner, inner);
    } else if (element.tag() == "each") {
        scopes = scopesOfEach(element, scope);
    } else if (element.tag() == "repeat") {
        const int first = static_cast<int>(element.number("from", scope, 0));
        const double count = toNumber(element.text("count", scope), element.where());
        // from=3 and count=2 give 3 and 4. A count of 0 or less gives nothing, and a fraction adds
        // one more round: 2.5 gives three.
        for (int i = 0; i < count; ++i)
            scopes.emplace_back(&scope).set(element.text("var", scope, "i"), std::to_string(first + i));
    } else if (element.tag() == "languages") {
        for (const Language& language : kLanguages)
            setLanguage(scopes.emplace_back(&scope), language);
    } else {
        return false;
    }
    // All children are visited for one scope before the next scope begins.
    for (const Scope& inner : scopes)
        for (const Element& child : element.children())
            visit(child, inner);
    return true;
}

Drawing expandPicture(const Element& picture, const Scope& scope, const std::vector<Element>& defs,
                      const Library& library)
{
    const Point size = picture.pair("size", scope);
    if (size.x <= 0 || size.y <= 0)
        picture.where().fail("the size must be positive");
    Scope inner(&scope);
    // Lets the contents refer to the picture's size; the format writes a whole number without
    // decimals, so 64 stays "64".
    inner.set("w", fmt::format("{:g}", size.x));
    inner.set("h", fmt::format("{:g}", size.y));

    Drawing drawing{size.x, size.y};
    // Taken from the surrounding scope, not from the picture's own attributes, and kept between 1
    // and kMaxDensity. Without it, the drawing keeps its default density.
    if (const std::string* density = scope.find("density"))
        drawing.density = std::clamp(static_cast<int>(toNumber(*density, picture.where())), 1, kMaxDensity);
    Expander expander(drawing, library);
    // Each picture is an SVG document of its own, so the shared definitions are written into every
    // one, ahead of what refers to them.
    for (const Element& element : defs)
        expander.expand(element, inner);
    // The part is drawn first, so the picture's own children are painted on top of it.
    if (picture.xml->Attribute("part"))
        expander.call(picture, inner);
    for (const Element& child : picture.children())
        expander.expand(child, inner);
    return drawing;
}

} // namespace bake
