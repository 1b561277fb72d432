#include "town/Town.h"

#include "town/Builder.h"
#include "town/Render.h"
#include "town/Shapes.h"

#include <fmt/core.h>
#include <memory>

namespace bake::town {
namespace {

constexpr int kPaintLayers = 2;
/// Ends the name of a picture's twin with mirrored words.
constexpr std::string_view kMirroredSuffix = "_flip";
/// The twins have a sheet of their own, which is drawn from only when a player mirrors such a tile.
constexpr char kMirroredSheet[] = "buildings/_mirrored_ss.plist";
/// Ground runs this far past its cell, so that no seam shows between two.
constexpr double kGroundBleed = 1.3;

/// By number of cells. A scene's origin is the middle of its plot, while the game anchors the front cell.
const std::map<int, Shot> kPlots{
    {1, {.width = 130, .origin = {0, 30.75}, .plot = {kCell / 2, kCell / 2}}},
    {2, {.width = 260, .origin = {-30.75, 71.5 + 15.375}, .plot = {kCell, kCell / 2}}},
    {4, {.width = 260, .origin = {0, 71.5 + 30.75}, .plot = {kCell, kCell}}},
};

Shot shotOf(const Statement& picture, const Variables& variables)
{
    const auto plot = kPlots.find(static_cast<int>(picture.number("cells", 1)));
    if (plot == kPlots.end())
        picture.where.fail("a plot has 1, 2 or 4 cells");
    Shot shot = plot->second;
    if (const auto canvas = picture.option("canvas")) {
        const Vec size = readPlace(*canvas, variables, picture.where);
        if (size.x < 1)
            picture.where.fail("the canvas has no width");
        shot.width = size.x;
        shot.height = size.y;
    }
    if (const auto origin = picture.option("origin")) {
        const Vec place = readPlace(*origin, variables, picture.where);
        shot.origin = {place.x, place.y};
    }
    if (picture.number("ground", 0) > 0)
        shot.reach = kCell / 2 + kGroundBleed;
    if (picture.number("shadow", 1) <= 0)
        shot.plot = {};
    shot.overlayOnly = picture.number("overlay", 0) > 0;
    return shot;
}

class TownPlanner {
public:
    explicit TownPlanner(Plan& plan) : mPlan(plan) {}

    void run()
    {
        // Props are shared by all files, so every file is read before any picture is planned.
        std::vector<std::vector<Statement>> files;
        for (const fs::path& path : listFiles(mPlan.assets() / "town", ".town"))
            mPlan.attempt([&] { files.push_back(mCookbook->read(path)); });
        for (const auto& statements : files) {
            mFolder = mSheet = "";
            for (const Statement& statement : statements)
                mPlan.attempt([&] { visit(statement, Variables()); });
        }
    }

private:
    void visit(const Statement& statement, const Variables& variables)
    {
        const auto visitBody = [&](const Variables& bound) {
            for (const Statement& inner : statement.body)
                visit(inner, bound);
        };
        if (bindEach(statement, variables, visitBody))
            return;
        if (statement.verb() == "folder") {
            setFolder(statement);
        } else if (statement.verb() != "picture") {
            statement.where.fail("'" + statement.verb() + "' must be inside a picture or a prop");
        } else if (applies(statement, variables)) {
            addFamily(statement, variables.flattened());
        }
    }

    /// A sheet is named within the folder, or from the top when its name has a '/'.
    void setFolder(const Statement& statement)
    {
        statement.allowOptions({"page"});
        mFolder = statement.word(1);
        mSheet = "";
        if (statement.words.size() <= 2)
            return;
        const std::string& sheet = statement.word(2);
        mSheet = sheet.find('/') == std::string::npos ? mFolder + sheet : sheet;
        if (statement.option("page"))
            mPlan.setPageSide(mSheet, static_cast<int>(statement.number("page", 0)), statement.where);
    }

    /// The picture, its paint layers and its animation frames; for a picture with words, also a twin of each with
    /// the words backwards, which the game shows when it mirrors the tile.
    void addFamily(const Statement& picture, Variables variables)
    {
        picture.allowOptions({"cells", "canvas", "origin", "ground", "shadow", "overlay", "frames", "painted", "if"});
        const std::string name = mFolder + variables.text(picture.word(1), picture.where);
        const Shot shot = shotOf(picture, variables);
        addMembers(name, picture, variables, shot, "");
        Ingredients ingredients;
        mCookbook->gather(picture, ingredients);
        if (ingredients.lettering) {
            variables.set(kMirroredLetters, 1);
            addMembers(name, picture, variables, shot, kMirroredSuffix);
        }
    }

    void addMembers(const std::string& name, const Statement& picture, Variables variables, Shot shot,
                    std::string_view suffix)
    {
        variables.set("f", 0);
        const std::string sheet = suffix.empty() || mSheet.empty() ? mSheet : kMirroredSheet;
        add(fmt::format("{}{}", name, suffix), sheet, picture, variables, shot);
        if (picture.number("painted", 0) > 0) {
            for (Shot layer = shot; ++layer.paintLayer <= kPaintLayers;)
                add(fmt::format("{}_Layer{}{}", name, layer.paintLayer, suffix), sheet, picture, variables, layer);
        }
        shot.overlayOnly = true;
        for (int frame = 0; frame < picture.number("frames", 0); ++frame) {
            variables.set("f", frame);
            add(fmt::format("{}_anim{}{}", name, frame + 1, suffix), sheet, picture, variables, shot);
        }
    }

    void add(const std::string& name, const std::string& sheet, const Statement& picture, const Variables& variables,
             const Shot& shot)
    {
        Ingredients ingredients;
        mCookbook->gather(picture, ingredients);
        const auto draw = [=, cookbook = mCookbook, &plan = mPlan](const Embedded& embedded) {
            const Scene scene = Builder(*cookbook, plan, embedded).build(picture, variables, shot.overlayOnly);
            return render(scene, shot, plan.palette().get("ink"));
        };
        mPlan.addPicture({.name = name + ".png",
                          .sheet = sheet,
                          .where = picture.where,
                          .key = ingredients.key.add(name).add(variables.hash()).add(mPlan.palette().hash()),
                          .render = draw,
                          .embeds = {ingredients.pictures.begin(), ingredients.pictures.end()}});
    }

    Plan& mPlan;
    std::shared_ptr<Cookbook> mCookbook = std::make_shared<Cookbook>();
    std::string mFolder, mSheet;
};

} // namespace
} // namespace bake::town

void bake::planTown(Plan& plan)
{
    town::TownPlanner(plan).run();
}
