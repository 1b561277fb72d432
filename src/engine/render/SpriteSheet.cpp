/*
 * Turns a sheet's XML into frames whose texture areas run from 0 to 1 and whose sizes are in
 * points. The metadata comes first, since its density and pages are needed to convert each frame.
 * The helpers throw on bad data, and the entry point turns that into a warning and an empty
 * result, so one bad frame rejects the whole sheet.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"

#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

using Element = tinyxml2::XMLElement;
using Pages = std::vector<std::shared_ptr<Texture>>;

struct Malformed : std::runtime_error {
    using runtime_error::runtime_error;
};

const char* textOf(const Element& element)
{
    return element.GetText() ? element.GetText() : "";
}

// A property list stores a key and its value as neighbouring siblings, so the value is the element
// after the matching key. Null if the key is absent or nothing follows it.
const Element* findValue(const Element& dict, std::string_view name)
{
    for (const Element* key = dict.FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
        if (name == textOf(*key))
            return key->NextSiblingElement();
    return nullptr;
}

const Element& value(const Element& dict, std::string_view name)
{
    if (const Element* found = findValue(dict, name))
        return *found;
    throw Malformed(fmt::format("no \"{}\"", name));
}

Rect rectValue(const Element& dict, std::string_view name)
{
    Rect rect;
    // Blanks in the pattern match any run of white space, even none. "{{2,4},{30,40}}" gives the
    // origin 2, 4 and the size 30, 40; fewer than four numbers are an error.
    if (std::sscanf(textOf(value(dict, name)), " { { %f , %f } , { %f , %f", &rect.origin.x, &rect.origin.y,
                    &rect.size.width, &rect.size.height) != 4)
        throw Malformed(fmt::format("\"{}\" is no rectangle", name));
    return rect;
}

Size sizeValue(const Element& dict, std::string_view name)
{
    Size size;
    if (std::sscanf(textOf(value(dict, name)), " { %f , %f", &size.width, &size.height) != 2)
        throw Malformed(fmt::format("\"{}\" is no size", name));
    return size;
}

Pages readPages(const Element& metadata, const std::filesystem::path& folder, float density)
{
    Pages pages;
    const Element& names = value(metadata, "textureFileNames");
    for (const Element* name = names.FirstChildElement(); name; name = name->NextSiblingElement()) {
        const std::string file = (folder / textOf(*name)).lexically_normal().string();
        if (!pages.emplace_back(Texture::load(file, density)))
            throw Malformed(fmt::format("cannot read its page {}", file));
    }
    return pages;
}

FramePtr readFrame(std::string name, const Element& dict, const Pages& pages, float density)
{
    const Element* pageValue = findValue(dict, "page");
    // A frame that names no page lies on the first.
    const unsigned page = pageValue ? pageValue->UnsignedText() : 0;
    if (page >= pages.size())
        throw Malformed(fmt::format("{} lies on no page", name));

    const Size pixels = pages[page]->pixelSize();
    const Rect texels = rectValue(dict, "frame");
    const Rect drawn = rectValue(dict, "sourceColorRect");
    const Size source = sizeValue(dict, "sourceSize");
    // Texels become shares of the page: x 64 on a page 256 wide gives 0.25.
    const Rect uv{{texels.origin.x / pixels.width, texels.origin.y / pixels.height},
                  {texels.size.width / pixels.width, texels.size.height / pixels.height}};
    // The sheet measures down from the top, a frame up from the bottom. With a source 100 high, an
    // area at y 10 and 30 high has its lower edge at 60, which is 30 points at density 2.
    const Vec2 corner{drawn.origin.x, source.height - drawn.origin.y - drawn.size.height};
    const float toPoints = 1 / density;
    return std::make_shared<const SpriteFrame>(
        SpriteFrame{std::move(name), pages[page], uv, source * toPoints, {corner * toPoints, drawn.size * toPoints}});
}

std::vector<FramePtr> parse(const std::string& xml, const std::filesystem::path& folder)
{
    tinyxml2::XMLDocument document;
    document.Parse(xml.data(), xml.size());
    const Element* root =
        tinyxml2::XMLConstHandle(document).FirstChildElement("plist").FirstChildElement("dict").ToElement();
    if (document.Error() || !root)
        throw Malformed("no property list");

    const Element& metadata = value(*root, "metadata");
    const float density = value(metadata, "density").FloatText();
    // Written as a negation so that NaN fails too; text that is no number reads as 0 and is
    // refused here, before anything divides by it.
    if (!(density > 0))
        throw Malformed("its density is not positive");
    const Pages pages = readPages(metadata, folder, density);

    std::vector<FramePtr> frames;
    for (const Element* key = value(*root, "frames").FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        if (!key->NextSiblingElement())
            throw Malformed(fmt::format("{} has no value", textOf(*key)));
        frames.push_back(readFrame(textOf(*key), *key->NextSiblingElement(), pages, density));
    }
    return frames;
}

} // namespace

std::optional<std::vector<FramePtr>> readSpriteSheet(std::string_view plist)
{
    const auto xml = files::read(plist);
    if (!xml) {
        warn("missing sheet {}", plist);
        return std::nullopt;
    }
    try {
        return parse(*xml, std::filesystem::path(plist).parent_path());
    } catch (const Malformed& fault) {
        warn("malformed sheet {}: {}", plist, fault.what());
        return std::nullopt;
    }
}

} // namespace engine
