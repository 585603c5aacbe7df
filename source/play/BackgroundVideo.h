// A video behind the characters, started by a song's script: the player, the sprite showing its
// frames, the window focus listeners that pause the song while it plays, and its removal when it
// ends, when the chart editor opens or when the song ends. Script sprites come and go here too.
#pragma once

#include <memory>
#include <string>

class FlxBasic;
class PlayState;

struct BackgroundVideo {
    // Plays `path` (a relative path inside assets/videos/ ending in ".webm") behind the characters;
    // paused until the song starts. Any other path is traced and ignored.
    static void start(PlayState& play, const std::string& path);
    static bool isAcceptedPath(const std::string& path);

    // Frame loop: a video that reached its end leaves the screen, once.
    static void removeIfEnded(PlayState& play);
    // Song start: a video requested during the count-in starts now.
    static void resumeAtSongStart(PlayState& play);
    // Chart editor key: the video stops and leaves the screen.
    static void stopForEditor(PlayState& play);
    // End of the song: the video stops and its sprite leaves the screen.
    static void stopAtSongEnd(PlayState& play);

    // A script's object joins the end of the display list; removing leaves its slot empty.
    static void addObject(PlayState& play, const std::shared_ptr<FlxBasic>& object);
    static void removeObject(PlayState& play, const std::shared_ptr<FlxBasic>& object);

    static constexpr const char* placeholderPath = "assets/videos/daWeirdVid/dontDelete.webm";
    static constexpr const char* folder = "assets/videos/";
};
