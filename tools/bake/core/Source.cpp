/*
 * Reads authored text into lines, rows and numbers, and reads, writes and lists files. readLines
 * and readRows both cut a whole file at line feeds and count every line, including those they
 * skip, so that locations match what an editor shows. Recipe lines are then broken into tokens at
 * blanks, while table rows are cut at tabs and keep their empty cells. Mistakes are thrown through
 * the Location that each line or row carries.
 */
#include "core/Source.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <unistd.h>

namespace bake {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool isBlank(char c)
{
    return kBlanks.find(c) != kBlanks.npos;
}

/// Reads the word or option that starts at `at` into the line, and returns the position after it.
size_t readToken(Line& line, size_t at)
{
    std::string token;
    std::optional<std::string> key;
    bool quoted = false;
    // Blanks inside quotation marks belong to the token, and the marks may open in the middle of
    // it: label="two words" is one option.
    for (; at < line.text.size() && (quoted || !isBlank(line.text[at])); ++at) {
        const char c = line.text[at];
        if (c == '"') {
            // The marks themselves are dropped, so "" yields an empty word.
            quoted = !quoted;
        } else if (c == '=' && !quoted && !key) {
            // Only the first unquoted '=' splits: a=b=c has the key a and the value b=c, while
            // "a=b" in quotation marks stays a word.
            key = token;
            token.clear();
        } else {
            token += c;
        }
    }
    if (quoted)
        line.where.fail("a quotation mark is not closed");
    if (key)
        line.options.emplace_back(*key, token);
    else
        line.words.push_back(token);
    return at;
}

bool startsComment(const std::string& text, size_t at)
{
    // The blank after '#' is what tells a comment from a colour such as #ff0000 in the middle of a
    // line.
    return text[at] == '#' && (at + 1 == text.size() || isBlank(text[at + 1]));
}

} // namespace

const std::string& Line::word(size_t index) const
{
    if (index >= words.size())
        where.fail("the line needs at least " + std::to_string(index + 1) + " words");
    return words[index];
}

double Line::number(size_t index) const
{
    return toNumber(word(index), where);
}

std::optional<std::string> Line::option(std::string_view key) const
{
    // If a key is repeated, the first one wins.
    for (const auto& [name, value] : options)
        if (name == key)
            return value;
    return std::nullopt;
}

double Line::number(std::string_view key, double otherwise) const
{
    const auto value = option(key);
    // The fallback covers only a missing option; one that is present but malformed fails.
    return value ? toNumber(*value, where) : otherwise;
}

void Line::allowOptions(std::initializer_list<std::string_view> keys) const
{
    for (const auto& [name, value] : options)
        if (std::ranges::find(keys, name) == keys.end())
            where.fail("unknown option '" + name + "'");
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        Location{path}.fail("cannot be read");
    // The file was opened at its end, so the position is its size. Binary mode keeps that equal to
    // the number of bytes read.
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    file.seekg(0).read(bytes.data(), std::ssize(bytes));
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    static std::atomic<int> serial;
    fs::create_directories(fs::absolute(path).parent_path());
    // The process id and the counter keep the drafts of parallel writers apart. The draft lies
    // beside its target so that the rename stays within one folder.
    const fs::path draft = path.string() + ".draft" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    // Flushing brings out errors that buffering would hide, and the temporary stream is closed
    // before the rename.
    if (!std::ofstream(draft, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
        Location{path}.fail("cannot be written");
    fs::rename(draft, path);
}

std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
                files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

std::vector<Line> readLines(const fs::path& path)
{
    std::vector<Line> lines;
    int number = 0;
    for (const std::string& text : split(readFile(path), '\n')) {
        Line line{{path, ++number}, text};
        size_t at = text.find_first_not_of(kBlanks);
        // At the start of a line '#' needs no blank after it, so a line that begins with #ff0000
        // is skipped too.
        if (at == text.npos || text[at] == '#')
            continue;
        line.indent = static_cast<int>(at);
        // Each token ends at a blank or at the end of the text, so the search for the next
        // non-blank either moves on or ends the loop.
        while (at != text.npos && !startsComment(text, at))
            at = text.find_first_not_of(kBlanks, readToken(line, at));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Row> readRows(const fs::path& path)
{
    std::vector<Row> rows;
    int number = 0;
    for (std::string& text : split(readFile(path), '\n')) {
        ++number;
        // Only the carriage return goes: trailing tabs stand for empty cells, which must survive.
        if (text.ends_with('\r'))
            text.pop_back();
        if (text.find_first_not_of(kBlanks) != text.npos && text[0] != '#')
            rows.push_back({{path, number}, split(text, '\t')});
    }
    return rows;
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    // Gives one piece more than there are separators: "a,,b" has three, and an empty text has one
    // empty piece.
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> splitWords(std::string_view text)
{
    std::vector<std::string> words;
    for (size_t at = text.find_first_not_of(kBlanks); at != text.npos;) {
        const size_t end = text.find_first_of(kBlanks, at);
        // For the last word end is npos; substr then stops at the end of the text, and the next
        // search ends the loop.
        words.emplace_back(text.substr(at, end - at));
        at = text.find_first_not_of(kBlanks, end);
    }
    return words;
}

double toNumber(std::string_view text, const Location& where)
{
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "12px" fails instead of reading as 12.
    if (error != std::errc{} || end != text.data() + text.size())
        where.fail("'" + std::string(text) + "' is not a number");
    return number;
}

} // namespace bake
