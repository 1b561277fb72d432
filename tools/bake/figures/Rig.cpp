/*
 * Reads the description of one kind of figure, works out what a wearer has on and builds an SVG
 * picture from it. The constructor sorts the file's lines into the canvas, the layers and the
 * sets, which do not change afterwards. From these dress() makes a look, overlaying what read()
 * finds in the sets and in the figure's own line. draw() then walks the layers in the order of the
 * file and lets place() add the pieces, so that order decides what covers what.
 */
#include "figures/Rig.h"

#include <algorithm>
#include <fmt/core.h>

namespace bake {
namespace {

/// Where the "_back" halves of all pieces go: long hair behind the head, a hood behind the shoulders.
constexpr std::string_view kBackLayer = "back";
constexpr std::string_view kLegLayer = "leg";
constexpr const char* kColorNames[] = {"a", "b", "c"};
constexpr int kDeepestSet = 8;

/// The line without its keyword, so that it starts with its name as a figure's line does.
Line withoutKeyword(Line line)
{
    line.words.erase(line.words.begin());
    return line;
}

} // namespace

// A layer is replaced as a whole: a look with one piece in a layer removes all that this look had
// there.
void Look::overlay(const Look& other)
{
    for (const auto& [layer, pieces] : other.layers)
        layers[layer] = pieces;
    for (const auto& [name, value] : other.variables)
        variables[name] = value;
}

std::string Rig::Wearer::choose(const std::string& alternatives) const
{
    const auto choices = split(alternatives, '|');
    // The text of the alternatives is hashed too, so different choices of one wearer are rolled
    // apart, while the same text gives the same result wherever it is repeated.
    const auto roll = Hash().add(alternatives).add(name).add(static_cast<int>(gender)).value() >> 16;
    return choices.empty() ? "" : choices[roll % choices.size()];
}

// The file's name gives the prefix of its parts: a file "cow.txt" makes the piece "head" mean the
// part "cow_head".
Rig::Rig(const Library& library, const fs::path& path) : mLibrary(library), mPrefix(path.stem().string() + "_")
{
    // Set before any line is read, so that errors have a place to name even if the file has no
    // canvas line.
    mCanvas.where = {path};
    for (const Line& line : readLines(path)) {
        if (line.word(0) == "canvas")
            mCanvas = line;
        else if (line.word(0) == "layer")
            mLayers.push_back(withoutKeyword(line));
        else if (line.word(0) == "set")
            mSets[line.word(1)] = withoutKeyword(line);
        else
            line.where.fail("expected canvas, layer or set");
    }
    mCanvas.allowOptions({"x", "y", "scale", "outline", "density"});
}

Look Rig::dress(const Line& line, Gender gender, const std::string& under) const
{
    const Wearer wearer{line.word(0), gender};
    Look look;
    // A missing "default" fails like any other unknown name, so each file must define it. Just the
    // empty name, which stands for no second set, may be absent.
    for (const std::string& name : {std::string("default"), under})
        if (mSets.contains(name))
            look.overlay(read(mSets.at(name), wearer));
        else if (!name.empty())
            mCanvas.where.fail("there is no set '" + name + "'");
    look.overlay(read(line, wearer));
    return look;
}

// Collects the line's own pieces apart from those of its sets and lays them over at the end. The
// line thus wins over its sets wherever they stand in it, and its own pieces in one layer add up,
// while a later set replaces the layers of an earlier one.
Look Rig::read(const Line& line, const Wearer& wearer, int depth) const
{
    // Depths 0 to 8 are read. A set that names itself, directly or through others, reaches 9 and
    // ends here instead of recursing forever.
    if (depth > kDeepestSet)
        line.where.fail("the set '" + line.word(0) + "' holds itself");
    Look look, own;
    for (size_t i = 1; i < line.words.size(); ++i) {
        std::string word = line.words[i];
        // The prefix is tested before the choice, so it governs the whole word: "F/bow|cap" is
        // nothing for a male and either "bow" or "cap" for a female.
        if (word.starts_with("M/") || word.starts_with("F/")) {
            if (word[0] != static_cast<char>(wearer.gender))
                continue;
            word.erase(0, 2);
        }
        word = wearer.choose(word);
        if (mSets.contains(word))
            look.overlay(read(mSets.at(word), wearer, depth + 1));
        else
            addPiece(own, word, line.where);
    }
    for (const auto& [name, alternatives] : line.options) {
        const std::string value = wearer.choose(alternatives);
        const auto color = mLibrary.palette().find(value);
        // A value that is no palette colour has to be a number, and is written in its shortest
        // form: 1.50 becomes "1.5".
        own.variables[name] = color ? color->hex() : fmt::format("{:g}", toNumber(value, line.where));
    }
    look.overlay(own);
    return look;
}

// Splits a word such as "hat:red,blue" into a part and its colours. The part's own XML names the
// layer, so the word need not.
void Rig::addPiece(Look& look, const std::string& word, const Location& where) const
{
    const size_t colon = word.find(':');
    Look::Piece piece{mPrefix + word.substr(0, colon)};
    const Element* part = mLibrary.findPart(piece.part);
    const char* layer = part ? part->xml->Attribute("layer") : nullptr;
    if (!layer || std::ranges::none_of(mLayers, [&](const Line& known) { return known.word(0) == layer; }))
        where.fail("there is no part '" + piece.part + "' with a known layer");
    if (colon != word.npos)
        for (const std::string& color : split(word.substr(colon + 1), ','))
            piece.colors.push_back(mLibrary.palette().get(color, where).hex());
    if (piece.colors.size() > std::size(kColorNames))
        where.fail("'" + word + "' has too many colours");
    look.layers[layer].push_back(std::move(piece));
}

void Rig::place(tinyxml2::XMLElement& parent, const Line& layer, const Look& look, std::string_view suffix) const
{
    const auto pieces = look.layers.find(layer.word(0));
    if (pieces == look.layers.end())
        return;
    for (const Look::Piece& piece : pieces->second) {
        const std::string name = piece.part + std::string(suffix);
        if (!mLibrary.findPart(name))
            continue;
        tinyxml2::XMLElement* draw = parent.InsertNewChildElement("draw");
        draw->SetAttribute("part", name.c_str());
        for (const auto& [key, value] : layer.options)
            draw->SetAttribute(key.c_str(), value.c_str());
        // The front half's default colours are the back half's too.
        const tinyxml2::XMLElement& front = *mLibrary.findPart(piece.part)->xml;
        // A piece with one colour sets "a" from the word, and "b" and "c" from the front part's
        // attributes. A colour that neither gives is left unset.
        for (size_t i = 0; i < std::size(kColorNames); ++i)
            if (const char* color = i < piece.colors.size() ? piece.colors[i].c_str() : front.Attribute(kColorNames[i]))
                draw->SetAttribute(kColorNames[i], color);
    }
}

Drawing Rig::draw(const Look& look, Crop crop, const Location& where) const
{
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* picture = document.NewElement("picture");
    picture->SetAttribute("size", (mCanvas.word(1) + " " + mCanvas.word(2)).c_str());
    tinyxml2::XMLElement* figure = picture->InsertNewChildElement("g");
    // SVG applies the rightmost step first, so the drop is in the figure's units: with a scale of
    // 2, a drop of 3 moves it down by 6. The two variables are filled in from the scope below.
    const std::string transform =
        fmt::format("translate({} {}) scale({}) translate(0 $drop) scale($zoom)", mCanvas.number("x", 0),
                    mCanvas.number("y", 0), mCanvas.number("scale", 1));
    figure->SetAttribute("transform", transform.c_str());
    figure->SetAttribute("stroke", "$ink");
    figure->SetAttribute("stroke-width", mCanvas.number("outline", 1));

    for (const Line& layer : mLayers) {
        const bool isLeg = layer.word(0) == kLegLayer;
        // A whole figure takes every layer; otherwise the leg layers are either the ones skipped
        // or the only ones kept.
        if (crop != Crop::Whole && isLeg != (crop == Crop::OneLeg))
            continue;
        if (layer.word(0) == kBackLayer)
            for (const Line& other : mLayers)
                place(*figure, other, look, "_back");
        place(*figure, layer, look, "");
        // The file may list the leg layer more than once, and one leg is the first of them.
        if (crop == Crop::OneLeg)
            break;
    }

    Scope scope(mLibrary.palette());
    setLanguage(scope, kEnglish);
    scope.set("drop", "0");
    scope.set("zoom", "1");
    scope.set("density", mCanvas.option("density").value_or(std::to_string(kDensity)));
    // Set after the defaults, so that a look can bring its own drop, zoom or density.
    for (const auto& [name, value] : look.variables)
        scope.set(name, value);
    return expandPicture({picture, &where.file}, scope, {}, mLibrary);
}

} // namespace bake
