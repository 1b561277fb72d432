/*
 * Draws into an offscreen window and compares the pixels read back with expected colours, then
 * checks shaders, sprite sheets and the view's geometry. The renderer records quads, clips and
 * callbacks between beginFrame and endFrame, and submit paints what was recorded, so one recording
 * can be painted more than once. View, Director and the texture budget are shared by the whole
 * process, which is why tests that change the frame size, the backdrop or the budget put them
 * back.
 */
#include "engine/base/Clock.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "host/Window.h"
#include "support/Pictures.h"

#include <fmt/format.h>

using namespace engine;
using namespace test;
using namespace testing;

namespace {

// Hands on the position alone, so a fragment shader paired with it has to take its colour from
// constants or uniforms.
constexpr const char* kVertexShader = R"(
attribute vec4 a_position;
uniform mat4 u_projection;
void main() { gl_Position = u_projection * a_position; })";

// The corners go bottom left, bottom right, top left, top right. World y runs up while v runs down
// the picture, so the bottom corners have v = 1.
Quad quad(const Rect& box, Rgba color)
{
    return {{{box.origin, color, {0, 1}},
             {{box.right(), box.bottom()}, color, {1, 1}},
             {{box.left(), box.top()}, color, {0, 0}},
             {{box.right(), box.top()}, color, {1, 0}}}};
}

/// A column of the whole height of the screen.
Rect column(float left, float right)
{
    return {{left, 0}, {right - left, 568}};
}

// Doubled braces come out of the formatting as single ones, whereas the arguments are inserted
// untouched; callers therefore write a rectangle's braces just as the sheet should hold them. A
// density of 2 means two pixels to a point.
std::string sheet(std::string_view frame, std::string_view page = "page.png")
{
    return fmt::format(R"(<plist><dict>
        <key>frames</key><dict><key>a.png</key><dict>
            <key>frame</key><string>{}</string>
            <key>sourceColorRect</key><string>{{{{2,4}},{{16,8}}}}</string>
            <key>sourceSize</key><string>{{20,20}}</string></dict></dict>
        <key>metadata</key><dict>
            <key>textureFileNames</key><array><string>{}</string></array>
            <key>density</key><real>2</real></dict></dict></plist>)",
                       frame, page);
}

// Gives each test a window and a renderer whose frame has already begun, so the test can record at
// once.
class RendererTest : public Test {
protected:
    RendererTest() { renderer.beginFrame(View::instance().visibleRect()); }

    void fill(float left, float right, Rgba color, float z = 0)
    {
        renderer.addQuad({}, quad(column(left, right), color), z);
    }

    void expectColumns(std::initializer_list<std::pair<float, Rgba>> columns)
    {
        // This doesn't begin a new frame: a second call paints the same recording again, and a
        // test that wants other content must call beginFrame itself.
        renderer.endFrame();
        renderer.submit();
        const Image shot = Image::ofView();
        for (const auto& [x, color] : columns)
            EXPECT_THAT(colorAt(shot, {x, 500}), LooksLike(color)) << "at " << x;
    }

    // Declared before the renderer so that the window is made first and destroyed last. Being
    // optional, it can be replaced in the middle of a test.
    std::optional<host::Window> window{host::Window::Kind::Offscreen};
    Renderer renderer;
};

} // namespace

TEST_F(RendererTest, BatchesNeighboursAndDrawsByGlobalZ)
{
    fill(100, 120, kRed, 1);
    for (int i = 0; i < 20000; ++i) // More than one draw call can index.
        fill(0, 0, kBlue);
    fill(100, 140, kBlue);
    fill(100, 160, kGreen, -1);
    bool ranCustom = false;
    renderer.addCustom([&] { ranCustom = true; });
    renderer.addQuad({.blend = Blend::Additive}, quad(column(150, 160), kRed));

    expectColumns({{110, kRed}, {130, kBlue}, {145, kGreen}, {155, {255, 255, 0}}});
    // The colour is held in the vertices and splits no batch, so after sorting, green and the
    // 20001 blue quads form one run. Its 20002 * 4 = 80008 vertices exceed the 65536 that 16-bit
    // indices reach, which makes two batches. The callback, the additive quad and the red one at z
    // 1 add three more.
    EXPECT_EQ(renderer.batches().size(), 5u);
    EXPECT_TRUE(ranCustom);
}

TEST_F(RendererTest, ScissorsAndMasksNest)
{
    renderer.pushScissor(column(100, 300));
    // Nested scissors intersect: 100 to 300 with 60 to 120 leaves 100 to 120, so 80 stays
    // unpainted although the inner column covers it.
    renderer.pushScissor(column(60, 120));
    fill(0, 426, kRed, 5);
    renderer.popScissor();

    renderer.beginStencil();
    fill(140, 340, {});
    renderer.beginMasked(false);
    renderer.beginStencil();
    fill(160, 180, {});
    // True inverts the mask: green shows inside the outer shape but outside 160 to 180. Its z of
    // -5 sorts it within this masked section and doesn't carry it out of the mask.
    renderer.beginMasked(true);
    fill(0, 426, kGreen, -5);
    renderer.endMasked();
    renderer.beginStencil();
    fill(200, 220, {});
    renderer.beginMasked(false);
    fill(0, 426, kBlue);
    renderer.endMasked();
    renderer.endMasked();
    renderer.popScissor();
    fill(350, 360, kRed);

    // 320 lies inside the outer stencil shape but beyond the scissor's edge at 300. 170 also shows
    // that stencil shapes leave no paint of their own. 355 is drawn after everything was popped,
    // so nothing clips it.
    expectColumns({{80, kUnpainted},
                   {110, kRed},
                   {130, kUnpainted},
                   {150, kGreen},
                   {170, kUnpainted},
                   {210, kBlue},
                   {320, kUnpainted},
                   {355, kRed}});
}

TEST_F(RendererTest, TexturesAndProgramsOutliveTheirContext)
{
    putPicture("glass.png", 8, {255, 0, 0, 128}, kGreen);
    putResource("plain.vsh", kVertexShader);
    putResource("solid.fsh", "uniform lowp float u_b; void main() { gl_FragColor = vec4(0, 0, u_b, 1); }");
    const auto texture = Texture::load("glass.png");
    const auto program = Program::fromFiles("plain.vsh", "solid.fsh");
    ASSERT_TRUE(texture && program);
    program->setUniform("u_b", 1);
    renderer.addQuad({.program = program.get()}, quad(column(100, 140), {}));
    renderer.addQuad({.texture = texture.get()}, quad(column(120, 140), {}));

    // The second round paints the same recording in a new context, so the texture, the program and
    // the uniform set once above must all be restored there. The glass is red with alpha 128 over
    // blue: 128 of red, and 255 - 128 = 127 of blue remains.
    for (int context = 0; context < 2; ++context) {
        expectColumns({{110, kBlue}, {130, {128, 0, 127}}});
        window.emplace(host::Window::Kind::Offscreen);
    }
}

TEST_F(RendererTest, PicturesAreReadSideBySideAndOverTheBudgetThoseLongestOutOfSightGiveBackTheirMemory)
{
    const std::array<std::pair<const char*, Rgba>, 3> pictures{{{"a.png", kRed}, {"b.png", kGreen}, {"c.png", kBlue}}};
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& [name, color] : pictures) {
        putPicture(name, 8, color, color);
        textures.push_back(Texture::load(name));
    }
    // Room for two pictures of 8 by 8 pixels at 4 bytes each, 512 bytes; all three need 768.
    Texture::setBudget(std::size_t{2} * 8 * 8 * 4);
    const auto draw = [&](std::initializer_list<int> which) {
        renderer.beginFrame(View::instance().visibleRect());
        for (const int index : which)
            renderer.addQuad({.texture = textures[index].get()},
                             quad(column(100 + 40 * index, 130 + 40 * index), {255, 255, 255}));
    };

    draw({0, 1, 2});
    expectColumns({{110, kRed}, {150, kGreen}, {190, kBlue}});
    EXPECT_TRUE(textures[0]->isUploaded() && textures[1]->isUploaded()) << "a frame may need more than the budget";
    clock::advance(60);
    draw({1});
    expectColumns({{150, kGreen}});
    clock::advance(100);
    draw({2});
    expectColumns({{190, kBlue}});
    // a.png was last drawn 160 on the clock ago, b.png 100, and c.png is in this frame. Giving up
    // a.png alone brings 768 bytes back to 512.
    EXPECT_FALSE(textures[0]->isUploaded()) << "out of sight longest";
    EXPECT_TRUE(textures[1]->isUploaded()) << "the other two fit";

    // Drawing a picture that gave its memory back has to upload it again without a new load.
    draw({0, 2});
    expectColumns({{110, kRed}, {150, kUnpainted}, {190, kBlue}});
    EXPECT_TRUE(textures[0]->isUploaded());
    Texture::setBudget(kTextureBudget);
}

TEST_F(RendererTest, TheBarsOfAWindowOfAnotherShapeShowTheBackdropMirroredAtItsEdges)
{
    // A view of 378 points' height between bars of 189 points, and a backdrop 400 points high around its middle.
    View& view = View::instance();
    view.setFrameSize({639, 568});
    view.setWindowSize(kDefaultFrameSize);
    putPicture("sky.png", 800, kRed, kBlue);
    Director& director = Director::instance();
    director.setBackdrop(SpriteFrameCache::instance().imageFile("sky.png"));
    director.draw(renderer);
    // Cleared before the submit, so what gets painted is the backdrop as already recorded, and the
    // shared director doesn't carry it into later tests.
    director.setBackdrop(nullptr);
    renderer.submit();

    // The first copy spans heights 84 to 484. Height 520 mirrors at 484 to 448, in the red upper
    // half, where plain repetition would give 120, which is blue. Height 50 mirrors at 84 to 118,
    // which is blue. 284 lies in the view itself, which covers the backdrop.
    const struct {
        float height;
        Rgba color;
    } cases[] = {
        {520, kRed},                    // above the first copy, the next one turned over
        {478, kRed},                    // the top of the first copy
        {284, kUnpainted}, {90, kBlue}, // the bottom of the first copy
        {50, kBlue},                    // below it, the next one turned over
    };
    // The pixels must be worked out while the odd frame size is still set, as the conversion
    // depends on it. Only then is the default restored, which fills this window, so that the image
    // read back includes the bars.
    std::vector<Vec2> pixels;
    for (const auto& place : cases)
        pixels.push_back(view.worldToPixel({213, place.height}));
    view.setFrameSize(kDefaultFrameSize);
    const Image window = Image::ofView();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THAT(window.at(static_cast<int>(pixels[i].x), static_cast<int>(pixels[i].y)), LooksLike(cases[i].color))
            << "at " << cases[i].height;
}

TEST_F(RendererTest, AMissingOrMalformedShaderGivesNullAndOneWarning)
{
    putResource("plain.vsh", kVertexShader);
    putResource("broken.fsh", "void main() { nonsense }");
    EXPECT_FALSE(Program::fromFiles("plain.vsh", "gone.fsh"));
    EXPECT_FALSE(Program::fromFiles("plain.vsh", "broken.fsh"));
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("gone.fsh"), HasSubstr("broken.fsh")));
}

TEST(SpriteFrameCacheTest, SheetsGiveTrimmedFramesInPoints)
{
    putPicture("art/page.png", 64, kRed, kRed);
    putResource("art/first.plist", sheet("{{32,16},{16,8}}"));
    putResource("art/second.plist", sheet("{{0,0},{16,8}}"));
    SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSheet("art/first.plist"));

    const FramePtr frame = cache.frame("a.png");
    ASSERT_TRUE(frame);
    // The page is 64 pixels wide and high: 32/64, 16/64, 16/64 and 8/64.
    EXPECT_EQ(frame->uv, (Rect{{0.5, 0.25}, {0.25, 0.125}}));
    EXPECT_EQ(frame->size, Size(10, 10));
    // The sheet measures the trimmed part from the top, in pixels: 2,4 with 16 by 8 is 1,2 with 8
    // by 4 in points. Measured from the bottom of the 10 point picture, y becomes 10 - 2 - 4 = 4.
    EXPECT_EQ(frame->trimmed, (Rect{{1, 4}, {8, 4}}));
    EXPECT_EQ(cache.picture("art/page.png")->size, Size(32, 32));

    cache.addSheet("art/second.plist");
    // Adding a loaded sheet again neither moves it ahead of the later one nor counts twice: the
    // second sheet's frame still wins, and a single removal below takes the first sheet away.
    cache.addSheet("art/first.plist");
    EXPECT_NE(cache.frame("a.png"), frame);
    cache.removeSheet("art/second.plist");
    EXPECT_EQ(cache.frame("a.png"), frame);
    cache.removeSheet("art/first.plist");
    EXPECT_EQ(cache.frame("a.png"), nullptr);
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST(SpriteFrameCacheTest, ABadSheetAddsNothingAndWarnsOnce)
{
    putPicture("page.png", 64, kRed, kRed);
    putResource("text.png", "no picture, though long enough for a header");
    putResource("cut.plist", sheet("{{0,0},{1,1}}").substr(0, 200));
    putResource("rect.plist", sheet("{0,0}"));
    putResource("page.plist", sheet("{{0,0},{1,1}}", "text.png"));
    SpriteFrameCache cache;
    // In turn: no file, a sheet that breaks off, a point where a rectangle belongs, and a page
    // that is no picture. The one warning must name the sheet, even when its page is at fault.
    for (const char* file : {"gone.plist", "cut.plist", "rect.plist", "page.plist"}) {
        clearLog();
        EXPECT_FALSE(cache.addSheet(file));
        EXPECT_FALSE(cache.frame("a.png"));
        EXPECT_THAT(warnings(), ElementsAre(HasSubstr(file)));
    }
}

TEST(ViewTest, AWindowOfAnotherShapeShowsTheSameWorldBetweenBars)
{
    View& view = View::instance();
    view.setWindowSize({1001, 284});
    // The default frame is 9:16, so 568 of height shows 319.5 of width, and (426 - 319.5) / 2 =
    // 53.25 is hidden at either side. In the window, 284 of height gives 159.75 of width, rounded
    // to 160 whole pixels.
    EXPECT_EQ(view.visibleRect(), (Rect{{53.25, 0}, {319.5, 568}}));
    EXPECT_EQ(view.viewport(), (Rect{{420, 0}, {160, 284}}));
    // Pixel rows count from the top and world heights from the bottom, so row 0 is height 568.
    EXPECT_EQ(view.pixelToWorld({420, 0}), Vec2(53.25, 568));

    view.setFrameSize({852, 852});
    EXPECT_EQ(view.visibleRect(), (Rect{{0, 71}, {426, 426}}));
    view.setFrameSize(kDefaultFrameSize);
}
