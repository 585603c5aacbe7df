// A one-line text field. A click inside gives it the keyboard focus and SDL text input; a click
// elsewhere or ENTER takes the focus away. Typing inserts at the caret; BACKSPACE, DELETE, LEFT and
// RIGHT edit. After every change callback(text, action) runs with "input", "backspace", "delete" or
// "enter". Setting the text by code sends nothing; key states still reach FlxG::keys while focused.
#pragma once

#include <functional>
#include <string>

#include "ui/FlxUIWidget.h"

class FlxUIInputText : public FlxUIWidget {
public:
    FlxUIInputText(double x, double y, double width = 150, const std::string& text = "", int size = 8);
    ~FlxUIInputText() override;

    std::function<void(const std::string& text, const std::string& action)> callback;
    std::function<void()> onFocusLost;  // the widget that owns the field (a stepper) confirms its text

    const std::string& text() const { return text_; }
    void setText(const std::string& text);  // caret to the end; no callback
    std::size_t caretIndex() const { return caret_; }  // byte offset
    bool hasFocus() const { return hasFocus_; }
    void setFocus(bool focus);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    void typed(const std::string& utf8);
    void handleEditKeys();
    std::size_t previousCharStart(std::size_t index) const;
    std::size_t nextCharStart(std::size_t index) const;
    void changed(const std::string& action);
    void refreshShown();

    std::string text_;
    std::size_t caret_ = 0;
    bool hasFocus_ = false;
    std::shared_ptr<FlxSprite> back_, focusedBack_, caretBar_;
    std::shared_ptr<FlxText> shown_, beforeCaret_;
};
