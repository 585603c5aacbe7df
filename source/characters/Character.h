// A singing character built from a roster key: its atlas, animations and per-animation drawing offsets,
// the idle step taken on beats and the per-frame return to idle after singing.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "display/FlxSprite.h"

class Character : public FlxSprite {
public:
    // Builds the key's look completely; a key outside the roster gets no atlas and no animations.
    Character(double x, double y, const std::string& character = "bf", bool isPlayer = false);

    std::map<std::string, std::pair<double, double>> animOffsets;  // px; positive moves the drawing left / up
    bool debugMode = false;
    bool isPlayer = false;
    std::string curCharacter = "bf";
    double holdTimer = 0;  // s the current singing has lasted
    bool canSing = true;   // false: a running "sing…" animation is not interrupted
    bool danced = false;   // left/right phase of the two-animation dancers

    void addOffset(const std::string& name, double x = 0, double y = 0);
    // images/characters/<key>Offsets.txt of "shared": "name x y" per line; unreadable numbers read 0.
    void loadOffsetFile(const std::string& character);
    void playAnim(const std::string& animName, bool force = false, bool reversed = false, int frame = 0);
    void dance(bool forced = false);
    void update(double elapsed) override;

    // The name of the animation now playing, "" when there is none.
    std::string currentAnimName() const;
    bool currentAnimFinished() const;

    static void registerReflection();
    // Every key the roster builds, in byte order.
    static std::vector<std::string> rosterKeys();
    // The image id of the key's atlas ("" outside the roster, or when its picture comes from the
    // start-up image cache), for loading it ahead of the character.
    static std::string atlasImage(const std::string& key);

private:
    void buildRoster();
    void mirrorForPlayerSide();
    void swapFrames(const std::string& a, const std::string& b);
    void scaleBy(double factor);
};
