/*
 * Plans the output images for the pictures in the sprite sources. Each file gets a scope with its
 * root's attributes, its elements are unrolled until only pictures are left, and each picture is
 * expanded into a drawing and added to the plan. Localized pictures are added once more per
 * language and leave their key in a table, which is written after all files have been visited.
 */
#include "sprites/Sprites.h"

#include "sprites/Library.h"

#include <fmt/core.h>

namespace bake {
namespace {

class SpritePlanner {
public:
    explicit SpritePlanner(Plan& plan) : mPlan(plan), mLibrary(plan, plan.assets() / "sprites") {}

    void run()
    {
        for (const Element& root : mLibrary.roots())
            mPlan.attempt([&] { planFile(root); });
        for (const Language& language : kLanguages)
            if (!mImageTable.empty())
                mPlan.addFile(language.imagePath(".tsv"), {mPlan.assets() / "sprites"}, pairFile(mImageTable));
    }

private:
    void planFile(const Element& root)
    {
        Scope scope(mPlan.palette());
        // The language is set before the root's attributes are bound, because those are
        // substituted from this same scope.
        setLanguage(scope, kEnglish);
        root.bind(scope, scope);
        mDefs = root.children();
        // The defs are gathered before any picture is visited, so a picture can use defs that
        // stand below it.
        std::erase_if(mDefs, [](const Element& element) { return element.tag() != "defs"; });
        for (const Element& element : root.children())
            if (element.tag() != "part" && element.tag() != "defs")
                mPlan.attempt([&] { visit(element, scope); });
    }

    void visit(const Element& element, const Scope& scope)
    {
        if (unroll(element, scope, [this](const Element& child, const Scope& inner) { visit(child, inner); }))
            return;
        if (element.tag() != "picture")
            element.where().fail(fmt::format("<{}> must be inside a <picture> or a <part>", element.tag()));
        Scope inner(&scope);
        element.bind(inner, scope);
        // The folder is simply put in front, so it needs its own closing slash: "ui/" and "ok"
        // give "ui/ok". It may come from the picture, a scope around it or the file's root.
        add(element, inner, inner.get("folder") + element.text("name", scope), inner.get("sheet"));
        if (element.xml->Attribute("localized"))
            addTranslations(element, inner);
    }

    /// Puts the picture into every language's image sheet and table, under the key given by "localized".
    void addTranslations(const Element& picture, Scope& scope)
    {
        const std::string key = scope.get("localized");
        mImageTable[key] = key;
        for (const Language& language : kLanguages) {
            // This changes the picture's own scope and leaves it at the last language, so the
            // translations have to come after the plain picture.
            setLanguage(scope, language);
            add(picture, scope, fmt::format("localization/{}/{}", language.code, key), language.imagePath(".plist"));
        }
    }

    void add(const Element& picture, const Scope& scope, const std::string& name, const std::string& sheet)
    {
        const Drawing drawing = expandPicture(picture, scope, mDefs, mLibrary);
        if (sheet.empty() && drawing.density != kDensity)
            picture.where().fail("only a sheet can record a density");
        addDrawing(mPlan, drawing, name.ends_with(".png") ? name : name + ".png", sheet, picture.where());
        if (picture.xml->Attribute("desktop-icon"))
            addDesktopIcon(mPlan, drawing, scope.get("folder") + "icons/", picture.text("desktop-icon", scope),
                           picture.where());
    }

    Plan& mPlan;
    std::vector<Element> mDefs; ///< Of the file being planned.
    Library mLibrary;
    TextTable mImageTable;
};

} // namespace

void planSprites(Plan& plan)
{
    SpritePlanner(plan).run();
}

} // namespace bake
