/*
 * Collects the pictures, sheets and files of a run, each under a unique name and with a key for
 * its content. Generators add to it from within generate, which first sets the code stamp that
 * most of the keys take in. A rejected addition throws, and attempt turns the exception into a
 * noted error.
 */
#include "core/Plan.h"

namespace bake {

Plan::Plan(fs::path assets) : mAssets(std::move(assets))
{
    mPalette.load(mAssets / "palette.tsv");
    mFonts.load(mAssets / "fonts.tsv");
}

void Plan::addPicture(Picture picture)
{
    // A copy, because the picture is moved into the map under this name at the end.
    const std::string name = picture.name;
    if (const auto twin = mPictures.find(name); twin != mPictures.end())
        picture.where.fail("the picture '" + name + "' is already made at " + twin->second.where.text());
    if (!picture.sheet.empty()) {
        if (!picture.sheet.ends_with(".plist"))
            picture.where.fail("the name of the sheet '" + picture.sheet + "' must end in .plist");
        mSheets[picture.sheet].insert(name);
    }
    picture.key.add(mCodeStamp).add(mFonts.hash());
    mPictures.emplace(name, std::move(picture));
}

void Plan::setPageSide(const std::string& sheet, int side, const Location& where)
{
    if (side <= 0)
        where.fail("the pages of '" + sheet + "' need a side");
    // Repeating the same side is fine; 512 and then 1024 fails, and 512 stays.
    if (const auto [entry, added] = mPageSides.try_emplace(sheet, side); !added && entry->second != side)
        where.fail("the pages of '" + sheet + "' are given two sides");
}

int Plan::pageSide(const std::string& sheet) const
{
    const auto entry = mPageSides.find(sheet);
    return entry == mPageSides.end() ? 0 : entry->second;
}

void Plan::addFile(const std::string& path, const Location& where, std::string bytes)
{
    // Must be computed before the bytes move into the lambda. The content alone is the key here,
    // so no code stamp is needed.
    const Hash key = Hash().add(bytes);
    add(path, {where, key, [bytes = std::move(bytes)](const Embedded&) { return bytes; }, false});
}

void Plan::addSlowFile(const std::string& path, const Location& where, Hash key, std::function<std::string()> make)
{
    add(path, {where, key.add(mCodeStamp), [make = std::move(make)](const Embedded&) { return make(); }});
}

void Plan::addDrawnFile(const std::string& path, const Location& where, Hash key, std::vector<std::string> embeds,
                        std::function<std::string(const Embedded&)> make)
{
    // Unlike addSlowFile, this also puts the fonts into the key, so a changed font hash gives a
    // new key.
    add(path, {where, key.add(mCodeStamp).add(mFonts.hash()), std::move(make), true, std::move(embeds)});
}

void Plan::add(const std::string& path, PlannedFile file)
{
    if (const auto twin = mFiles.find(path); twin != mFiles.end())
        file.where.fail("the file '" + path + "' is already made at " + twin->second.where.text());
    mFiles.emplace(path, std::move(file));
}

void Plan::generate(std::string_view folder, void (*generator)(Plan&))
{
    // Replaces the stamp of the previous generator, and has to come before the generator runs
    // because the add methods copy it into their keys.
    mCodeStamp = Hash().add(codeStamp("core")).add(codeStamp(folder));
    attempt([&] { generator(*this); });
}

bool Plan::attempt(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        // Held only for the insert and not while the step runs, so steps can run side by side and
        // may call attempt themselves. The set merges identical messages.
        const std::scoped_lock lock(mErrorsMutex);
        mErrors.insert(error.what());
        return false;
    }
}

} // namespace bake
