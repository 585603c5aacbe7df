// What the two story endings share: a centred ending picture, the story text that bobs 15 px down
// and back every 3.4 s, and the leave to the main menu at 120 bpm.
#pragma once

#include <memory>
#include <string>

#include "shell/MusicBeatState.h"

class FlxSprite;
class FlxText;

class StoryEndingScreen : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    std::shared_ptr<FlxText> txt;  // the story text

protected:
    // An image of library "shared", antialiased, centred on both axes, added.
    std::shared_ptr<FlxSprite> addPicture(const std::string& key);
    // The story text at topY, added, and its bobbing between topY and topY + 15 (forever).
    void addStoryText(const std::string& text, double topY);
    // The defaults as transitions, the song clock to 120 bpm, then the main menu.
    void leave();
};
