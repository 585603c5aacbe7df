// Text field: focus, caret editing over UTF-8 text and the change callback.
#include "ui/FlxUIInputText.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "input/InputSystem.h"
#include "text/FlxText.h"

namespace {
// Edits one line of UTF-8 kept as bytes, with the caret as a byte offset that moves over whole
// characters. Text arrives through a sink handed to InputSystem while the field has the focus;
// editing keys are polled in update. Edits from both go through changed, which refreshes the
// labels before the callback runs. A second label, never drawn, holds the text before the caret,
// and its width places the caret bar. Bytes of the form 10xxxxxx continue a character, which is
// what this helper tests.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

FlxUIInputText::FlxUIInputText(double x, double y, double w, const std::string& text, int size)
    : FlxUIWidget(x, y, w, size + 8), text_(text), caret_(text.size()) {
    back_ = makeRect(static_cast<int>(w), static_cast<int>(height), 0xFFFFFFFF);
    focusedBack_ = makeRect(static_cast<int>(w), static_cast<int>(height), 0xFFFFF4C0);
    caretBar_ = makeRect(1, size + 4, 0xFF000000);
    shown_ = makeLabel(text, 0, size);
    beforeCaret_ = makeLabel("", 0, size);
}

FlxUIInputText::~FlxUIInputText() {
    // Only the focused field clears the sink; otherwise destroying one field would cut off another
    // that is being typed in.
    if (hasFocus_) InputSystem::setTextFocus({});
}

void FlxUIInputText::setText(const std::string& text) {
    text_ = text;
    caret_ = text_.size();
    refreshShown();
}

// Taking the focus needs a field already owned by a shared_ptr, because the sink's weak pointer
// comes from shared_from_this. Repeated calls with the same state do nothing, so onFocusLost runs
// once per loss.
void FlxUIInputText::setFocus(bool focus) {
    if (focus == hasFocus_) return;
    hasFocus_ = focus;
    if (focus) {
        // The sink holds the field weakly: a destroyed field receives nothing.
        std::weak_ptr<FlxUIInputText> self = std::static_pointer_cast<FlxUIInputText>(shared_from_this());
        InputSystem::setTextFocus([self](const std::string& utf8) {
            if (auto field = self.lock()) field->typed(utf8);
        });
    } else {
        InputSystem::setTextFocus({});
        if (onFocusLost) onFocusLost();
    }
}

void FlxUIInputText::update(double) {
    if (FlxG::mouse.justPressed()) {
        if (claimPress(0, 0, width, height)) {
            setFocus(true);
        } else if (hasFocus_) {
            // A press this field did not get ends the focus, even if another widget took it.
            setFocus(false);
        }
    }
    if (hasFocus_) handleEditKeys();
}

void FlxUIInputText::handleEditKeys() {
    if (FlxG::keys.justPressed(FlxKey::BACKSPACE) && caret_ > 0) {
        // For a two-byte character with the caret at 2, start is 0 and both bytes are erased.
        const std::size_t start = previousCharStart(caret_);
        text_.erase(start, caret_ - start);
        caret_ = start;
        changed("backspace");
    }
    if (FlxG::keys.justPressed(FlxKey::DELETE) && caret_ < text_.size()) {
        text_.erase(caret_, nextCharStart(caret_) - caret_);
        changed("delete");
    }
    if (FlxG::keys.justPressed(FlxKey::LEFT) && caret_ > 0) caret_ = previousCharStart(caret_);
    if (FlxG::keys.justPressed(FlxKey::RIGHT) && caret_ < text_.size()) caret_ = nextCharStart(caret_);
    if (FlxG::keys.justPressed(FlxKey::ENTER)) {
        // Reported while the field still has the focus; onFocusLost follows from the next call.
        changed("enter");
        setFocus(false);
    }
    refreshShown();
}

void FlxUIInputText::typed(const std::string& utf8) {
    if (!hasFocus_ || utf8.empty()) return;
    text_.insert(caret_, utf8);
    caret_ += utf8.size();
    changed("input");
}

std::size_t FlxUIInputText::previousCharStart(std::size_t index) const {
    // Moves back at least one byte, so index must be above 0, which the callers check.
    do --index;
    while (index > 0 && continuationByte(text_[index]));
    return index;
}

std::size_t FlxUIInputText::nextCharStart(std::size_t index) const {
    // Needs index below the text size. From the start of a three-byte character at 0 it passes 1
    // and 2 and stops at 3.
    do ++index;
    while (index < text_.size() && continuationByte(text_[index]));
    return index;
}

void FlxUIInputText::changed(const std::string& action) {
    refreshShown();
    if (callback) callback(text_, action);
}

void FlxUIInputText::refreshShown() {
    // This runs on each update with the focus, so labels are set only when their text differs.
    if (shown_->text() != text_) shown_->setText(text_);
    const std::string before = text_.substr(0, caret_);
    if (beforeCaret_->text() != before) beforeCaret_->setText(before);
}

void FlxUIInputText::draw() {
    drawChild(hasFocus_ ? *focusedBack_ : *back_, 0, 0);
    drawChild(*shown_, 2, (height - shown_->height) / 2);
    if (hasFocus_) drawChild(*caretBar_, 2 + beforeCaret_->width - FlxText::gutter * 2 + 1, 2);
}

void FlxUIInputText::destroy() {
    if (hasFocus_) {
        // The flag is cleared directly, not through setFocus, so onFocusLost does not run during
        // teardown.
        hasFocus_ = false;
        InputSystem::setTextFocus({});
    }
    FlxUIWidget::destroy();
}
