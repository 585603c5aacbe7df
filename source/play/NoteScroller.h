// Notes on their way to the receptors: the due note is spawned (one per frame, 3500 ms ahead), every
// live note is placed on its lane by the song time (sustain trails clipped at the receptor line), the
// opponent sings its notes as they arrive, and player notes that pass their window unhit are missed.
#pragma once

#include <memory>

class Note;
class PlayState;

class NoteScroller {
public:
    explicit NoteScroller(PlayState& play);

    void spawnDue();      // at most one note per frame
    void stepNotes();     // every live note, in group order
    void restCpuStrums(); // lit opponent receptors go back to "static" when their animation ends

    static constexpr double spawnAheadMs = 3500;
    // The chart's speed unless the player set one, rounded to two decimals.
    static double scrollSpeed();

private:
    void step(const std::shared_ptr<Note>& note);
    void place(Note& note, int lane);
    void clipSustain(Note& note, int lane);
    void opponentHit(const std::shared_ptr<Note>& note, int lane);
    void followReceptor(Note& note, int lane);
    void passedUnhit(const std::shared_ptr<Note>& note, int lane);
    void removeNote(const std::shared_ptr<Note>& note, bool destroy);

    PlayState& play_;
};
