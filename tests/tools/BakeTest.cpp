/*
 * Runs the `bake` tool as a process of its own on a small source tree and checks what it writes,
 * how little it redoes and how it reports mistakes. Tests start from the sources of `SetUp`,
 * change some with `put`, run `bake` and read the output folder or the log. Files that the engine
 * has to load are first handed over with `putResource`. The cache outlives a run within a test, so
 * the order of runs matters.
 */
#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "support/TestEnvironment.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A file that cannot be opened reads as an empty string and throws nothing.
std::string contentOf(const fs::path& path)
{
    return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
}

// `a` takes the colour and `copy` embeds `a`, so a new colour must redraw these two and leave the
// label `b` alone. The empty `sheet` gives `copy` a file of its own, t/copy.png.
std::string boxes(const std::string& firstColor)
{
    return R"(<svg folder="t/" sheet="t/boxes.plist">
      <picture name="a" size="20 10"><rect x="4" y="1" width="6" height="4" fill=")" +
           firstColor + R"("/></picture>
      <picture name="b" size="30 10"><label text="Hi" x="15" y="5" size="8"/></picture>
      <picture name="copy" sheet="" size="20 10"><embed picture="t/a.png" x="10" y="5"/></picture>
    </svg>)";
}

/// Runs the real tool on a small tree of sources in the test's folder.
class BakeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The palette and fonts are the repository's own, since the pictures use names such as
        // `$red` and letters are compared with the engine's.
        for (const std::string name : {"palette.tsv", "fonts.tsv"})
            put(name, contentOf(test::sourcePath("assets/" + name)));
        put("sprites/boxes.svg", boxes("$red"));
        put("texts/english/a.tsv", "# comment\nHello\tHi\nBye\tSo long\n");
        put("texts/korean/a.tsv", "Hello\t안녕\n");
        put("sounds/a.sound", "instrument i 1:1 noise=1\nsound a.mp3\n play i C4\nsound b.ogg\n play i C4+E4 G4\n");
    }

    void put(const std::string& name, const std::string& text) const
    {
        fs::create_directories((mRoot / "assets" / name).parent_path());
        std::ofstream(mRoot / "assets" / name) << text;
    }

    /// Returns what the tool printed.
    std::string bake(const std::string& out = "out", const std::string& cache = "cache", bool succeeds = true) const
    {
        const fs::path tool = fs::read_symlink("/proc/self/exe").replace_filename("bake");
        // Changing to the root first keeps the paths in messages relative, as in
        // `assets/town/x.town:2:`, which the test of mistakes relies on. Both output streams go to
        // one log, which each run replaces.
        const std::string command = "cd '" + mRoot.string() + "' && '" + tool.string() + "' --assets assets --out " +
                                    out + " --cache " + cache + " >log 2>&1";
        EXPECT_EQ(std::system(command.c_str()) == 0, succeeds) << contentOf(mRoot / "log");
        return contentOf(mRoot / "log");
    }

    // Keys are relative to `out`, so two output folders compare equal when their names and bytes
    // agree. `std::hash` need not give the same value in another process, so digests are not for
    // storing.
    std::map<std::string, size_t> digests(const std::string& out) const
    {
        std::map<std::string, size_t> files;
        for (const auto& entry : fs::recursive_directory_iterator(mRoot / out))
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(mRoot / out)] = std::hash<std::string>()(contentOf(entry));
        return files;
    }

    const fs::path mRoot = test::home();
};

TEST_F(BakeTest, GivesTheSameBytesFromScratchFromTheCacheAndPastADamagedCache)
{
    bake("first", "cache");
    bake("second", "other");
    EXPECT_EQ(digests("second"), digests("first"));

    EXPECT_THAT(bake("cached", "cache"), HasSubstr(" 0 drawn"));
    EXPECT_EQ(digests("cached"), digests("first"));

    // Half an entry is a file that exists but is incomplete; the tool has to notice this and still
    // give the same bytes.
    for (const auto& entry : fs::directory_iterator(mRoot / "cache"))
        fs::resize_file(entry, entry.file_size() / 2);
    bake("healed", "cache");
    EXPECT_EQ(digests("healed"), digests("first"));
}

TEST_F(BakeTest, RedoesOnlyWhatChanged)
{
    bake();
    const auto original = digests("out");
    EXPECT_EQ(bake(), "");

    put("sprites/boxes.svg", boxes("$blue"));
    EXPECT_EQ(bake(), "bake: 2 written, 2 drawn\n") << "the picture and its sheet, and the picture that embeds it";
    EXPECT_NE(digests("out").at("t/copy.png"), original.at("t/copy.png"));

    // The red drawings are still in the cache, so nothing is drawn. The three files written are
    // the sheet's page, t/copy.png and the deleted sound.
    put("sprites/boxes.svg", boxes("$red"));
    fs::remove(mRoot / "out/audio/a.mp3");
    EXPECT_EQ(bake(), "bake: 3 written, 0 drawn\n");
    EXPECT_EQ(digests("out"), original);

    fs::remove(mRoot / "assets/sprites/boxes.svg");
    bake();
    // Outputs whose source is gone are removed, but the folder has to stay: `is_empty` throws on a
    // path that does not exist.
    EXPECT_TRUE(fs::is_empty(mRoot / "out/t"));
}

TEST_F(BakeTest, FillsALanguageFromEnglishAndEndsTheTableWithoutALineFeed)
{
    bake();
    EXPECT_EQ(contentOf(mRoot / "out/localization/korean/text_korean.tsv"), "Bye\tSo long\nHello\t안녕");
}

TEST_F(BakeTest, TheEngineFindsATrimmedFrameWhereItWasDrawn)
{
    bake();
    for (const std::string name : {"t/boxes.plist", "t/boxes-0.png"})
        test::putResource(name, contentOf(mRoot / "out" / name));
    auto& frames = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSheet("t/boxes.plist"));
    const auto frame = frames.frame("t/a.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size, (engine::Size{20, 10}));
    // The rectangle spans x 4 to 10 and, from the bottom of a picture 10 high, y 5 to 9. A clear
    // texel is half a point here, so the origin moves from 4, 5 to 3.5, 4.5 and the size grows
    // from 6 by 4 to 7 by 5.
    EXPECT_EQ(frame->trimmed, (engine::Rect{{3.5f, 4.5f}, {7, 5}})) << "y up, with one clear texel around it";
}

TEST_F(BakeTest, AScreenfulPictureHasAPageOfItsOwn)
{
    put("sprites/screens.svg", R"(<svg folder="t/" sheet="t/screens.plist">
      <picture name="small" size="20 10"><rect width="20" height="10" fill="$red"/></picture>
      <picture name="screen" size="400 300"><rect width="400" height="300" fill="$blue"/></picture>
      <picture name="tiny" size="10 10"><rect width="10" height="10" fill="$red"/></picture>
    </svg>)");
    bake();
    for (const std::string name : {"t/screens.plist", "t/screens-0.png", "t/screens-1.png"})
        test::putResource(name, contentOf(mRoot / "out" / name));
    auto& frames = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSheet("t/screens.plist"));
    const auto screen = frames.frame("t/screen.png");
    const auto small = frames.frame("t/small.png");
    ASSERT_TRUE(screen && small && frames.frame("t/tiny.png"));
    // At two texels a point 400 by 300 becomes 800 by 600, and two texels of bleed on each side
    // make 804 by 604.
    EXPECT_EQ(screen->texture->pixelSize(), (engine::Size{804, 604})) << "its texels and their bleed alone";
    EXPECT_NE(small->texture, screen->texture);
    EXPECT_EQ(small->texture, frames.frame("t/tiny.png")->texture);
}

TEST_F(BakeTest, AWordKeepsToTheWidthItIsFittedToWithItsOutlineAndThickenedLetters)
{
    // The picture is 100 points wide, so a word that outgrows its 60 points has 20 on each side in
    // which to show, instead of being cut off at the edge.
    constexpr double kFit = 60;
    const std::string words[] = {"WIDE WORDS HERE", "おとどけもの"};
    std::string svg = R"(<svg folder="t/">)";
    for (std::size_t i = 0; i < std::size(words); ++i)
        svg += fmt::format(R"(<picture name="word{}" size="100 30">)"
                           R"(<label text="{}" x="50" y="15" size="20" fit="{}" outline="$ink" outline-width="3"/>)"
                           "</picture>",
                           i, words[i], kFit);
    put("sprites/words.svg", svg + "</svg>");
    bake();
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const std::string name = fmt::format("t/word{}.png", i);
        test::putResource(name, contentOf(mRoot / "out" / name));
        const std::optional<engine::Image> picture = engine::Image::load(name);
        ASSERT_TRUE(picture);
        // These start beyond the opposite edges, so the first texel with ink sets both. Even the
        // faintest edge counts, which the half point of allowance below has to cover.
        int left = picture->width, right = -1;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x)
                if (picture->at(x, y).a > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const double texelsPerPoint = picture->width / 100.0;
        EXPECT_LE((right + 1 - left) / texelsPerPoint, kFit + 0.5) << words[i];
    }
}

TEST_F(BakeTest, LettersFromTheFallbackAreAsHeavyAsTheGameDrawsThemInItsLabels)
{
    // An em of 48 texels, as the game's is at 48 pixels.
    put("sprites/letter.svg", R"(<svg folder="t/"><picture name="letter" size="40 40">)"
                              R"(<label text="镇" x="20" y="20" size="24"/></picture></svg>)");
    bake();
    test::putResource("t/letter.png", contentOf(mRoot / "out/t/letter.png"));
    const std::optional<engine::Image> baked = engine::Image::load("t/letter.png");
    ASSERT_TRUE(baked);
    // Total ink is compared and not single texels, because the letter sits at different places in
    // the two bitmaps. Starting from 0.0 makes the sum a double.
    const double bakedInk = std::accumulate(baked->pixels.begin(), baked->pixels.end(), 0.0,
                                            [](double sum, engine::Rgba texel) { return sum + texel.a; });

    engine::FontFace& fallback = *engine::FontFace::open(engine::kFallbackFont);
    // The glyph comes from the fallback face but is thickened by the weight found for the other
    // font, which the baked label has to match.
    const engine::GlyphBitmap live =
        fallback.render(fallback.shape(U"镇").at(0).index, 48, 0, 0, engine::fontWeight("fonts/Sins.ttf"));
    const double liveInk = std::accumulate(live.coverage.begin(), live.coverage.end(), 0.0);
    EXPECT_NEAR(bakedInk / liveInk, 1, 0.08);
}

TEST_F(BakeTest, ADesktopIconComesInEachSizeOfTheThemeAndAsAnSvgThatHoldsWhatItEmbeds)
{
    put("sprites/icon.svg", R"(<svg folder="app/">
      <picture name="icon" size="32 32" desktop-icon="town"><embed picture="t/a.png" x="16" y="16"/></picture>
    </svg>)");
    bake();
    // A PNG file begins with 8 bytes of signature and 8 of chunk length and type, so the width
    // stands at 16 and the height at 20, highest byte first. The mask undoes the sign that `char`
    // may have. Data too short, such as a missing file's, gives 0, which matches no side.
    const auto pngSide = [](const std::string& png, size_t at) {
        return png.size() < at + 4 ? 0
                                   : (png[at] & 0xff) << 24 | (png[at + 1] & 0xff) << 16 | (png[at + 2] & 0xff) << 8 |
                                         (png[at + 3] & 0xff);
    };
    for (const int side : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string png = contentOf(mRoot / fmt::format("out/app/icons/hicolor/{0}x{0}/apps/town.png", side));
        EXPECT_EQ(pngSide(png, 16), side) << "width";
        EXPECT_EQ(pngSide(png, 20), side) << "height";
    }
    const fs::path scalable = mRoot / "out/app/icons/hicolor/scalable/apps/town.svg";
    const std::string svg = contentOf(scalable);
    EXPECT_THAT(svg, HasSubstr(R"(viewBox="0 0 32 32")"));
    EXPECT_THAT(svg, HasSubstr("data:image/png;base64,"));

    put("sprites/boxes.svg", boxes("$blue"));
    bake();
    EXPECT_NE(contentOf(scalable), svg) << "the picture that it embeds has changed";
}

TEST_F(BakeTest, ATownPictureFollowsItsPropsAndStandsWhereTheGameAnchorsIt)
{
    put("town/a.town", "folder t/ town.plist\npicture long cells=2 shadow=0\n  floor 0\npicture other\n");
    put("town/b.town", "prop floor\n  box 0 10,10,0 red line=0");
    bake();
    // `a.town` stays as it is, but its picture `long` uses the prop changed here. `other` does
    // not, so one picture is drawn.
    put("town/b.town", "prop floor\n  box 0 200,100,0 red line=0");
    EXPECT_THAT(bake(), HasSubstr(" 1 drawn"));

    for (const std::string name : {"t/town.plist", "t/town-0.png"})
        test::putResource(name, contentOf(mRoot / "out" / name));
    auto& frames = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSheet("t/town.plist"));
    const engine::Rect plot = frames.frame("t/long.png")->trimmed;
    // A cell is a diamond of 123 by 61.5. The second is shifted by half of each, so the two cover
    // 1.5 times both, 184.5 by 92.25. Their left corner lies 61.5 for the shift and 61.5 for half
    // a cell from the front cell's middle at 130, which gives 7.
    EXPECT_NEAR(plot.origin.x, 130 - 123, 1) << "the second cell lies to the upper left of the front one";
    EXPECT_NEAR(plot.origin.y, 40.75, 1);
    EXPECT_NEAR(plot.size.width, 1.5 * 123, 2);
    EXPECT_NEAR(plot.size.height, 1.5 * 61.5, 2);
}

TEST_F(BakeTest, TownFilesShareASheetNamedFromTheTopAndItsPagesTakeTheSideTheyAreGiven)
{
    const auto pages = [this] {
        int count = 0;
        while (fs::exists(mRoot / "out" / "t" / ("shared-" + std::to_string(count) + ".png")))
            ++count;
        return count;
    };
    put("town/a.town", "folder t/a/ t/shared.plist\npicture one\n  box 0 60,60,60 red");
    put("town/b.town", "folder t/b/ t/shared.plist\npicture two\n  box 0 60,60,60 blue");
    bake();
    EXPECT_EQ(pages(), 1);
    const std::string plist = contentOf(mRoot / "out" / "t" / "shared.plist");
    EXPECT_THAT(plist, HasSubstr("t/a/one.png"));
    EXPECT_THAT(plist, HasSubstr("t/b/two.png"));

    // The page size is given in one of the two files, yet holds for the sheet that both fill.
    put("town/b.town", "folder t/b/ t/shared.plist page=300\npicture two\n  box 0 60,60,60 blue");
    bake();
    EXPECT_EQ(pages(), 2) << "the two do not fit on one page of 300 texels";
}

TEST_F(BakeTest, AFigureWearsItsOwnPartsInPlaceOfItsSetsAndKeepsItsSizeInADenseSheet)
{
    put("sprites/doll.svg", R"(<svg>
      <part name="doll_wide" layer="hat"><rect width="18" height="2" stroke="none"/></part>
      <part name="doll_narrow" layer="hat"><rect width="4" height="2" stroke="none"/></part>
    </svg>)");
    // `wide` is the default set, and `F/narrow` replaces it for the female figure alone, which is
    // why `him` below stays wide with the same entry.
    put("figures/doll.rig", "canvas 20 10 density=4\nlayer hat\nset default wide");
    for (const std::string name :
         {"figures/beast.rig", "figures/jobs.figures", "figures/credits.figures", "figures/animals.figures",
          "tables/jobs_static_data.tsv", "tables/animals_static_data.tsv"})
        put(name, "");
    put("figures/clones.figures", "him F/narrow\nher female F/narrow");
    bake();
    for (const std::string name : {"characters/_characters_ss.plist", "characters/_characters_ss-0.png"})
        test::putResource(name, contentOf(mRoot / "out" / name));
    auto& frames = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSheet("characters/_characters_ss.plist"));
    EXPECT_EQ(frames.picture("characters/him.png")->size, (engine::Size{20, 10}));
    // At 4 texels a point the clear texel is 0.25. The parts begin at the canvas's left edge,
    // where there is no room for one, so it is added on the right: 18 + 0.25, and 4 + 0.25 for
    // `her`.
    EXPECT_EQ(frames.picture("characters/him.png")->trimmed.size.width, 18.25f);
    EXPECT_EQ(frames.picture("characters/her.png")->trimmed.size.width, 4.25f);

    put("figures/clones.figures", "him\nher narow");
    EXPECT_THAT(bake("out", "cache", false), HasSubstr("clones.figures:2: there is no part 'doll_narow'"));
}

TEST_F(BakeTest, AMistakeNamesItsFileAndLine)
{
    const auto picture = [](const std::string& body) {
        return "<svg><picture name='x' size='4 4'>\n" + body + "\n</picture></svg>";
    };
    const struct {
        std::string file, text, error;
    } cases[] = {
        {"texts/english/b.tsv", "Hello\tHi\nBye\tCiao", "2: the key 'Bye' has a different text at assets/texts"},
        {"texts/english/b.tsv", "\nKey and no tab", "2: expected a key"},
        {"tables/t.tsv", "id\n1\r\n", "2: carriage return"},
        {"layouts/ui/x.layout", "node a\n  sprite b wobble=1", "2: unknown attribute"},
        {"sprites/x.svg", picture("<rect fill='$rde'/>"), "2: '$rde' is neither"},
        {"sprites/x.svg", picture("<rect x='${1+}'/>"), "2: '' is not a number"},
        {"sprites/x.svg", picture("<rect x=1/>"), "2: bad XML"},
        {"sprites/x.svg", picture("<cirle/>"), "2: unknown element"},
        {"sprites/x.svg", picture("<label key='Nope'/>"), "2: there is no text"},
        {"sprites/x.svg", picture("<embed picture='x.png'/>"), "1: 'x.png' embeds itself"},
        {"sprites/x.svg", "<svg>\n<picture name='t/a' size='1 1'/></svg>", "2: the picture 't/a.png' is already"},
        {"town/x.town", "picture x\n  bxo 0 1,1,1 red", "2: 'bxo' is neither a shape nor a prop"},
        {"town/x.town", "picture x\n  box 0 1,1+ red", "2: '1+' is not a number"},
        {"town/x.town", "picture x\n  box 0 1,1 red", "2: '1,1' is not the size of a box"},
        {"town/x.town", "picture x\n  ball 0 1 red:plaid", "2: unknown pattern 'plaid'"},
        {"town/x.town", "picture x\n  p 0 size=2\nprop p", "2: 'p' has no option 'size'"},
        {"town/x.town", "folder t/ s.plist page=512\nfolder u/ t/s.plist page=256\npicture x",
         "2: the pages of 't/s.plist' are"},
        {"town/x.town", "picture x\n  p 0\nprop p\n  p 0", "2: in 'p': assets/town/x.town:4: the prop 'p' calls"},
        {"sounds/x.sound", "sound x.mp3\n play i C4 H4", "2: 'H4' is neither"},
        {"sounds/x.sound", "\nphrase p C4 D4 | E4", "2: the bars differ"},
    };
    for (const auto& [file, text, error] : cases) {
        put(file, text);
        EXPECT_THAT(bake("out", "cache", false), HasSubstr("assets/" + file + ":" + error));
        // Each mistake is taken away again, or the next run would meet it as well.
        fs::remove(mRoot / "assets" / file);
    }
}

} // namespace
