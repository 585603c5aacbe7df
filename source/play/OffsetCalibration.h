// An offset calibration run: a song played without the saved note offset, whose tap hits' timing
// errors give the offset the player needs. At the song's end their mean becomes the save field
// "offset", written to disk at once, and the options screen returns with the menu music.
#pragma once

class PlayState;

struct OffsetCalibration {
    // A tap hit of the run, `errorMs` late (negative: early): it joins the play's `hits`, and
    // `offsetTest` becomes their mean rounded half up to 2 decimals.
    static void addHit(PlayState& play, double errorMs);
    // The run's end: the menu music, the options screen, and the offset stored and flushed when
    // the run had a hit (without one the saved offset stays).
    static void finish(PlayState& play);
};
