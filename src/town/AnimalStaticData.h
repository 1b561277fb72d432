// One kind of animal: a row of the animal table.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

class TableRow;

class cAnimalStaticData {
public:
    static constexpr std::size_t kColumns = 11;

    /// From a table row of at least `kColumns` cells.
    static std::unique_ptr<cAnimalStaticData> create(const TableRow& row);

    /// The id as a number.
    int getNumber() const;
    std::set<std::string> getCategoriesList() const;
    bool isInCategory(const std::string& category) const;

    // In the current language.
    std::string getDisplayName() const;
    std::string getDisplayCategories() const;

    std::string id; ///< A decimal number.
    std::string name;
    std::string label; ///< The table's third column.
    std::string tier;
    std::string categories;  ///< Joined by ", ".
    std::string seasons;     ///< Upper-case season names joined by ", ".
    std::string firstParent; ///< The recipe: two animal names, or both empty.
    std::string secondParent;
    int splicingCost = 0;
    bool randomDraw = false; ///< An animal of tier 1 is only drawn at random with this set.
};
