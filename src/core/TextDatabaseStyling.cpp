// cTextDatabase: giving labels the current language's text and font, and sprites and buttons its pictures.
#include "core/Algorithms.h"
#include "core/TextDatabase.h"
#include "engine/render/Font.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <fmt/core.h>

using namespace engine;

namespace {

/// A font of the layouts, and how far a label must shrink when another language's font takes its place.
struct DisplayFont {
    // The whole path, because it is compared with what Text::font() returns and not with a base
    // name.
    std::string_view file;
    float scale;
    float japaneseScale;
};

constexpr DisplayFont kDisplayFonts[] = {{"fonts/Sins.ttf", 0.4f, 0.34f}, {"fonts/04b03.ttf", 0.45f, 0.42f}};
// A field's label is shrunk through its font size and not through its scale: size 40 goes to 48,
// and 48 * 0.38 is cut to 18.
constexpr float kFieldSizeFactor = 0.38f;

const DisplayFont* findDisplayFont(std::string_view file)
{
    const auto found = std::ranges::find(kDisplayFonts, file, &DisplayFont::file);
    return found == std::end(kDisplayFonts) ? nullptr : found;
}

/// The next multiple of the size at which the other languages' fonts are crisp.
float nextCrispSize(float size)
{
    constexpr int kStep = 16;
    // The result is above the whole part of the size even when that is already a multiple: 40
    // gives 48, and 48 gives 64.
    const int stepped = static_cast<int>(size) / kStep * kStep + kStep;
    return static_cast<float>(stepped);
}

std::string fontFile(std::string_view baseName)
{
    return fmt::format("fonts/{}.ttf", baseName);
}

void setStyle(Text& label, const StyleNode& style)
{
    label.setFont(fontFile(style.font));
    label.setFontSize(static_cast<float>(style.fontSize));
}

} // namespace

// Here one key names both the style and the text. `type` matters only for a Text node, as a
// TextField takes the style in any case. A null node fails both casts and is ignored.
void cTextDatabase::ApplyStyle(Node* node, std::string_view key, TextType type)
{
    // Without a language not even the text is set, unlike in the overloads with two keys. The test
    // also comes before resolveStyle, which uses mCurrent unchecked.
    if (GetCurrLanguageEnum() == Language::None)
        return;

    if (auto* field = dynamic_cast<TextField*>(node)) {
        setStyle(field->label(), resolveStyle(key));
        field->setString(GetText(key));
    } else if (auto* text = dynamic_cast<Text*>(node)) {
        if (type == TextType::Text)
            ApplyStyle(text);
        else
            setStyle(*text, resolveStyle(key));
        text->setString(GetText(key));
    }
}

void cTextDatabase::ApplyStyle(Text* text, std::string_view key)
{
    ApplyStyle(text, key, TextType::Text);
}

// The style key has no effect, because a Text keeps the size of its layout and takes only the
// language's font.
void cTextDatabase::ApplyStyle(Text* text, std::string_view /*styleKey*/, std::string_view textKey)
{
    if (!text)
        return;
    if (GetCurrLanguageEnum() != Language::None)
        ApplyStyle(text);
    text->setString(GetText(textKey));
}

void cTextDatabase::ApplyStyle(TextField* field, std::string_view key)
{
    ApplyStyle(field, key, TextType::TextField);
}

void cTextDatabase::ApplyStyle(TextField* field, std::string_view styleKey, std::string_view textKey)
{
    if (!field)
        return;
    // Without a language the field keeps its layout's font and size, but its text is still set.
    if (GetCurrLanguageEnum() != Language::None)
        setStyle(field->label(), resolveStyle(styleKey));
    field->setString(GetText(textKey));
}

void cTextDatabase::ApplyStyle(Node* node)
{
    // A node that is no Text becomes null here, and needsDefaultFont turns null down.
    auto* text = dynamic_cast<Text*>(node);
    if (!needsDefaultFont(text))
        return;

    // The mark makes a second call do nothing; otherwise the size would step up and the scale
    // shrink again. It and the lookup below need the former font, so both come before setFont.
    text->addChild(make<Node>(text->font()));
    const DisplayFont* oldFont = findDisplayFont(text->font());
    const bool wraps = text->textArea().width != 0;
    // The language's font has fewer weights than the display fonts: its letters are thickened to look as heavy.
    if (text->weight() == 0)
        text->setWeight(fontWeight(text->font()));
    text->setFont(fontFile(mDefaultStyle.font));
    text->setFontSize(nextCrispSize(text->fontSize()));

    float factor = 1;
    // A font outside kDisplayFonts keeps the factor 1. For "fonts/Sins.ttf" at size 40 the label
    // gets size 48 and 0.4 of its scale, or 0.34 in Japanese.
    if (const Language language = GetCurrLanguageEnum(); oldFont && language != Language::None)
        factor = language == Language::Japanese ? oldFont->japaneseScale : oldFont->scale;
    text->setScale(text->scale() * factor);
    // The area is measured before scaling, so it must grow as the scale shrinks: a width of 200 at
    // factor 0.4 becomes 500, which is drawn 200 wide again.
    if (wraps)
        text->setTextArea({std::trunc(text->contentSize().width / factor), 0});
}

void cTextDatabase::ApplyStyle(TextField* field)
{
    if (!needsDefaultFont(field))
        return;

    Text& label = field->label();
    // The mark goes on the field and not on its label, because needsDefaultFont looks at the
    // field's children.
    field->addChild(make<Node>(label.font()));
    if (label.weight() == 0)
        label.setWeight(fontWeight(label.font()));
    // Weight and size both depend on the former font, so setFont has to come last. A label in any
    // other font keeps its size.
    if (findDisplayFont(label.font()))
        label.setFontSize(std::trunc(nextCrispSize(label.fontSize()) * kFieldSizeFactor));
    label.setFont(fontFile(mDefaultStyle.font));
}

void cTextDatabase::ApplyImage(Sprite* sprite, std::string_view key) const
{
    if (sprite && hasImage(key))
        sprite->setPicture(imageFrameName(key));
}

void cTextDatabase::ApplyButtonImage(Button* button, std::string_view normalKey, std::string_view pressedKey) const
{
    // The normal picture decides: without it the button stays as it is, while a missing pressed
    // picture is passed on as an empty name.
    if (!button || !hasImage(normalKey))
        return;
    const std::string pressed = imageFrameName(pressedKey);
    button->setPictures(imageFrameName(normalKey), pressed, pressed);
}

// Any child counts as the mark, so a text or field with a child of its own is not restyled either.
bool cTextDatabase::needsDefaultFont(const Node* node) const
{
    // A restyled node is marked by a child, named after its former font.
    return node && node->children().empty() && mCurrent && GetCurrLanguageEnum() != Language::English;
}

// Needs a current language, since mCurrent is dereferenced without a test. Font and size are
// filled separately: a style with font "null" and size 30 takes the default font and keeps 30. An
// unknown name gives the default style as a whole.
StyleNode cTextDatabase::resolveStyle(std::string_view name) const
{
    const StyleNode* own = findValue(mCurrent->styles, name);
    StyleNode style = own ? *own : mDefaultStyle;
    if (style.font == StyleNode::kDefaultFont)
        style.font = mDefaultStyle.font;
    if (style.fontSize == StyleNode::kDefaultSize)
        style.fontSize = mDefaultStyle.fontSize;
    return style;
}

bool cTextDatabase::hasImage(std::string_view key) const
{
    return mCurrent && mCurrent->images.contains(key);
}

std::string cTextDatabase::imageFrameName(std::string_view key) const
{
    // Callers check hasImage first, which also ensures that mCurrent is set. With the code "de"
    // and the table entry "logo" the name is "localization/de/logo.png".
    const std::string* image = findValue(mCurrent->images, key);
    return image ? fmt::format("localization/{}/{}.png", mCurrentCode, *image) : std::string();
}
