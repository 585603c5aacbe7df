// The player's character: its hold timer, the idle after a miss and the death loop run before the
// shared character rules.
#pragma once

#include "characters/Character.h"

class Boyfriend : public Character {
public:
    Boyfriend(double x, double y, const std::string& character = "bf");

    bool stunned = false;  // set by the gameplay screen when the player dies

    void update(double elapsed) override;

    static void registerReflection();
};
