/*
 * Keeps the settings in a sorted map, beside the list of lines that the file held, so that a
 * rewrite can preserve their order. The map is reached through values(), which reads the file on
 * first use and again once the writable folder changes. A setter alters the map and calls flush(),
 * which builds the whole text anew and replaces the file. Public calls nest, so their mutex must
 * be recursive; values() and load() count on the caller holding it.
 */
#include "engine/io/Settings.h"

#include "engine/base/Log.h"

#include <charconv>
#include <optional>
#include <set>

namespace engine {
namespace {

constexpr char kQuote = '"';
constexpr char kEscape = '\\';
/// Some text editors start a file they save with this; it is not part of the first key.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// What may be escaped in a value, and how. A line break is escaped too, for the file holds one pair a line.
constexpr std::pair<char, char> kEscapes[] = {{'"', '"'}, {'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}};

void skipBlanks(std::string_view& text)
{
    // Text of blanks alone comes out empty, as the missing position is clamped to the size. The
    // carriage return counts as a blank, so lines ending in "\r\n" parse too.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r"), text.size()));
}

/// A quoted word, or a bare one; nothing when the text holds neither.
std::optional<std::string> readWord(std::string_view& text)
{
    skipBlanks(text);
    if (text.empty())
        return std::nullopt;
    std::string word;
    if (text.front() != kQuote) {
        const std::size_t end = std::min(text.find_first_of(" \t\r"), text.size());
        word = text.substr(0, end);
        text.remove_prefix(end);
        return word;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == kQuote) {
            text.remove_prefix(i + 1);
            return word;
        }
        if (text[i] == kEscape && i + 1 < text.size()) {
            const char code = text[++i];
            // An unknown code stands for itself: \n becomes a line break, but \x becomes x.
            const auto* escape = std::ranges::find(kEscapes, code, &std::pair<char, char>::second);
            word.push_back(escape == std::end(kEscapes) ? code : escape->first);
        } else {
            word.push_back(text[i]);
        }
    }
    return std::nullopt; // No closing quote.
}

void writeWord(std::string& line, std::string_view word)
{
    // Quoting even simple words lets empty ones and those with blanks survive readWord(); a"b is
    // written as "a\"b".
    line.push_back(kQuote);
    for (const char c : word) {
        const auto* escape = std::ranges::find(kEscapes, c, &std::pair<char, char>::first);
        if (escape == std::end(kEscapes)) {
            line.push_back(c);
        } else {
            line.push_back(kEscape);
            line.push_back(escape->second);
        }
    }
    line.push_back(kQuote);
}

} // namespace

Settings& Settings::instance()
{
    static Settings sSettings;
    return sSettings;
}

Settings::Values& Settings::values()
{
    // mPath starts empty, so the first call loads. load() sets it before reading, so a missing or
    // unreadable file is not tried again on each access.
    if (files::writablePath() + kFileName != mPath)
        load();
    return mValues;
}

// The file holds a quoted key and a quoted value on each line. Any other line is passed over and kept in its place.
void Settings::load()
{
    mPath = files::writablePath() + kFileName;
    mValues.clear();
    mLines.clear();
    mDirty = false;
    const std::optional<std::string> text = files::read(mPath, files::kSmallFileLimit);
    if (!text) {
        // Only a file that was not read is looked at again, to tell why; one that looks fine failed while being read.
        mFileState = files::inspect(mPath, files::kSmallFileLimit);
        if (mFileState == files::FileState::Readable)
            mFileState = files::FileState::Unreadable;
        if (mFileState != files::FileState::Missing)
            warn("cannot read {}; it is left as it is", mPath);
        return;
    }
    mFileState = files::FileState::Readable;
    std::string_view rest = *text;
    if (rest.starts_with(kByteOrderMark))
        rest.remove_prefix(kByteOrderMark.size());
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        // The last line may lack its break: with "c d" left, end is 3, and removing 4 would
        // overrun the view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        std::string_view words = line;
        const std::optional<std::string> key = readWord(words);
        const std::optional<std::string> value = key ? readWord(words) : std::nullopt;
        skipBlanks(words);
        // Exactly two words make a pair; a third, as in "a b c", leaves the line as foreign text.
        const bool isPair = value && words.empty();
        // A repeated key keeps its last value here, while flush() writes it once, at its first
        // place.
        if (isPair)
            mValues[*key] = *value;
        mLines.push_back(isPair ? Line{*key, true} : Line{std::string(line), false});
    }
}

files::FileState Settings::fileState()
{
    const std::scoped_lock lock(mMutex);
    values();
    return mFileState;
}

bool Settings::getBool(std::string_view key, bool fallback)
{
    const std::scoped_lock lock(mMutex);
    const std::string text = getString(key);
    // Text that is neither word gives the fallback, as does the empty text of a missing key: "yes"
    // is true only if the fallback is.
    return text == "true" || (fallback && text != "false");
}

int Settings::getInt(std::string_view key, int fallback)
{
    const std::scoped_lock lock(mMutex);
    const std::string text = getString(key);
    const char* end = text.data() + text.size();
    int value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number that fits: "12px" stops early, and empty or too large text
    // sets an error.
    return result.ec == std::errc() && result.ptr == end ? value : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback)
{
    const std::scoped_lock lock(mMutex);
    const auto found = values().find(key);
    return found == mValues.end() ? std::string(fallback) : found->second;
}

bool Settings::has(std::string_view key)
{
    const std::scoped_lock lock(mMutex);
    return values().contains(key);
}

void Settings::setBool(std::string_view key, bool value)
{
    const std::scoped_lock lock(mMutex);
    setString(key, value ? "true" : "false");
}

void Settings::setInt(std::string_view key, int value)
{
    const std::scoped_lock lock(mMutex);
    setString(key, std::to_string(value));
}

void Settings::setString(std::string_view key, std::string_view value)
{
    const std::scoped_lock lock(mMutex);
    const auto [entry, isNew] = values().try_emplace(std::string(key));
    // A new entry starts empty, so without isNew storing an empty value would look like no change.
    // An earlier change still unsaved stays marked, and the flush below tries it again even when
    // this value is the same.
    mDirty |= isNew || entry->second != value;
    entry->second = value;
    flush();
}

void Settings::remove(std::string_view key)
{
    const std::scoped_lock lock(mMutex);
    mDirty |= values().erase(std::string(key)) > 0;
    flush();
}

bool Settings::flush()
{
    const std::scoped_lock lock(mMutex);
    // fileState() must come first: it may load the file, and mFileState is only current after
    // that.
    const bool mayWrite = fileState() == files::FileState::Readable || mFileState == files::FileState::Missing;
    if (!mDirty || !mayWrite)
        return !mDirty;
    // Each pair where the file had it, once; the new ones after all that the file held.
    std::string text;
    std::set<std::string_view> written;
    const auto writePair = [&](const std::string& key, const std::string& value) {
        if (!written.insert(key).second)
            return;
        writeWord(text, key);
        text.push_back(' ');
        writeWord(text, value);
        text.push_back('\n');
    };
    // A pair whose key was removed is skipped, so its line vanishes. A write does not update
    // mLines, so a key added since the load stays in the sorted tail, and one set again after
    // removal returns to its old place.
    for (const Line& line : mLines) {
        if (!line.isPair)
            text.append(line.text).push_back('\n');
        else if (const auto found = mValues.find(line.text); found != mValues.end())
            writePair(found->first, found->second);
    }
    for (const auto& [key, value] : mValues)
        writePair(key, value);
    // The next load() would refuse a larger file as TooLarge. The change stays dirty, so a later
    // one that shrinks the text stores both.
    if (text.size() > files::kSmallFileLimit) {
        warn("the settings have grown past {} bytes; {} is not written", files::kSmallFileLimit, mPath);
        return false;
    }
    mDirty = !files::write(mPath, text);
    if (mDirty)
        log("cannot write {}", mPath);
    else
        mFileState = files::FileState::Readable;
    return !mDirty;
}

} // namespace engine
