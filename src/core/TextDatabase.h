// The texts, fonts and pictures of every language by key, and the calls that put them on screen.
// For a text alone, core/Localized.h is shorter.
#pragma once

#include "core/Constants.h"
#include "core/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Node;
class Sprite;
class Text;
class TextField;
} // namespace engine

struct StyleNode {
    static constexpr std::string_view kDefaultFont = "null";
    static constexpr int kDefaultSize = -1;

    std::string name;
    std::string font; ///< A font file's base name, or kDefaultFont.
    int fontSize = 0; ///< Or kDefaultSize.
};

struct LanguageNode {
    using Pairs = std::map<std::string, std::string, std::less<>>;

    std::string label;
    std::string spriteSheet;
    Pairs texts;
    std::map<std::string, StyleNode, std::less<>> styles;
    Pairs images;
};

class cTextDatabase : public cSingletonTemplate<cTextDatabase> {
public:
    /// A `Text` keeps the size that its layout gave it. A `Label` and a `TextField` take their style's font and size.
    enum class TextType { Text, Label, TextField };

    /// Loads every listed language and selects the stored one. Throws std::runtime_error for a malformed table.
    void Init();

    // A missing file leaves the table as it is.
    static void LoadTextContent(LanguageNode& node, std::string_view path);
    static void LoadStyleContent(LanguageNode& node, std::string_view path);
    static void LoadImageContent(LanguageNode& node, std::string_view path);

    /// Stores the choice in any case; an unknown code leaves the current language as it is.
    void SelectLanguage(std::string_view code);

    /// Empty until a language is selected.
    const std::string& GetCurrLanguageCode() const { return mCurrentCode; }
    /// "auto" stands for the current language.
    Language GetCurrLanguageEnum(std::string_view code = "auto") const;
    /// The base name of the current language's default font.
    const std::string& GetCurrFontName() const { return mDefaultStyle.font; }
    bool CanChangeLetterCase() const;

    /// A missing key is logged, and from then on holds an empty text.
    std::string GetText(std::string_view key);
    bool TextExists(std::string_view key) const;

    // Sets the text of `textKey` (or of the one key), in a font that can show it. A null node is ignored.
    void ApplyStyle(engine::Text* text, std::string_view key);
    void ApplyStyle(engine::Text* text, std::string_view styleKey, std::string_view textKey);
    void ApplyStyle(engine::TextField* field, std::string_view key);
    void ApplyStyle(engine::TextField* field, std::string_view styleKey, std::string_view textKey);
    void ApplyStyle(engine::Node* node, std::string_view key, TextType type);

    // Only the font, for a text that the caller sets itself. Does nothing in English, or a second time.
    void ApplyStyle(engine::Node* text);
    void ApplyStyle(engine::TextField* field);

    // The node keeps its picture when the current language has none for the key.
    void ApplyImage(engine::Sprite* sprite, std::string_view key) const;
    void ApplyButtonImage(engine::Button* button, std::string_view normalKey, std::string_view pressedKey) const;

private:
    /// The style of that name, its gaps filled from the default style.
    StyleNode resolveStyle(std::string_view name) const;
    bool needsDefaultFont(const engine::Node* node) const;
    bool hasImage(std::string_view key) const;
    std::string imageFrameName(std::string_view key) const;

    std::map<std::string, LanguageNode, std::less<>> mLanguages;
    std::string mCurrentCode;
    LanguageNode* mCurrent = nullptr;
    StyleNode mDefaultStyle;
};
