/*
 * Trims pictures to their visible part, finds each a place on a page, copies the texels there and
 * writes a property list that tells where they went. packSheet() drives the steps over one list of
 * frames: place() fills in page and position and returns blank pages of the right size, and
 * paste() and describe() then read those values. The order of the pages matters, as a frame refers
 * to its page by index.
 */
#include "pipeline/Sheet.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <tinyxml2.h>

namespace bake {
namespace {

/// Each frame's edge texels are repeated this far outwards, so that filtering never reaches a neighbour.
constexpr int kBleed = 2;
/// About a screenful of texels. Only one picture that large is shown at a time, so each gets a page of its own: the
/// others are then neither read nor kept with it.
constexpr int kPageOfItsOwn = 400'000;

struct Frame {
    const SheetPicture* picture;
    Box visible;
    // The page's index, and where the visible art starts on it, inside the bleed.
    int page = 0, x = 0, y = 0;

    int paddedWidth() const { return visible.width + 2 * kBleed; }
    int paddedHeight() const { return visible.height + 2 * kBleed; }
};

Frame trim(const SheetPicture& picture, int pageSide)
{
    // One clear texel stays around the art, so that its edge fades out when drawn scaled.
    const Image& image = *picture.image;
    const Box box = image.visibleBox();
    // A box at 5 that is 10 wide becomes 4 to 16. At the image's border there is no texel to add,
    // and the range stops there.
    const int left = std::max(0, box.x - 1), right = std::min(image.width, box.x + box.width + 1);
    const int top = std::max(0, box.y - 1), bottom = std::min(image.height, box.y + box.height + 1);
    const Frame frame{&picture, {left, top, right - left, bottom - top}};
    // Both bleeds count, so a page side of 2048 takes art of up to 2044. place() relies on this:
    // every frame fits an empty page.
    if (std::max(frame.paddedWidth(), frame.paddedHeight()) > pageSide)
        picture.where.fail("'" + picture.name + "' is too large for a sheet");
    return frame;
}

int choosePageWidth(const std::vector<Frame>& frames, int pageSide)
{
    double area = 0;
    int widest = 0;
    for (const Frame& frame : frames) {
        area += frame.paddedWidth() * frame.paddedHeight();
        widest = std::max(widest, frame.paddedWidth());
    }
    // Aims at a page a little wider than a square of the same area: 1,000,000 texels give 1150.
    // The widest frame never exceeds pageSide after trim(), as the clamp requires.
    return std::clamp(static_cast<int>(std::sqrt(area) * 1.15), widest, pageSide);
}

/// Tallest first within each pageful. Frames of like names thus share pages, and a page is loaded only when it is
/// drawn: a young town needs none of the pages of experienced clones.
void sortForShelves(std::vector<Frame>& frames, int pageSide)
{
    for (auto first = frames.begin(); first != frames.end();) {
        auto last = first;
        // Each group takes at least one frame, so the outer loop moves on. No frame is larger than
        // a page, so the sum stays below twice the area of one.
        for (int area = 0; last != frames.end() && area < pageSide * pageSide; ++last)
            area += last->paddedWidth() * last->paddedHeight();
        // Stable, so frames of equal height keep their order and like names stay together.
        std::ranges::stable_sort(first, last, std::greater(), &Frame::paddedHeight);
        first = last;
    }
}

bool needsOwnPage(const Frame& frame)
{
    return frame.visible.width * frame.visible.height >= kPageOfItsOwn;
}

/// Shelf packing, after the pages of the largest pictures. Returns the empty pages.
std::vector<Image> place(std::vector<Frame>& frames, int pageSide)
{
    std::vector<Image> pages;
    const auto shelved = std::ranges::stable_partition(frames, needsOwnPage).begin();
    for (auto frame = frames.begin(); frame != shelved; ++frame) {
        *frame = {frame->picture, frame->visible, static_cast<int>(pages.size()), kBleed, kBleed};
        pages.emplace_back(frame->paddedWidth(), frame->paddedHeight());
    }
    std::vector<Frame> rest(shelved, frames.end());
    // Without any pictures the code goes on and returns a single page of 1 by 1, so a sheet has at
    // least one page.
    if (rest.empty() && !pages.empty())
        return pages;

    sortForShelves(rest, pageSide);
    const int pageWidth = choosePageWidth(rest, pageSide);
    int x = 0, y = 0, bottom = 0;
    for (Frame& frame : rest) {
        // Starts a new shelf under the tallest frame so far. On a page 100 wide, padded frames of
        // 60x30, 50x20 and 40x20 go to (0,0), (0,30) and (50,30).
        if (x + frame.paddedWidth() > pageWidth) {
            x = 0;
            y = bottom;
        }
        // Only now is the height of the full page known, so it is created here, cut to its last
        // shelf. Until then its index is the number of pages finished before it.
        if (y + frame.paddedHeight() > pageSide) {
            pages.emplace_back(pageWidth, bottom);
            x = y = bottom = 0;
        }
        frame.page = static_cast<int>(pages.size());
        frame.x = x + kBleed;
        frame.y = y + kBleed;
        x += frame.paddedWidth();
        bottom = std::max(bottom, y + frame.paddedHeight());
    }
    pages.emplace_back(std::max(1, pageWidth), std::max(1, bottom));
    // Sorting changed the order but not the number, so the frames fit back into their old range.
    std::ranges::copy(rest, shelved);
    return pages;
}

void paste(const Frame& frame, Image& page)
{
    const Box& from = frame.visible;
    // Positions in the bleed are clamped to the nearest edge texel: with a width of 10, x = -2
    // reads column 0 and x = 11 reads column 9.
    for (int y = -kBleed; y < from.height + kBleed; ++y)
        for (int x = -kBleed; x < from.width + kBleed; ++x)
            page.at(frame.x + x, frame.y + y) = frame.picture->image->at(from.x + std::clamp(x, 0, from.width - 1),
                                                                         from.y + std::clamp(y, 0, from.height - 1));
}

// Writes keys and values in the order of the calls. Every open() needs its close() before
// finish(), which closes just the two elements that the constructor opened.
class PlistWriter {
public:
    PlistWriter()
    {
        mXml.PushHeader(false, true);
        mXml.OpenElement("plist");
        mXml.OpenElement("dict");
    }
    void value(const char* type, const std::string& text)
    {
        mXml.OpenElement(type);
        mXml.PushText(text.c_str());
        close();
    }
    void entry(const std::string& key, const char* type, const std::string& text)
    {
        value("key", key);
        value(type, text);
    }
    void open(const std::string& key, const char* type)
    {
        value("key", key);
        mXml.OpenElement(type);
    }
    void close() { mXml.CloseElement(); }
    std::string finish()
    {
        close();
        close();
        return mXml.CStr();
    }

private:
    tinyxml2::XMLPrinter mXml;
};

std::string pair(int a, int b)
{
    // Doubled braces stand for single ones: 3 and 4 give "{3,4}".
    return fmt::format("{{{},{}}}", a, b);
}

std::string describe(const std::vector<Frame>& frames, const std::vector<OutputFile>& pages)
{
    PlistWriter plist;
    plist.open("frames", "dict");
    for (const Frame& frame : frames) {
        const std::string size = pair(frame.visible.width, frame.visible.height);
        plist.open(frame.picture->name, "dict");
        plist.entry("frame", "string", "{" + pair(frame.x, frame.y) + "," + size + "}");
        // Where the trimmed art lay in the whole picture, so that a reader can put it back in its
        // place.
        plist.entry("sourceColorRect", "string", "{" + pair(frame.visible.x, frame.visible.y) + "," + size + "}");
        plist.entry("sourceSize", "string", pair(frame.picture->image->width, frame.picture->image->height));
        // Frames of the first page carry no page entry.
        if (frame.page > 0)
            plist.entry("page", "integer", std::to_string(frame.page));
        plist.close();
    }
    plist.close();
    plist.open("metadata", "dict");
    plist.open("textureFileNames", "array");
    for (const OutputFile& page : pages)
        plist.value("string", fs::path(page.path).filename());
    plist.close();
    // One value serves all frames, since packSheet() refuses mixed densities.
    plist.entry("density", "real", std::to_string(frames.empty() ? kDensity : frames[0].picture->image->density));
    plist.close();
    return plist.finish();
}

} // namespace

std::vector<OutputFile> packSheet(const std::string& plistPath, const std::vector<SheetPicture>& pictures, int pageSide)
{
    std::vector<Frame> frames;
    for (const SheetPicture& picture : pictures) {
        if (picture.image->density != pictures[0].image->density)
            picture.where.fail("'" + picture.name + "' and '" + pictures[0].name + "' share a sheet but not a density");
        frames.push_back(trim(picture, pageSide));
    }
    std::vector<Image> pages = place(frames, pageSide);
    for (const Frame& frame : frames)
        paste(frame, pages[frame.page]);

    const std::string stem = fs::path(plistPath).replace_extension();
    std::vector<OutputFile> files;
    // The number of files so far numbers the page: "ui/town.plist" gets "ui/town-0.png", then
    // "ui/town-1.png".
    for (const Image& page : pages)
        files.push_back({fmt::format("{}-{}.png", stem, files.size()), page.toPng()});
    // Comes last, as describe() lists all that `files` holds, which must be the pages alone.
    files.push_back({plistPath, describe(frames, files)});
    return files;
}

} // namespace bake
