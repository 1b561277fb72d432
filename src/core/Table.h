// Reads the static-data tables: rows end at any kind of line end, cells at a tab.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A cell that the row lacks reads as empty. A column is a number or an enumerator.
class TableRow {
public:
    struct Column {
        constexpr Column(auto column) : index(static_cast<std::size_t>(column)) {}
        std::size_t index;
    };

    explicit TableRow(std::string_view line);

    const std::string& operator[](Column column) const;

    /// The number at the start of the cell, or `fallback` when there is none.
    int integer(Column column, int fallback = 0) const;
    std::int64_t int64(Column column, std::int64_t fallback = 0) const;

    /// The pieces of the cell between delimiters, empty ones included; none for an empty cell.
    std::vector<std::string> list(Column column, std::string_view delimiter) const;

    const std::vector<std::string>& cells() const { return mCells; }
    /// At least 1: an empty line has one empty cell.
    std::size_t size() const { return mCells.size(); }
    /// True when no cell holds anything.
    bool isBlank() const;

private:
    std::vector<std::string> mCells;
};

using Table = std::vector<TableRow>;

/// Every line of the text: the header, blank lines, and the empty one after a final line end.
Table parseTable(std::string_view text);

/// Every line of the file, or nothing when there is no such file.
std::optional<Table> readTable(std::string_view path);

/// Every line of the file. Throws std::runtime_error("<place> > Unable to open file!") when there is no such file.
Table loadTable(std::string_view path, std::string_view place);

/// As loadTable(), without the header row and the blank rows: what most loaders want.
Table loadRecords(std::string_view path, std::string_view place);
