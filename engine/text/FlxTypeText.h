// A text that types itself: one more character every `delay` s in its update, with an optional
// random typing sound per character, skip keys and erasing after completion.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "text/FlxText.h"

class FlxSound;

class FlxTypeText : public FlxText {
public:
    FlxTypeText(double x, double y, double width, std::string text, int size = 8);

    // The text to type; what is shown becomes empty.
    void resetText(const std::string& text);
    // Starts typing from the beginning (or continues, unless forceRestart).
    void start(double delay = 0.05, bool forceRestart = false, bool autoErase = false,
               std::vector<int> skipKeys = {}, std::function<void()> callback = nullptr);
    void skip();  // shows the whole text at once (completing it)
    void erase(double eraseDelay = 0.02, bool forceRestart = false, std::function<void()> callback = nullptr);

    double delay = 0.05;       // s per typed character
    double eraseDelay = 0.02;  // s per erased character
    bool paused = false;
    std::vector<int> skipKeys;  // key codes that finish the typing at once
    std::vector<std::shared_ptr<FlxSound>> sounds;  // each typed character restarts one, chosen at random
    std::function<void()> completeCallback;
    std::function<void()> eraseCallback;

    const std::string& finalText() const { return finalText_; }
    size_t shownLength() const { return shown_; }  // characters (code points) shown

    void update(double elapsed) override;

private:
    void show(size_t characters);
    void typeOne();

    std::string finalText_;
    std::vector<size_t> boundaries_;  // byte offset after each code point
    size_t shown_ = 0;
    bool typing_ = false, erasing_ = false, autoErase_ = false;
    double timer_ = 0;  // s since the last character
};
