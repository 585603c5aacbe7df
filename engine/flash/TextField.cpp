// Display-list text: the layout and glyph quads come from an engine text sprite kept at (0, 0).
#include "flash/TextField.h"

#include "text/FlxText.h"
#include "text/FontRegistry.h"

TextField::TextField() : label_(std::make_shared<FlxText>()) { applyFormat(); }
TextField::~TextField() = default;

const std::string& TextField::text() const { return label_->text(); }
void TextField::setText(const std::string& text) { label_->setText(text); }

void TextField::setDefaultTextFormat(const TextFormat& format) {
    format_ = format;
    applyFormat();
}

void TextField::setTextColor(std::uint32_t rgb) {
    format_.color = rgb & 0xFFFFFFu;
    label_->color = int(format_.color);
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    applyFormat();
}

void TextField::setAutoSize(TextFieldAutoSize mode) {
    autoSize_ = mode;
    applyFormat();
}

void TextField::setSize(double width, double height) {
    fieldWidth_ = width;
    fieldHeight_ = height;
    applyFormat();
}

void TextField::applyFormat() {
    label_->setFont(format_.font.empty() ? std::string(FontRegistry::defaultFamily) : format_.font);
    label_->setSize(format_.size);
    label_->color = int(format_.color & 0xFFFFFFu);
    // An auto-sized field fits its text on one line per "\n"; a fixed field wraps only when asked.
    label_->setFieldWidth(autoSize_ == TextFieldAutoSize::LEFT ? 0 : fieldWidth_);
    label_->setWordWrap(autoSize_ != TextFieldAutoSize::LEFT && wordWrap_);
}

double TextField::width() const { return autoSize_ == TextFieldAutoSize::LEFT ? label_->width : fieldWidth_; }
double TextField::height() const { return autoSize_ == TextFieldAutoSize::LEFT ? label_->height : fieldHeight_; }

void TextField::draw(DrawList& picture, const DisplayTransform& t) { drawText(*label_, picture, t); }
