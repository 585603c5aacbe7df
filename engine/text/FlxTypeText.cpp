// Typing and erasing one code point at a time on the text's update.
#include "text/FlxTypeText.h"

#include "core/FlxG.h"
#include "input/FlxKeyboard.h"
#include "math/FlxRandom.h"
#include "sound/FlxSound.h"

// start and erase only set flags and reset the timer; update then moves shown_ by one code point
// per step, and show passes the matching prefix of finalText_ to setText, which lays it out.
// Completion callbacks run inside update's loop, which reads the flags and delays again after each
// step, so a callback may start or erase the text itself.
FlxTypeText::FlxTypeText(double x_, double y_, double width_, std::string text, int size)
    : FlxText(x_, y_, width_, "", size) {
    resetText(text);
}

void FlxTypeText::resetText(const std::string& text) {
    finalText_ = text;
    boundaries_.clear();
    // A code point ends where the next byte is not a UTF-8 continuation byte (10xxxxxx). The bytes
    // C3 A9 61 give the boundaries 2 and 3, so a cut never splits a character.
    for (size_t i = 0; i < text.size(); ++i)
        if (i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) boundaries_.push_back(i + 1);
    typing_ = erasing_ = false;
    show(0);
}

void FlxTypeText::show(size_t characters) {
    shown_ = std::min(characters, boundaries_.size());
    setText(finalText_.substr(0, shown_ == 0 ? 0 : boundaries_[shown_ - 1]));
}

void FlxTypeText::start(double delay_, bool forceRestart, bool autoErase, std::vector<int> keys,
                        std::function<void()> callback) {
    delay = delay_;
    autoErase_ = autoErase;
    skipKeys = std::move(keys);
    if (callback) completeCallback = std::move(callback);
    if (forceRestart) show(0);
    typing_ = true;
    erasing_ = false;
    paused = false;
    timer_ = 0;
}

void FlxTypeText::erase(double eraseDelay_, bool forceRestart, std::function<void()> callback) {
    eraseDelay = eraseDelay_;
    if (callback) eraseCallback = std::move(callback);
    if (forceRestart) show(boundaries_.size());
    typing_ = false;
    erasing_ = true;
    paused = false;
    timer_ = 0;
}

void FlxTypeText::skip() {
    if (!typing_) return;
    show(boundaries_.size());
    // With everything shown, typeOne skips the reveal and its sound and goes straight to
    // completion.
    typeOne();  // completes
}

void FlxTypeText::typeOne() {
    if (shown_ < boundaries_.size()) {
        show(shown_ + 1);
        if (!sounds.empty()) {
            if (auto& sound = FlxG::random.getObject(sounds)) sound->play(true);
        }
    }
    if (shown_ < boundaries_.size()) return;
    // Cleared before the callback so that a start call made there is not undone.
    typing_ = false;
    if (completeCallback) completeCallback();
    // erase zeroes the timer, so time left over from typing does not count towards the first
    // erased character.
    if (autoErase_) erase(eraseDelay);
}

void FlxTypeText::update(double elapsed) {
    if (!destroyed() && !paused) {
        if (typing_ && !skipKeys.empty() && FlxG::keys.anyJustPressed(skipKeys)) {
            skip();
        } else if (typing_ || erasing_) {
            timer_ += elapsed;
            double step = typing_ ? delay : eraseDelay;
            // One character per step; a zero step types everything in this update.
            while ((typing_ || erasing_) && (step <= 0 || timer_ + 1e-9 >= step)) {
                // The remainder carries over: a delay of 0.05 and an update of 0.12 type two
                // characters and leave 0.02. The small tolerance in the loop condition absorbs
                // rounding.
                timer_ = step > 0 ? timer_ - step : 0;
                if (typing_) {
                    typeOne();
                } else if (shown_ > 0) {
                    show(shown_ - 1);
                }
                if (erasing_ && shown_ == 0) {
                    erasing_ = false;
                    if (eraseCallback) eraseCallback();
                }
                step = typing_ ? delay : eraseDelay;
            }
        }
    }
    FlxText::update(elapsed);
}
