// Text functions. They work on bytes, so the letters of UTF-8 beyond ASCII pass through unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class StringHelper {
public:
    StringHelper() = delete;

    static constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

    static std::string ReplaceUnderscore(std::string text, char replacement);
    /// Replaces the first occurrence only.
    static std::string ReplaceString(std::string text, std::string_view from, std::string_view to);
    /// Turns each backslash followed by "n" into a line feed.
    static std::string HandleEscapeCharacter(std::string text);

    /// Keeps empty pieces, so there is always at least one.
    static std::vector<std::string> SplitStringWithDelimiter(std::string_view text, std::string_view delimiter);
    /// The words between runs of white space.
    static void GetStringSSV(std::string_view text, std::vector<std::string>& words);
    /// Splits at the last slash or backslash, which goes to neither half.
    static void SplitFilenameAndDirectory(std::string path, std::string& fileName, std::string& directory);

    static void StringToUpperCase(std::string& text);
    /// Changes the text only when the current language has letter case.
    static void StringToUpperCaseForDisplay(std::string& text);

    static std::string& ltrim(std::string& text, std::string_view characters = kWhiteSpace);
    static std::string& rtrim(std::string& text, std::string_view characters = kWhiteSpace);
    static std::string& trim(std::string& text, std::string_view characters = kWhiteSpace);
};

// The same as values, for use inside an expression.
std::string upperCased(std::string_view text);
std::string upperCasedForDisplay(std::string_view text);
std::string trimmed(std::string_view text);
std::vector<std::string> split(std::string_view text, std::string_view delimiter);
