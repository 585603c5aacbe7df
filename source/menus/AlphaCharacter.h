// One glyph of the bitmap font: a sprite cut from the "alphabet" atlas, given the animation of its
// character (bold, plain letter, digit or symbol) and, for plain letters, its place on the baseline.
#pragma once

#include <string>

#include "display/FlxSprite.h"

class AlphaCharacter : public FlxSprite {
public:
    static const std::string alphabet;  // "a".."z"
    static const std::string numbers;   // "1234567890"
    static const std::string symbols;   // the symbols of typed text; the last one is a space

    // The glyph at (x, y) with the atlas's frames and no animation yet.
    AlphaCharacter(double x, double y);

    int row = 0;  // text row of a typed glyph; moves plain letters down by 60 px per row

    // Each takes a one-character string.
    void createBold(const std::string& letter);
    void createLetter(const std::string& letter);   // plain: bottom on the line 110 px below the text's top
    void createNumber(const std::string& digit);
    void createSymbol(const std::string& symbol);

private:
    void playPrefix(const std::string& name, const std::string& prefix);
};
