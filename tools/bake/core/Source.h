// Reading authored text so that every mistake can name its file and line.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

/// A mistake in a source. Its text is "file:line: reason".
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Location {
    std::string file;
    int line = 1;

    std::string text() const { return file + ":" + std::to_string(line); }
    [[noreturn]] void fail(const std::string& reason) const { throw SourceError(text() + ": " + reason); }
};

/// One line of a recipe: words, "quoted words" and key=value options.
struct Line {
    Location where;
    std::string text; ///< As written; hash this to key the work that the line describes.
    int indent = 0;
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> options;

    const std::string& word(size_t index) const;
    double number(size_t index) const;
    std::optional<std::string> option(std::string_view key) const;
    double number(std::string_view key, double otherwise) const;
    /// Fails on any other option, so that a misspelt one is not silently ignored.
    void allowOptions(std::initializer_list<std::string_view> keys) const;
};

/// One row of a tab-separated file.
struct Row {
    Location where;
    std::vector<std::string> cells;
};

std::string readFile(const fs::path& path);
/// Replaces the file in one step, creating its folder: a reader never sees half of it.
void writeFile(const fs::path& path, std::string_view bytes);
/// The files below a folder that have the extension (any, if empty), sorted. A missing folder has none.
std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension = {});

/// The lines of a recipe. A comment is a line that starts with '#', or follows a '#' that stands alone.
std::vector<Line> readLines(const fs::path& path);
/// The rows of a table, without empty lines and lines that start with '#'.
std::vector<Row> readRows(const fs::path& path);

std::vector<std::string> split(std::string_view text, char separator);
std::vector<std::string> splitWords(std::string_view text);
double toNumber(std::string_view text, const Location& where);

} // namespace bake
