// The build manager's own tables: kinds of tile, their animations and the tiles that follow the seasons.
#include "city/BuildManager.h"

#include "core/Algorithms.h"
#include "core/Json.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <stdexcept>

namespace {

// Fills the build manager's lookup tables from files and answers animation queries from them.
// Catalogue rows become tile kinds: the parts of a row are read first, then the kind is built
// around them and registered. Animations come from a table or from JSON, and both loaders share
// the step parser, the frame-rate check and the same map, so a picture loaded later replaces an
// earlier entry of that name. Rows too short to use are skipped, while a file that lacks its
// required first row, or JSON that cannot be read, raises an exception naming the loader.
constexpr std::string_view kAnimationLoader = "cBuildManager::loadTileAnimDataFile";
constexpr std::string_view kSeasonLoader = "cBuildManager::loadSeasonalTileSet";

/// The animation table and the general tile table both have two rows before their data.
constexpr std::size_t kFirstDataRow = 2;

[[noreturn]] void fail(std::string_view place, std::string_view what)
{
    throw std::runtime_error(std::string(place) + " > " + std::string(what));
}

/// From "frame" or "frame,count".
sTileAnimationStep parseStep(std::string_view text)
{
    // "a,3" gives frame "a" with count 3, and "a" alone gives count 1.
    const std::vector<std::string> pieces = split(text, ",");
    return {pieces[0], pieces.size() > 1 ? static_cast<std::int16_t>(toInt(pieces[1])) : 1};
}

} // namespace

std::vector<cTileData> cBuildManager::readParts(const TableRow& row, const std::string& kindName, int count,
                                                std::size_t firstColumn) const
{
    std::vector<cTileData> parts;
    // The first empty cell ends the list even when the count asks for more: a count of 4 with two
    // filled cells gives the parts "name+0" and "name+1".
    for (int i = 0; i < count && !row[firstColumn + i].empty(); ++i) {
        std::vector<std::string> items = row.list(firstColumn + i, ",");
        // Pads a short cell with empty strings, so that reading the third item stays within the
        // vector.
        items.resize(3);
        parts.emplace_back(kindName + "+" + std::to_string(i), TileCell(toInt(items[0]), toInt(items[1])),
                           convertToTerrainType(items[2]));
    }
    return parts;
}

void cBuildManager::addCatalogueKind(std::unique_ptr<cTileStaticData> kind, std::vector<cTileData> parts)
{
    // The last part is the anchor. It is copied here because the parts may be moved away on the
    // next lines.
    const cTileData anchor = parts.empty() ? cTileData({}, {}, kind->terrainType) : parts.back();
    // A lone part is not stored in the kind; it serves as the anchor only.
    if (parts.size() > 1)
        kind->parts = std::move(parts);
    kind->init(anchor);
    // The name is read before the move below gives up the pointer.
    mKindNames[kind->name] = kind->name;
    addTileStaticData(std::move(kind));
}

void cBuildManager::loadTileStaticDataFile(const std::string& path)
{
    constexpr std::size_t kLeastCells = 11;
    const Table table = loadTable(path, "cBuildManager::loadTileStaticDataFile");
    const std::vector<std::string>& titles = table.front().cells();
    // Columns are found by their title, so they may change places. The part cells are the
    // exception: they must follow "Orientation" without a gap.
    const auto column = [&](std::string_view title) { return std::ranges::find(titles, title) - titles.begin(); };

    for (std::size_t i = kFirstDataRow; i < table.size(); ++i) {
        const TableRow& row = table[i];
        if (row.size() < kLeastCells)
            continue;
        const auto flag = [&](std::string_view title) { return row[column(title)] == "Y"; };
        const std::string& name = row[column("Identity")];
        const BuildType type = convertToBuildType(row[column("BuildType")]);
        const sTileFlags flags{flag("Tap"),     flag("Build"),  flag("Move"),
                               flag("Destroy"), flag("Unique"), type != BuildType::Path};
        std::vector<cTileData> parts = readParts(row, name, row.integer(column("Size")), column("Orientation"));
        // The ground comes from the first part, though the anchor is the last one. It is worked
        // out before the parts are moved into the call below.
        const TerrainType ground = parts.empty() ? TerrainType::Land : parts.front().terrainType;
        addCatalogueKind(std::make_unique<cTileStaticData>(name, row[column("Spritepath")], ground, type, flags, 0),
                         std::move(parts));
    }
}

void cBuildManager::loadTileAnimDataFile(const std::string& path)
{
    enum Column { Picture, StepCount, FirstStep };

    const Table table = loadTable(path, kAnimationLoader);
    if (table.front().size() < 2)
        fail(kAnimationLoader, "1st row must contain exactly 2 columns, 2nd column being the frames-per-seconds");
    setAnimationFps(table.front().integer(1));

    for (std::size_t i = kFirstDataRow; i < table.size(); ++i) {
        const TableRow& row = table[i];
        // Without this check a row of one cell would make the unsigned subtraction below wrap
        // around.
        if (row.size() <= StepCount)
            continue;
        // The row's real length caps the stated count: a count of 4 in a row of five cells reads 5
        // - 2 = 3 steps.
        const int count = std::min<int>(row.integer(StepCount), row.size() - FirstStep);
        TileAnimation animation;
        for (int step = 0; step < count; ++step)
            animation.push_back(parseStep(row[FirstStep + step]));
        mAnimations[row[Picture]] = std::move(animation);
    }
}

void cBuildManager::loadTileAnimDataFileJSON(const std::string& path)
{
    const std::optional<std::string> text = engine::files::read(path);
    if (!text)
        fail(kAnimationLoader, "Unable to open file!");
    rapidjson::Document document;
    document.Parse(text->c_str());

    // A missing or fractional rate leaves the current one in place, without a warning.
    if (const auto* fps = findMember(document, "fps"); fps && fps->IsInt())
        setAnimationFps(fps->GetInt());
    const auto* list = findMember(document, "list");
    if (!list || !list->IsArray())
        return;
    for (const auto& entry : list->GetArray()) {
        const auto* name = findMember(entry, "name");
        const auto* steps = findMember(entry, "value");
        if (!name || !name->IsString() || !steps || !steps->IsArray())
            continue;
        TileAnimation animation;
        for (const auto& step : steps->GetArray())
            if (step.IsString())
                animation.push_back(parseStep(step.GetString()));
        mAnimations[name->GetString()] = std::move(animation);
    }
}

void cBuildManager::loadSeasonalTileSet(const std::string& path)
{
    // A copy of the row, since the table is a temporary that is gone after this statement. Only
    // the first cell is used, so each call adds one name.
    const TableRow first = loadTable(path, kSeasonLoader).front();
    if (first.size() == 1 && first.isBlank())
        fail(kSeasonLoader, "1st row doesn't contain any columns?...");
    mSeasonalTiles.insert(first[0]);
}

void cBuildManager::setAnimationFps(int fps)
{
    if (fps > 0)
        mAnimationFps = static_cast<float>(fps);
    else
        engine::warn("The tile animations have no frame rate; they keep {}", mAnimationFps);
}

const TileAnimation& cBuildManager::getTileAnimationData(const std::string& picture) const
{
    // Shared by all pictures without an animation. It is static because the method returns a
    // reference.
    static const TileAnimation still;
    const TileAnimation* animation = findValue(mAnimations, picture);
    return animation ? *animation : still;
}
