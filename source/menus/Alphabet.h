// Text in the bitmap font: one AlphaCharacter per drawable character, members of one sprite group,
// laid out at once (menus) or typed out on a timer over several rows; a menu row glides toward the
// place given by its offset from the selected row.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/FlxTypedSpriteGroup.h"
#include "menus/AlphaCharacter.h"

class FlxTimer;

class Alphabet : public FlxTypedSpriteGroup<FlxSprite> {
public:
    // An empty text lays out nothing; a typed one starts its timer at once.
    Alphabet(double x, double y, const std::string& text = "", bool bold = false, bool typed = false);
    ~Alphabet() override;

    std::string text;        // the text shown
    std::string _finalText;  // the text being laid out
    bool isBold = false;
    bool isMenuItem = false;  // update eases the text toward its row
    double targetY = 0;       // rows from the selected one (0 selected, 1 below, -1 above)
    double yMulti = 1;        // typed text: row multiplier of the current row
    std::vector<std::string> splitWords;
    std::vector<std::shared_ptr<AlphaCharacter>> listOAlphabets;  // every glyph, in creation order
    std::shared_ptr<AlphaCharacter> lastSprite;
    bool lastWasSpace = false;  // a gap is owed before the next glyph
    bool xPosResetted = false;  // typed text: the next glyph starts a row
    double pastX, pastY;        // construction position, restored by reType

    void addText();         // lays _finalText out at once, on one line
    void startTypedText();  // types `text` out, one character per tick
    void reType(const std::string& newText);
    void update(double elapsed) override;
    void destroy() override;  // also stops a typing timer still running

    // The typing timer (inspection); null for a text laid out at once.
    const std::shared_ptr<FlxTimer>& typingTimer() const { return typingTimer_; }

private:
    struct TypingRun {
        std::size_t index = 0;
        double xPos = 0;  // px, text coordinates
        int row = 0;
    };
    void typeNext(TypingRun& run);
    // The right edge of the last glyph in the text's own coordinates.
    double lastSpriteRight() const;
    void stopTyping();

    std::shared_ptr<FlxTimer> typingTimer_;
};
