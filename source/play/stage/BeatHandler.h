// What happens on every beat of a song: notes kept in drawing order, the script told the beat, the
// characters back to idle, camera bumps, icon pulses, the girlfriend's dance, the song-specific beat
// animations and sounds, and the stage's beat effects.
#pragma once

class PlayState;
class SongPreload;

class BeatHandler {
public:
    static void beatHit(PlayState& play);
    // The sounds the song's beats play, for the song's loaders.
    static void listAssets(const PlayState& play, SongPreload& preload);

private:
    static void sortNotes(PlayState& play);
    static void tellScript(PlayState& play);
    static void opponentIdle(PlayState& play);
    static void bumpCameras(PlayState& play);
    static void pulseIcons(PlayState& play);
    static void songBeats(PlayState& play);
};
