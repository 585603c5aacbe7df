// A text on the display list: one format for the whole text (defaultTextFormat, applied when it is
// set and whenever the text changes), laid out like the engine's text sprites and measured as the
// laid-out box, so a container counts it in its bounds.
#pragma once

#include <memory>
#include <string>

#include "flash/DisplayObject.h"
#include "flash/TextFormat.h"

class FlxText;

enum class TextFieldAutoSize { NONE, LEFT };

class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    // Fields the display framework keeps but that change nothing here: the fonts are always the
    // engine's own, and nothing on the display list takes the mouse.
    bool embedFonts = false;
    bool selectable = true;

    const std::string& text() const;
    void setText(const std::string& text);
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& format);  // applies to the whole text at once
    std::uint32_t textColor() const { return format_.color; }
    void setTextColor(std::uint32_t rgb);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize mode);
    // Without auto-size the field keeps the size it was given (100 × 100 px at construction).
    void setSize(double width, double height);

    double width() const override;
    double height() const override;
    void draw(DrawList& picture, const DisplayTransform& t) override;

private:
    void applyFormat();

    std::shared_ptr<FlxText> label_;
    TextFormat format_;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    bool wordWrap_ = false;
    double fieldWidth_ = 100, fieldHeight_ = 100;  // px, used without auto-size
};
