#include "sprites/Sprites.h"

#include "sprites/Expander.h"

#include <fmt/core.h>
#include <list>

namespace bake {
namespace {

class SpritePlanner {
public:
    explicit SpritePlanner(Plan& plan) : mPlan(plan) { mLibrary.texts = readTexts(plan); }

    void run()
    {
        // Parts are shared by all files, so every file is read before any picture is expanded.
        for (const fs::path& path : listFiles(mPlan.assets() / "sprites", ".svg"))
            mPlan.attempt([&] { read(path); });
        for (const Element& root : mRoots)
            mPlan.attempt([&] { planFile(root); });
        for (const Language& language : kLanguages)
            if (!mImageTable.empty())
                mPlan.addFile(language.imagePath(".tsv"), {mPlan.assets() / "sprites"}, pairFile(mImageTable));
    }

private:
    struct File {
        std::string path;
        tinyxml2::XMLDocument document;
    };

    void read(const fs::path& path)
    {
        File& file = mFiles.emplace_back();
        file.path = path;
        if (file.document.Parse(readFile(path).c_str()) != tinyxml2::XML_SUCCESS || !file.document.RootElement())
            Location{path, file.document.ErrorLineNum()}.fail(std::string("bad XML: ") + file.document.ErrorName());
        const Element root = mRoots.emplace_back(Element{file.document.RootElement(), &file.path});
        for (const Element& element : root.children()) {
            if (element.tag() != "part")
                continue;
            const auto [part, added] = mLibrary.parts.emplace(element.text("name", Scope(mPlan.palette())), element);
            if (!added)
                element.where().fail("the part '" + part->first + "' is already at " + part->second.where().text());
        }
    }

    void planFile(const Element& root)
    {
        Scope scope(mPlan.palette());
        setLanguage(scope, kEnglish);
        root.bind(scope, scope);
        mDefs = root.children();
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
            setLanguage(scope, language);
            add(picture, scope, fmt::format("localization/{}/{}", language.code, key), language.imagePath(".plist"));
        }
    }

    void add(const Element& picture, const Scope& scope, const std::string& name, const std::string& sheet)
    {
        const Drawing drawing = expandPicture(picture, scope, mDefs, mLibrary);
        mPlan.addPicture({.name = name.ends_with(".png") ? name : name + ".png",
                          .sheet = sheet,
                          .where = picture.where(),
                          .key = drawing.key(),
                          .render = [drawing, &fonts = mPlan.fonts()](
                                        const Embedded& embedded) { return drawing.render(fonts, embedded); },
                          .embeds = drawing.embeds()});
    }

    Plan& mPlan;
    std::list<File> mFiles;
    std::vector<Element> mRoots;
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
