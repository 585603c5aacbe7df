// Playing a saved replay back on the song screen: the replay's settings replace the player's, the
// computer player hits the notes the replay recorded at the moments they were hit, and each hit
// takes the recorded timing error and judgement. A note is matched to its entry by lane and chart
// time (strum time without the offsets of the play), so chords find their own entries and a changed
// offset loses nothing. Taps are hit where key presses are judged (before the frame's misses),
// held segments where holds are (after them), so hits and misses keep the play's order.
#pragma once

#include <optional>
#include <string>

#include "reflect/Value.h"

class Note;
class PlayState;

struct ReplayPlayback {
    // Set-up: scroll direction, safe frames (the hit windows too) and bot play from PlayState::rep's record.
    static void takeSettings();
    // A record's safe frames: its "sf" when a whole number from 1 to 20, else 10 (traced).
    static int safeFrames(const Value& record);

    // The entry of PlayState::rep recorded for a note, or nullopt.
    static std::optional<std::size_t> entryOf(const Note& note);
    struct Hit {
        double errorMs = 0;   // the recorded timing error (0 when the entry has none)
        std::string rating;   // the recorded judgement; empty (no rating) when there is none
    };
    // What the replay says of a note hit in playback.
    static Hit recordedHit(const Note& note);

    // Start of a frame: the taps the replay hit up to frameEndMs (the song position the frame ends at).
    static void playTaps(PlayState& play, double frameEndMs);
    // End of a frame (the computer player): the sustain segments the replay held up to now.
    static void playSegments(PlayState& play);

    // The first songNotes entry whose time is exactly timeMs (null when none), and its index (-1).
    static Value findByTime(double timeMs);
    static int findByTimeIndex(double timeMs);
};
