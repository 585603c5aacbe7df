// A sprite that shows text: laid out with a font and size, drawn as quads from the shared glyph atlas,
// with alignment inside its field and an optional shadow or outline border.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "display/FlxSprite.h"
#include "text/FlxTextBorderStyle.h"
#include "text/TextLayout.h"

class FontFace;

class FlxText : public FlxSprite {
public:
    static constexpr float gutter = 2;  // px around the laid-out box on each side

    // fieldWidth 0 sizes the field to the text without wrapping; a positive width wraps at words.
    FlxText(double x = 0, double y = 0, double fieldWidth = 0, std::string text = "", int size = 8,
            bool embeddedFont = true);

    // Every setter lays the text out again, so width/height are current at once.
    const std::string& text() const { return text_; }
    virtual void setText(const std::string& text);
    int size() const { return size_; }
    void setSize(int pixelSize);
    const std::string& font() const { return font_; }  // path or family name as given
    void setFont(const std::string& nameOrPath);
    const std::string& alignment() const { return alignment_; }  // "left", "center" or "right"
    void setAlignment(const std::string& alignment);
    double fieldWidth() const { return fieldWidth_; }
    void setFieldWidth(double width);  // ≤ 0 turns autoSize on
    bool autoSize() const { return fieldWidth_ <= 0; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

    // color (FlxSprite::color) is the glyph colour; its alpha byte is ignored (alpha fades the text).
    // The border colour's alpha byte is its opacity.
    FlxText& setFormat(std::optional<std::string> font = std::nullopt, int size = 8, int color = FlxColor::WHITE,
                       const std::string& alignment = "left", FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE,
                       int borderColor = FlxColor::TRANSPARENT, bool embeddedFont = true);
    FlxText& setBorderStyle(FlxTextBorderStyle style, int color = FlxColor::TRANSPARENT, double size = 1,
                            double quality = 1);
    FlxTextBorderStyle borderStyle() const { return borderStyle_; }
    int borderColor = FlxColor::TRANSPARENT;  // ARGB
    double borderSize() const { return borderSize_; }
    void setBorderSize(double px);
    double borderQuality() const { return borderQuality_; }
    void setBorderQuality(double quality) { borderQuality_ = quality; }
    // OUTLINE passes: max(1, floor(size × quality)), at most maxOutlineRings.
    static constexpr int maxOutlineRings = 16;
    static int outlineRings(double size, double quality);

    const TextLayout& layout() const { return layout_; }
    // Every glyph quad in world space, border passes first (what draw submits to the cameras).
    void forEachQuad(const std::function<void(const QuadDraw&)>& fn) const;
    void draw() override;

    // Enters text, size and color in the property tables.
    static void registerReflection();

protected:
    void relayout();
    float borderMargin() const;  // px each side reserved for the border
    float lineStartX(int line) const;
    // One pass of every glyph, offset by (dx, dy) frame px, in an RGB colour at an opacity (0..1).
    void glyphQuads(double dx, double dy, int rgb, double opacity, const std::function<void(const QuadDraw&)>& fn) const;

    std::string text_;
    int size_;
    std::string font_;
    std::string alignment_ = "left";
    double fieldWidth_;
    bool wordWrap_;
    FlxTextBorderStyle borderStyle_ = FlxTextBorderStyle::NONE;
    double borderSize_ = 1;
    double borderQuality_ = 1;
    std::shared_ptr<FontFace> face_;
    TextLayout layout_;
};
