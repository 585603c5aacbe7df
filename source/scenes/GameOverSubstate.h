// The overlay of a lost song: the player character falls to the loss sound, then sways on the beats
// of the looping game-over music; accept retries the song, back leaves for the menus.
#pragma once

#include <memory>
#include <string>

#include "shell/MusicBeatSubstate.h"

class Boyfriend;
class FlxObject;

class GameOverSubstate : public MusicBeatSubstate {
public:
    // (x, y): where the player character stood on the gameplay screen.
    GameOverSubstate(double x, double y);

    std::shared_ptr<Boyfriend> bf;
    std::shared_ptr<FlxObject> camFollow;  // the character's graphic midpoint, for the camera
    std::string stageSuffix;               // "-pixel" for the pixel-art character, appended to the audio names
    bool startVibin = false;               // the loop music runs: beats replay the loop animation
    bool isEnding = false;                 // retry chosen: further accepts and beats do nothing

    static constexpr double retryWaitS = 0.7;  // after accept, before the fade
    static constexpr double retryFadeS = 2;

    void update(double elapsed) override;
    void beatHit() override;
    void endBullshit();  // the retry

    // "bf-pixel-dead" for the pixel-art player "bf-pixel", else "bf".
    static std::string deadCharacterFor(const std::string& player);
};
