// The records of the six building catalogues. Each `create` makes one from its table row.
#pragma once

#include "core/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TableRow;

struct sPrice {
    int coins = 0;
    int utopium = 0;
    int chroma = 0;

    bool operator==(const sPrice&) const = default;
};

/// Reads a decor price such as "150,3u": "u" marks Utopium, "c" Chroma and no letter coins.
sPrice parseDecorPrice(std::string_view cell);

/// A workplace or special building.
class cBuildingStaticData {
public:
    static std::unique_ptr<cBuildingStaticData> create(const TableRow& row);
    /// In the current language.
    std::string getDisplayName() const;
    void addPeepToBuilding(const std::string& job);
    void debugPrint() const {}

    std::string rowLabel;
    std::string displayName; ///< In the language of the load.
    std::string name;
    Seconds workingTime = 0; ///< One work cycle at level 1.
    int peepsAdded = 0;
    int baseCPS = 0; ///< Coins a second for each level of the peeps at work.
    int capacity = 0;
    std::vector<std::string> jobs; ///< The job name of each slot.
    int extraCopyPrice = 0;        ///< Coins for a further copy of a building that already stands.
    std::string typeWord;
    int landCells = 0;
    Seconds buildTime = 0;
    std::string category;
};

class cResidentBuildingStaticData {
public:
    static std::unique_ptr<cResidentBuildingStaticData> create(const TableRow& row);
    /// In the current language.
    std::string getDisplayName() const;
    void addPeepToBuilding(const std::string& peepId);
    void debugPrint() const {}

    std::string rowLabel;
    std::string displayName; ///< In the language of the load.
    std::string name;
    int peepsAdded = 0;
    int capacity = 0;
    int landCells = 0;
    Seconds buildTime = 0;
    sPrice price;
    std::string typeWord;
    std::string category = "RESIDENTIAL";
    std::vector<std::string> peeps;
};

class cDecorStaticData {
public:
    static std::unique_ptr<cDecorStaticData> create(const TableRow& row);

    std::string rowLabel;
    std::string name;
    std::string secondLabel;
    int landCells = 0;
    sPrice price;
    int spirit = 0;
    std::string category; ///< Empty for decor that no menu lists.
};

class cPathStaticData {
public:
    static std::unique_ptr<cPathStaticData> create(const TableRow& row);

    std::string rowLabel;
    std::string name;
    std::string displayName;
    int landCells = 0;
    sPrice price; ///< Coins only.
    std::string typeWord;
};

class cTreeStaticData {
public:
    static std::unique_ptr<cTreeStaticData> create(const TableRow& row);

    std::string rowLabel;
    std::string name;
    std::string secondLabel;
    int landCells = 0;
    sPrice price;
};

class cTerrainStaticData {
public:
    static std::unique_ptr<cTerrainStaticData> create(const TableRow& row);

    std::string rowLabel;
    std::string name;
    std::string secondLabel;
    int landCells = 0;
    sPrice price; ///< Coins only.
    std::string category;
};
