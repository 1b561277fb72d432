/*
 * Parses each .svg file below the folder and indexes its <part> elements by name, so that a
 * picture in one file can use a part from another.
 */
#include "sprites/Library.h"

namespace bake {

Library::Library(Plan& plan, const fs::path& folder) : mPalette(plan.palette()), mTexts(readTexts(plan))
{
    for (const fs::path& path : listFiles(folder, ".svg"))
        plan.attempt([&] { read(path); });
}

const Element* Library::findPart(const std::string& name) const
{
    const auto found = mParts.find(name);
    return found == mParts.end() ? nullptr : &found->second;
}

void Library::read(const fs::path& path)
{
    // Elements keep pointers to this path and into this document, so the files live in a list,
    // whose nodes stay put as more are added.
    File& file = mFiles.emplace_back();
    file.path = path;
    if (file.document.Parse(readFile(path).c_str()) != tinyxml2::XML_SUCCESS || !file.document.RootElement())
        Location{path, file.document.ErrorLineNum()}.fail(std::string("bad XML: ") + file.document.ErrorName());
    const Element root = mRoots.emplace_back(Element{file.document.RootElement(), &file.path});
    for (const Element& element : root.children()) {
        if (element.tag() != "part")
            continue;
        const auto [part, added] = mParts.emplace(element.text("name", Scope(mPalette)), element);
        if (!added)
            element.where().fail("the part '" + part->first + "' is already at " + part->second.where().text());
    }
}

} // namespace bake
