// A label: UTF-8 in a TTF font, rasterised at the resolution at which it appears. Its content size is right after
// every setter. The node's colour tints the letters, not their outline or shadow.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class TextAlign;
enum class VerticalAlign { Top, Center, Bottom };

class Text : public Node {
public:
    Text();
    Text(std::string text, std::string font, float fontSize);

    const std::string& string() const { return mString; }
    void setString(std::string text);

    const std::string& font() const { return mLook.font; }
    void setFont(std::string file);
    /// The nominal size. Changing it scales letters, outline, shadow and fit box alike.
    float fontSize() const { return mLook.fontSize; }
    void setFontSize(float size);
    /// The height of the letters in points at the present nominal size, where the two differ. Layouts set both.
    void setPointSize(float points);
    float pointSize() const { return mLook.pointSize * growth(); }

    /// Lines wrap at the width, unless it is 0. A height of 0 follows the text; any other is kept, and a text that
    /// needs more is shrunk into it.
    Size textArea() const { return mLook.area; }
    void setTextArea(Size area);
    /// A text larger than this box is shrunk into it; a side of 0 is free. The content size stays that of the text.
    void setFitBox(Size box);

    TextAlign alignment() const { return mLook.align; }
    void setAlignment(TextAlign align);
    VerticalAlign verticalAlignment() const { return mLook.verticalAlign; }
    void setVerticalAlignment(VerticalAlign align) { mLook.verticalAlign = align; }
    void setLineSpacing(float factor);
    void setOutline(float width, Rgba color);
    /// Letters of a lighter face, such as the fallback's, are thickened to look about as heavy as this weight class
    /// (400 regular, 700 bold). 0, the start, asks for the font's own.
    int weight() const { return mLook.weight; }
    void setWeight(int weightClass);
    void setShadow(Vec2 offset, Rgba color);

    /// Takes over everything about another label's letters and box but its string and its transform.
    void copyStyle(const Text& other);

    /// The share of its size at which the text is drawn: below 1 when it had to shrink.
    float shrinkage() const { return mShrinkage; }
    /// Where the next letter would stand, on the last line's middle, in this node's space.
    Vec2 endOfText() const;

protected:
    ~Text() override;
    void draw(DrawContext& context, const DrawState& state) override;

private:
    struct Look {
        std::string font;
        float fontSize = 12;
        float baseFontSize = 12; ///< The nominal size at which the lengths below hold.
        float pointSize = 12;
        float outline = 0;
        Vec2 shadowOffset;
        Size fitBox;
        Size area;
        float lineSpacing = 1;
        int weight = 0;
        TextAlign align{};
        VerticalAlign verticalAlign = VerticalAlign::Top;
        Rgba outlineColor;
        Rgba shadowColor{0, 0, 0, 0};
    };
    struct Glyphs;

    float growth() const { return mLook.fontSize / mLook.baseFontSize; }
    void relayout();
    Vec2 blockOrigin() const;

    std::string mString;
    Look mLook;
    float mShrinkage = 1;
    std::unique_ptr<Glyphs> mGlyphs;
};

} // namespace engine
