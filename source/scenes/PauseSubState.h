// The overlay over a paused song: resume, restart or leave for the menus, with the song's name and
// difficulty, its own music, and left/right shifting the song's additive note offset by 1 ms (which
// renames the song's offset marker and takes "Resume" away, as the song's notes keep their times).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "shell/MusicBeatSubstate.h"

class Alphabet;
class FlxSound;
class FlxText;

class PauseSubState : public MusicBeatSubstate {
public:
    // (x, y): the player character's screen position; not used here.
    PauseSubState(double x, double y);

    std::shared_ptr<FlxTypedGroup<Alphabet>> grpMenuShit;  // one row per entry of menuItems
    std::vector<std::string> menuItems;                    // the entries now offered
    int curSelected = 0;
    std::shared_ptr<FlxSound> pauseMusic;
    std::shared_ptr<FlxText> perSongOffset;  // the offset line
    bool offsetChanged = false;              // the offset changed in this pause: the rows were rebuilt

    static const std::vector<std::string> fullMenu;          // "Resume", "Restart Song", "Exit to menu"
    static const std::vector<std::string> menuAfterOffset;   // without "Resume"
    static constexpr const char* renameFailedText = "Could not rename the offset marker";

    void changeSelection(int change = 0);
    void update(double elapsed) override;
    void destroy() override;

    static std::string offsetLine(double offsetMs);

private:
    void buildRows();
    void drawOnLastCamera();
    void offsetStep(int deltaMs);
    void choose(const std::string& entry);
    static void videoOff();

};
