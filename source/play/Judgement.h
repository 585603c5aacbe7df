// Hits and misses turned into the song's statistics: the rating of a hit by its timing error, score,
// health, combo, accuracy, the replay record, the player's sing and miss poses and the rating popup.
#pragma once

#include <memory>

class Note;
class PlayState;
class RatingPopup;
class SongPreload;

class Judgement {
public:
    explicit Judgement(PlayState& play);
    ~Judgement();

    void listAssets(SongPreload& preload) const;  // rating, combo and digit images and the miss sounds

    // A hit of a player note at song position atMs (a press's own moment, or the frame's position).
    void goodNoteHit(const std::shared_ptr<Note>& note, double atMs, bool resetMashViolation = true);
    // A tap hit: rated, scored and shown.
    void popUpScore(Note& note, double atMs);
    // A miss in a lane, of a note or of a press that found none (at song position atMs).
    void noteMiss(int lane, const std::shared_ptr<Note>& note, double atMs);
    void updateAccuracy();

private:
    void sing(int lane, const char* suffix);
    PlayState& play_;
    std::unique_ptr<RatingPopup> popup_;
};
