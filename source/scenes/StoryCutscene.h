// What the three story cutscenes share: the "Press enter to skip" hint that fades after 1.5 s, a
// timeline of one-shot timers counted from create, and the skip on ACCEPT that leaves for a new
// gameplay screen (the chart is already set). Leaving is not guarded: while the exit fade runs the
// screen ignores further switch requests, so repeats are harmless.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/FlxAxes.h"
#include "shell/MusicBeatState.h"

class FlxSprite;
class FlxText;

class StoryCutscene : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    void update(double elapsed) override;  // ACCEPT leaves, then the base update

    std::shared_ptr<FlxText> skipHint;

protected:
    // The hint, added on top (alpha 0.7), with its fade to 0 over 1 s from 1.5 s.
    void addSkipHint();
    // Runs action once, seconds after now (the engine drops pending timers at a screen switch).
    void at(double seconds, std::function<void()> action);
    // A one-shot sound of library "shared".
    static void playSound(const std::string& key, double volume);
    // A sprite of a shared atlas and its animations: (name, frame prefix, frames per second, looped).
    struct Animation {
        const char* name;
        const char* prefix;
        double fps;
        bool looped;
    };
    // Such a sprite at (x, y), scaled to `scale` times its width, smoothed, added on top, centred on
    // `centre` and playing its first animation.
    std::shared_ptr<FlxSprite> addAnimated(double x, double y, const std::string& atlas,
                                           const std::vector<Animation>& animations, double scale,
                                           FlxAxes centre);
    // The defaults as transitions, then the loading switch to a new gameplay screen, stopping the music.
    void leave();
    void leaveAt(double seconds);
};
