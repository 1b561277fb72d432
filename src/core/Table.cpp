/*
 * Splits text into rows of string cells, which become numbers or lists only when asked for. The
 * loaders build on each other: loadRecords() on loadTable(), that on readTable(), and that on
 * parseTable(). readTable() reports a missing file as an empty optional, which loadTable() turns
 * into a log line and an exception.
 */
#include "core/Table.h"

#include "core/FileIO.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Utilities.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <stdexcept>

TableRow::TableRow(std::string_view line) : mCells(split(line, "\t")) {}

const std::string& TableRow::operator[](Column column) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kMissing;
    return column.index < mCells.size() ? mCells[column.index] : kMissing;
}

int TableRow::integer(Column column, int fallback) const
{
    return toInt((*this)[column], fallback);
}

std::int64_t TableRow::int64(Column column, std::int64_t fallback) const
{
    return toInt64((*this)[column], fallback);
}

std::vector<std::string> TableRow::list(Column column, std::string_view delimiter) const
{
    const std::string& cell = (*this)[column];
    // split() would give one empty piece for an empty cell.
    return cell.empty() ? std::vector<std::string>{} : split(cell, delimiter);
}

bool TableRow::isBlank() const
{
    return std::ranges::all_of(mCells, &std::string::empty);
}

Table parseTable(std::string_view text)
{
    Table table;
    for (const std::string& line : split(cUtilities::ConvertToSystemEscapeCharacter(std::string(text)), "\n"))
        table.emplace_back(line);
    return table;
}

std::optional<Table> readTable(std::string_view path)
{
    cEngFileIO file;
    file.OpenFileRead(path);
    if (!file.IsOpen())
        return std::nullopt;
    return parseTable(file.GetData());
}

Table loadTable(std::string_view path, std::string_view place)
{
    std::optional<Table> table = readTable(path);
    if (!table) {
        engine::log("cannot find the table {}", path);
        throw std::runtime_error(std::string(place) + " > Unable to open file!");
    }
    return std::move(*table);
}

Table loadRecords(std::string_view path, std::string_view place)
{
    Table table = loadTable(path, place);
    // There is a first row even for an empty text, since split() gives at least one piece. The
    // header goes by position, so it must go before the blank rows: if the first line were blank,
    // the other order would erase the row after it.
    table.erase(table.begin());
    std::erase_if(table, [](const TableRow& row) { return row.isBlank(); });
    return table;
}
