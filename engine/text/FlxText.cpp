// Text sprite: layout on change, border passes and glyph quads from the shared atlas.
#include "text/FlxText.h"

#include <cmath>

#include "reflect/ClassRegistry.h"
#include "text/FontRegistry.h"
#include "text/GlyphAtlas.h"

// Setters that affect the layout store their value and call relayout, which rebuilds the lines and
// derives width and height from them; drawing only reads that result. draw hands each quad from
// forEachQuad to submit, and forEachQuad runs glyphQuads once per border pass and once for the
// fill. Colours and alpha are read while drawing, so changing them needs no new layout. Border
// style and size alter the margin and hence the box, so their setters do lay out again.
void FlxText::registerReflection() {
    static const bool registered = [] {
        FlxSprite::registerReflection();
        ClassRegistry::define<FlxText>("FlxText", "FlxSprite")
            .field("text", [](FlxText& t) { return t.text(); },
                   [](FlxText& t, const Dynamic& v) { t.setText(v.isNull() ? std::string() : v.toString()); })
            .field("size", [](FlxText& t) { return t.size(); }, [](FlxText& t, const Dynamic& v) { t.setSize(v.toInt()); })
            .field("color", [](FlxText& t) { return t.color; },
                   [](FlxText& t, const Dynamic& v) { t.color = v.toInt(); });
        return true;
    }();
    (void)registered;
}

namespace {
// Initialising this constant registers the class at static initialisation; the static inside
// registerReflection makes repeated calls do nothing.
const bool textReflected = (FlxText::registerReflection(), true);
}  // namespace

FlxText::FlxText(double x_, double y_, double fieldWidth, std::string text, int size, bool)
    : FlxSprite(x_, y_), text_(std::move(text)), size_(size), font_(FontRegistry::defaultFamily),
      fieldWidth_(fieldWidth), wordWrap_(fieldWidth > 0) {
    // The face must be in place before relayout measures with it. It may be null, which gives an
    // empty layout.
    face_ = FontRegistry::face(font_);
    relayout();
}

void FlxText::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void FlxText::setSize(int pixelSize) {
    size_ = pixelSize;
    relayout();
}

void FlxText::setFont(const std::string& nameOrPath) {
    font_ = nameOrPath;
    face_ = FontRegistry::face(nameOrPath);
    relayout();
}

void FlxText::setAlignment(const std::string& alignment) {
    alignment_ = alignment;
    relayout();
}

void FlxText::setFieldWidth(double width) {
    fieldWidth_ = width;
    relayout();
}

void FlxText::setAutoSize(bool on) {
    // A field width of 0 or less is what marks auto-sizing, so switching it off needs a positive
    // width: the current one is taken unless a width is already set.
    if (on) fieldWidth_ = 0;
    else if (fieldWidth_ <= 0) fieldWidth_ = width;
    relayout();
}

void FlxText::setWordWrap(bool on) {
    wordWrap_ = on;
    relayout();
}

FlxText& FlxText::setFormat(std::optional<std::string> font, int size, int argb, const std::string& alignment,
                            FlxTextBorderStyle borderStyle, int borderArgb, bool) {
    // Without a font argument the current font and face stay; the other values are replaced by the
    // arguments or their defaults.
    if (font) {
        font_ = *font;
        face_ = FontRegistry::face(font_);
    }
    size_ = size;
    color = argb;
    alignment_ = alignment;
    borderStyle_ = borderStyle;
    borderColor = borderArgb;
    relayout();
    return *this;
}

FlxText& FlxText::setBorderStyle(FlxTextBorderStyle style, int argb, double size, double quality) {
    borderStyle_ = style;
    borderColor = argb;
    borderSize_ = size;
    borderQuality_ = quality;
    relayout();
    return *this;
}

void FlxText::setBorderSize(double px) {
    borderSize_ = px;
    relayout();
}

float FlxText::borderMargin() const {
    return borderStyle_ == FlxTextBorderStyle::NONE ? 0 : float(std::ceil(std::max(0.0, borderSize_)));
}

void FlxText::relayout() {
    // Wrapping needs both a fixed field and wordWrap_. The gutters come off first, so a 200 px
    // field wraps at 196; 0 means no wrapping, and a field of 4 px or less ends up there too.
    float wrapWidth = !autoSize() && wordWrap_ ? float(fieldWidth_) - 2 * gutter : 0;
    layout_ = TextLayout::build(face_.get(), size_, text_, wrapWidth > 0 ? wrapWidth : 0);
    float margin = borderMargin();
    // Auto-sized text 57.3 px wide gives a box of 58 + 4 = 62 px; a border margin of 2 then makes
    // width 66.
    double boxWidth = autoSize() ? std::ceil(layout_.textWidth()) + 2 * gutter : fieldWidth_;
    width = boxWidth + 2 * margin;
    height = std::ceil(layout_.textHeight()) + 2 * gutter + 2 * margin;
    frameWidth = int(std::ceil(width));
    frameHeight = int(std::ceil(height));
    centerOrigin();
}

float FlxText::lineStartX(int line) const {
    // An auto-sized field is as wide as its widest line, so alignment only moves the shorter ones.
    // In a 200 px field the area is 196, so a 96 px line has 100 spare and shifts by 50 when
    // centred, 100 when right-aligned.
    float area = autoSize() ? layout_.textWidth() : float(fieldWidth_) - 2 * gutter;
    float spare = area - layout_.lines[size_t(line)].width;
    float share = alignment_ == "center" ? 0.5f : alignment_ == "right" ? 1.0f : 0.0f;
    // A line wider than the area has negative spare; clamping it keeps the line starting at the
    // left gutter.
    return borderMargin() + gutter + std::max(0.0f, spare) * share;
}

void FlxText::glyphQuads(double dx, double dy, int rgb, double opacity,
                         const std::function<void(const QuadDraw&)>& fn) const {
    opacity *= std::clamp(alpha, 0.0, 1.0);
    if (opacity <= 0) return;
    float top0 = borderMargin() + gutter;
    QuadDraw quad;
    quad.color = ColorTransform::tint(uint32_t(rgb), float(opacity));
    quad.smoothing = antialiasing;
    quad.blend = blend;
    quad.shader = shader;
    for (const TextLayout::PlacedGlyph& placed : layout_.glyphs) {
        const FontFace::Glyph& g = *placed.glyph;
        // Glyphs without a bitmap, such as spaces, need no quad: their advance is already in the
        // next glyph's penX.
        if (g.page < 0) continue;
        double left = dx + lineStartX(placed.line) + placed.penX + g.left;
        double top = dy + top0 + placed.line * layout_.lineHeight + layout_.ascender - g.top;
        quad.corners = frameRectToWorld(left, top, left + g.width, top + g.height);
        quad.texture = GlyphAtlas::shared().page(g.page);
        quad.setUvPixels(float(g.atlasX), float(g.atlasY), float(g.width), float(g.height), GlyphAtlas::pageSize,
                         GlyphAtlas::pageSize);
        fn(quad);
    }
}

void FlxText::draw() {
    if (destroyed() || !exists || !visible || alpha <= 0) return;
    forEachQuad([this](const QuadDraw& quad) { submit(quad); });
}

int FlxText::outlineRings(double size, double quality) {
    // Size 2.5 at quality 1 gives 2 rings and size 0.5 gives 1; an infinite or NaN product also
    // gives 1.
    double rings = std::floor(size * quality);
    // More rings than this add nothing visible; the cap keeps a wild size or quality from stalling a draw.
    return std::isfinite(rings) ? int(std::clamp(rings, 1.0, double(maxOutlineRings))) : 1;
}

void FlxText::forEachQuad(const std::function<void(const QuadDraw&)>& fn) const {
    double d = borderSize_;
    // The unsigned cast keeps the shift from smearing the sign bit when the alpha byte is 0x80 or
    // more. A zero alpha byte makes glyphQuads return before emitting anything.
    double borderOpacity = (uint32_t(borderColor) >> 24) / 255.0;
    switch (borderStyle_) {
        case FlxTextBorderStyle::NONE:
            break;
        case FlxTextBorderStyle::SHADOW:
            glyphQuads(d, d, borderColor, borderOpacity, fn);
            break;
        case FlxTextBorderStyle::OUTLINE:
        case FlxTextBorderStyle::OUTLINE_FAST: {
            bool fast = borderStyle_ == FlxTextBorderStyle::OUTLINE_FAST;
            int rings = outlineRings(borderSize_, borderQuality_);
            for (int ring = 1; ring <= rings; ++ring) {
                // Rings are evenly spaced and the last lies at the full border size: size 3 with 3
                // rings gives offsets 1, 2 and 3.
                double r = d * ring / rings;
                // The centre offset is skipped, leaving 8 passes per ring, or the 4 diagonal ones
                // for OUTLINE_FAST; 3 rings cost 24 or 12 passes.
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox)
                        if ((ox || oy) && (!fast || (ox && oy))) glyphQuads(ox * r, oy * r, borderColor, borderOpacity, fn);
            }
            break;
        }
    }
    // The fill goes last so that it lies over the border passes.
    glyphQuads(0, 0, color, 1, fn);
}
