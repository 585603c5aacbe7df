// A video behind the characters, started by a song's script: the player, the sprite showing its
// frames, the window focus listeners that pause the song while it plays, and its removal when it
// ends. A new video, the chart editor, the song's end and leaving the song stop the player and free
// it with its sprite. Script sprites come and go here too.
#pragma once

#include <memory>
#include <string>

#include "media/WebmHandler.h"

class FlxBasic;
class PlayState;

struct BackgroundVideo {
    // Plays `path` (a relative path inside assets/videos/ ending in ".webm") behind the characters in
    // place of any earlier video; paused until the song starts. Any other path is traced and ignored.
    // A file that cannot be played leaves an empty player that never ends; the song goes on.
    static void start(PlayState& play, const std::string& path);
    static bool isAcceptedPath(const std::string& path);

    // Frame loop: a video that reached its end leaves the screen, once.
    static void removeIfEnded(PlayState& play);
    // Song start: a video requested during the count-in starts now.
    static void resumeAtSongStart(PlayState& play);
    // Chart editor key, end of the song, and leaving the song (restart, exit, any switch away): the
    // player stops and is freed with its sprite.
    static void stopForEditor(PlayState& play);
    static void stopAtSongEnd(PlayState& play);
    static void stopOnLeaving(PlayState& play);

    // A script's object joins the end of the display list; removing leaves its slot empty.
    static void addObject(PlayState& play, const std::shared_ptr<FlxBasic>& object);
    static void removeObject(PlayState& play, const std::shared_ptr<FlxBasic>& object);

    static constexpr const char* placeholderPath = "assets/videos/daWeirdVid/dontDelete.webm";
    static constexpr const char* folder = WebmHandler::videoFolder;
};
