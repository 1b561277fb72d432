// What a run is to make. Generators read their sources and add files and pictures here, quickly; the slow drawing
// and synthesis happen later, in parallel, and only for what is neither up to date nor cached.
#pragma once

#include "core/Fonts.h"
#include "core/Image.h"
#include "core/Palette.h"

#include <functional>
#include <set>

namespace bake {

/// The rendered pictures that a picture embeds, by name.
using Embedded = std::map<std::string, const Image*>;

struct Picture {
    std::string name;  ///< The frame name, such as "animals/FoxA.png".
    std::string sheet; ///< The sheet's ".plist" path; empty for a file of its own.
    Location where;
    Hash key; ///< All the source text that `render` depends on. The generator's code and the fonts are added for you.
    std::function<Image(const Embedded&)> render; ///< Runs on any thread, after the generator has returned.
    std::vector<std::string> embeds;              ///< Pictures of any generator that `render` needs.
};

struct PlannedFile {
    Location where;
    Hash key;
    std::function<std::string(const Embedded&)> make;
    bool worthCaching = true;
    std::vector<std::string> embeds; ///< Pictures that `make` needs.
};

class Plan {
public:
    explicit Plan(fs::path assets);

    const fs::path& assets() const { return mAssets; }
    const Palette& palette() const { return mPalette; }
    const Fonts& fonts() const { return mFonts; }

    void addPicture(Picture picture);
    /// Makes sure that a sheet exists, even with no picture in it.
    void addSheet(const std::string& sheet) { mSheets[sheet]; }
    /// Lets the pages of `sheet` grow to `side` texels, so that more of what is drawn together shares one.
    void setPageSide(const std::string& sheet, int side, const Location& where);
    /// 0 where none was set.
    int pageSide(const std::string& sheet) const;
    void addFile(const std::string& path, const Location& where, std::string bytes);
    void addSlowFile(const std::string& path, const Location& where, Hash key, std::function<std::string()> make);
    /// A file made from pictures, such as an SVG that holds them.
    void addDrawnFile(const std::string& path, const Location& where, Hash key, std::vector<std::string> embeds,
                      std::function<std::string(const Embedded&)> make);

    /// Runs a generator; `folder` is where its code lives.
    void generate(std::string_view folder, void (*generator)(Plan&));
    /// Runs one step and notes its failure in place of stopping, so that a run reports every mistake. Any thread.
    bool attempt(const std::function<void()>& step);

    const std::map<std::string, Picture>& pictures() const { return mPictures; }
    const std::map<std::string, std::set<std::string>>& sheets() const { return mSheets; }
    const std::map<std::string, PlannedFile>& files() const { return mFiles; }
    const std::set<std::string>& errors() const { return mErrors; }

private:
    void add(const std::string& path, PlannedFile file);

    fs::path mAssets;
    Palette mPalette;
    Fonts mFonts;
    Hash mCodeStamp;
    std::map<std::string, Picture> mPictures;
    std::map<std::string, std::set<std::string>> mSheets;
    std::map<std::string, int> mPageSides;
    std::map<std::string, PlannedFile> mFiles;
    std::set<std::string> mErrors;
    std::mutex mErrorsMutex;
};

} // namespace bake
