/*
 * Edits and splits text, partly in place through a reference and partly on a copy taken by value.
 * The free functions at the end copy their argument and run the class's versions on it. Upper case
 * for display first asks cTextDatabase whether the current language has letter case.
 */
#include "core/StringHelper.h"

#include "core/TextDatabase.h"
#include "core/Utilities.h"

#include <algorithm>

namespace {
constexpr std::size_t kNotFound = std::string_view::npos;
}

std::string StringHelper::ReplaceUnderscore(std::string text, char replacement)
{
    std::ranges::replace(text, '_', replacement);
    return text;
}

// An empty `from` is found at position 0, so `to` is then put in front of the text.
std::string StringHelper::ReplaceString(std::string text, std::string_view from, std::string_view to)
{
    if (const std::size_t at = text.find(from); at != kNotFound)
        text.replace(at, from.size(), to);
    return text;
}

std::string StringHelper::HandleEscapeCharacter(std::string text)
{
    cUtilities::replaceAll(text, "\\n", "\n");
    return text;
}

// The view shrinks past each delimiter, and what remains is the last piece: "a,,b" gives "a", ""
// and "b". An empty delimiter would match at 0 without end, so it is ruled out and the text comes
// back whole.
std::vector<std::string> StringHelper::SplitStringWithDelimiter(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string> pieces;
    for (std::size_t at; !delimiter.empty() && (at = text.find(delimiter)) != kNotFound;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

// `words` is emptied before the text is read, so `text` must not view one of its strings.
void StringHelper::GetStringSSV(std::string_view text, std::vector<std::string>& words)
{
    words.clear();
    for (std::size_t start = text.find_first_not_of(kWhiteSpace); start != kNotFound;) {
        // After the last word `end` is npos: substr() then takes the rest, and the next search
        // finds nothing, which ends the loop.
        const std::size_t end = text.find_first_of(kWhiteSpace, start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(kWhiteSpace, end);
    }
}

// "art/ui/icon.png" gives "art/ui" and "icon.png"; without a separator the directory is empty. The
// path is a copy, so either output may be the string that was passed in.
void StringHelper::SplitFilenameAndDirectory(std::string path, std::string& fileName, std::string& directory)
{
    const std::size_t at = path.find_last_of("/\\");
    directory = at == kNotFound ? std::string() : path.substr(0, at);
    fileName = at == kNotFound ? std::move(path) : path.substr(at + 1);
}

// Compares with the ASCII range instead of calling toupper(), so the result does not depend on the
// locale.
void StringHelper::StringToUpperCase(std::string& text)
{
    for (char& letter : text) {
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
    }
}

void StringHelper::StringToUpperCaseForDisplay(std::string& text)
{
    if (cTextDatabase::getInstance()->CanChangeLetterCase())
        StringToUpperCase(text);
}

// When only trimmed characters are left the search gives npos, and the erase empties the text.
std::string& StringHelper::ltrim(std::string& text, std::string_view characters)
{
    return text.erase(0, text.find_first_not_of(characters));
}

std::string& StringHelper::rtrim(std::string& text, std::string_view characters)
{
    const std::size_t last = text.find_last_not_of(characters);
    return text.erase(last == kNotFound ? 0 : last + 1);
}

std::string& StringHelper::trim(std::string& text, std::string_view characters)
{
    // Cutting the end first leaves fewer bytes for ltrim() to shift.
    return ltrim(rtrim(text, characters), characters);
}

std::string upperCased(std::string_view text)
{
    std::string result(text);
    StringHelper::StringToUpperCase(result);
    return result;
}

std::string upperCasedForDisplay(std::string_view text)
{
    std::string result(text);
    StringHelper::StringToUpperCaseForDisplay(result);
    return result;
}

std::string trimmed(std::string_view text)
{
    std::string result(text);
    StringHelper::trim(result);
    return result;
}

std::vector<std::string> split(std::string_view text, std::string_view delimiter)
{
    return StringHelper::SplitStringWithDelimiter(text, delimiter);
}
