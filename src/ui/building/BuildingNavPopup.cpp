/*
 * Shows the categories and then the buildings of one category in the same popup, swapping the list
 * instead of opening another popup. `makeList` turns the list's name into a category and picks the
 * rows; tapping a row pushes a history word and builds the next list, or opens the preview.
 * `goBack` reads the last of those words to undo the step. The category rows and the workplace
 * rows both filter through `containCategory`, so a workplace category is offered only if it has
 * something to list.
 */
#include "ui/building/BuildingNavPopup.h"

#include "city/BuildingDataSystem.h"
#include "city/FeatureBlocker.h"
#include "city/TutorialSteps.h"
#include "core/Algorithms.h"
#include "core/Constants.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/ShopOfferSystem.h"
#include "save/UserData.h"
#include "ui/building/BuildFlow.h"
#include "ui/building/BuildMenuPopup.h"

#include <fmt/core.h>

using namespace engine;
using namespace build_flow;

namespace {

/// In the order of `CategoryType`.
constexpr std::array kEmblems{"residential",   "administration", "business", "creative",
                              "entertainment", "food",           "science",  "services"};

// `containCategory` leaves these out, so no second copy is offered here even when the town has
// one.
constexpr std::array<std::string_view, 6> kUniqueWorkplaces{"Hotel",     "Altar",        "Town Hall",
                                                            "SpacePort", "Utopium Mine", "MissionControl"};

/// Just under the middle of a row.
constexpr float kHandY = -50;

// The position counted from Residential, used for `kEmblems` and the text keys. `makeList` deals
// with `None` before it asks for an index.
int indexOf(CategoryType category)
{
    return static_cast<int>(category) - static_cast<int>(CategoryType::Residential);
}

std::string categoryKey(int index)
{
    return "BuildMenu_Category_" + std::to_string(index);
}

// A home has to pass every test. In the tutorial that leaves the tutorial's own house; homes with
// a Chroma price are kept out, and so is a kind from `kResidenceUnlocks` until its level is
// reached: "Residence3" is held back at level 6 and listed from 7.
bool isForSale(const cResidentBuildingStaticData& residence, const cGameManager& game)
{
    const auto isGated = [&](const sResidenceUnlock& gate) {
        return gate.kind == residence.name && game.getUserData()->currentLevel < gate.landLevel;
    };
    return (!game.isTutorialRunning() || residence.name == tutorial::kHouseKind) &&
           !contains(kSpecialResidenceIds, residence.name) &&
           game.getShopOfferSystem()->isTileUnlockedFromOffer(residence.name) && residence.price.chroma <= 0 &&
           std::ranges::none_of(kResidenceUnlocks, isGated);
}

/// The theme set of the workplace's first skin, once the player owns that skin.
const cShopOffer* skinSetOf(const cBuildingStaticData& workplace, const cShopOfferSystem& offers)
{
    if (!offers.doesTileHaveAvailableSkin(&workplace))
        return nullptr;
    // Skins without an offer are passed over, so the set comes from the first skin that has one.
    // Null leaves the row without a theme set.
    for (const std::string& skin : offers.getAltTileSkinsForTile(workplace.name)) {
        if (const cShopOffer* offer = offers.getOfferWithTileSkin(skin))
            return offer;
    }
    return nullptr;
}

} // namespace

bool cBuildingNavPopup::init(const std::string& category)
{
    setUpCatalogue("BuildUI_Buildings", category);
    show("exit_button", !game()->isTutorialRunning());
    show("back_button", !game()->isTutorialRunning());
    return true;
}

// Accepts a null workplace and answers false. The category is compared as text, letter for letter,
// with the word in the workplace's record.
bool cBuildingNavPopup::containCategory(const std::string& category, const cBuildingStaticData* workplace)
{
    return workplace && workplace->category == category && !contains(kUniqueWorkplaces, workplace->name) &&
           game()->getCityLayoutSystem()->doesBuildingExist(workplace->name, false);
}

std::string cBuildingNavPopup::getCategoryName(CategoryType category)
{
    return localized(categoryKey(indexOf(category)) + "_displayname");
}

cCataloguePopup::sList cBuildingNavPopup::makeList(const std::string& listName)
{
    // The name of the top level maps to no category, and that is what selects the category rows.
    const CategoryType category = cGameManager::returnCategory(listName);
    if (category == CategoryType::None)
        return {localized("BuildUI_PickCategory"), "kit/big_hammer.png", {}, categoryRows()};
    return {getCategoryName(category),
            fmt::format("kit/category_{}.png", kEmblems[static_cast<std::size_t>(indexOf(category))]),
            {},
            category == CategoryType::Residential ? residenceRows() : workplaceRows()};
}

std::vector<cCataloguePopup::sRow> cBuildingNavPopup::categoryRows()
{
    const auto& workplaces = game()->getBuildingData()->getWorkplaceBuildingStaticDataMap();
    const bool sellsWorkplaces = isUnlocked(Feature::BuildingFirm) && !game()->isTutorialRunning();

    std::vector<sRow> rows;
    for (int index = 0; index < std::ssize(kEmblems); ++index) {
        // Counts on Residential having the value 1 and on the enum following the order of
        // `kEmblems`: index 0 is Residential, with the key "BuildMenu_Category_0".
        const auto category = static_cast<CategoryType>(index + 1);
        // This text is more than a caption: it is compared with the workplaces' records, and it
        // becomes the list name that `makeList` turns back into a category. A change to it must
        // still match both.
        const std::string word = localized(categoryKey(index));
        const auto isListed = [&](const auto& entry) { return containCategory(word, entry.second); };
        if (category != CategoryType::Residential && !(sellsWorkplaces && std::ranges::any_of(workplaces, isListed)))
            continue;

        // Copies `word`, since the tap comes long after this pass of the loop. The history word is
        // what lets `goBack` return from the new list to the categories.
        const auto open = [this, word] {
            game()->removeTutorialHand();
            pushBackHistory(kCategories);
            createList(word);
        };
        rows.push_back(
            {getCategoryName(category), cGameManager::getBuildMenuBtnColors(index + 1), open, nullptr, index});
    }
    return rows;
}

std::vector<cCataloguePopup::sRow> cBuildingNavPopup::residenceRows()
{
    std::vector<sRow> rows;
    for (const auto& [kind, residence] : game()->getBuildingData()->getResidentBuildingStaticDataMap()) {
        if (isForSale(*residence, *game()))
            rows.push_back(buildingRow(kind, BuildType::Residence, themeSetOf(kind)));
    }
    return rows;
}

std::vector<cCataloguePopup::sRow> cBuildingNavPopup::workplaceRows()
{
    std::vector<sRow> rows;
    for (const auto& [kind, workplace] : game()->getBuildingData()->getWorkplaceBuildingStaticDataMap()) {
        if (containCategory(listName(), workplace))
            rows.push_back(buildingRow(kind, BuildType::Work, skinSetOf(*workplace, *game()->getShopOfferSystem())));
    }
    return rows;
}

cCataloguePopup::sRow cBuildingNavPopup::buildingRow(const std::string& kind, BuildType type,
                                                     const cShopOffer* themeSet)
{
    const Color color = cGameManager::getBuildMenuBtnColors(static_cast<int>(cGameManager::returnCategory(listName())));
    // The preview compares its history with `kBuildList` to know that its back button leads to
    // this catalogue.
    return {displayNameOf(kind), color, [this, kind, type] { openPreview(kind, type, kBuildList); }, themeSet};
}

void cBuildingNavPopup::onListShown()
{
    stopAllActions(); // The hand that was on its way to the previous list.
    // An empty list has no first row, and then no hand is sent. The division turns the fixed
    // offset into a share of the row's height: -50 on a row 100 high gives -0.5.
    Node* row = firstRow();
    if (row && game()->isTutorialRunning())
        pointHandAt(row, {0.5f, kHandY / row->contentSize().height}, kHandDelay);
}

// From the top level this returns to the build menu, from a category to the top level. Any other
// last word leaves the popup as it is.
void cBuildingNavPopup::goBack()
{
    const std::string from = getLastPopupHistory();
    if (from == kBuild) {
        replaceWith(cBuildMenuPopup::create());
    } else if (from == kCategories) {
        // The history is rebuilt rather than shortened by one word, because a list reopened by the
        // preview was given `kCategories` and not `kBuild`. Ending on `kBuild` makes the next step
        // back lead to the menu in both cases.
        while (!getPopupHistory().empty())
            popBackHistory();
        pushBackHistory(kBuild);
        createList(kTopLevel);
    }
}
