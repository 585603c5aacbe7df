// The chart preview over the free-play list: the selected chart's player notes scroll up to four
// receptors in time with the song's instrumental and voices, on a zoomed-out camera over a dark
// backdrop; nothing is judged. SPACE (or gamepad X) fades it out. No key of the list opens it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FlxSubState.h"
#include "core/FlxTypedGroup.h"
#include "reflect/Value.h"

class FlxCamera;
class FlxSound;
class FlxSprite;
class Note;

class DiffOverview : public FlxSubState {
public:
    explicit DiffOverview(int bgColor = 0) : FlxSubState(bgColor) {}

    static std::shared_ptr<FlxTypedGroup<FlxSprite>> playerStrums;  // lanes 0..3; replaced by each preview

    Value SONG;  // the previewed chart
    std::shared_ptr<FlxTypedGroup<Note>> notes;       // on screen
    std::vector<std::shared_ptr<Note>> unspawnNotes;  // not yet on screen, earliest first
    std::shared_ptr<FlxSound> vocals;
    std::shared_ptr<FlxCamera> camHUD;   // receptors, notes and backdrop
    std::shared_ptr<FlxCamera> camGame;  // the default camera while the preview is open
    std::shared_ptr<FlxSprite> strumLine;  // never shown: its y is the receptor line
    std::shared_ptr<FlxSprite> blackBox;
    int currentStep = 0, oldStep = 0;
    int frames = 0;               // updates seen, up to warmUpFrames
    bool stopDoingShit = false;   // closed: no per-frame work any more

    static constexpr int warmUpFrames = 10;
    static constexpr double spawnAheadMs = 3500;

    // Without a chart at the selected difficulty the preview closes again at once (traced).
    void create() override;
    void generateSong(const std::string& dataPath);
    void update(double elapsed) override;
    void stepHit();
    void updateCurStep();
    void resyncVocals();
    void quit();  // fades out; the preview stays open, inert, until the list closes it
    void endSong() {}
    // The two cameras leave the engine's list and the cameras drawn by default before come back.
    void destroy() override;

private:
    void addReceptors();
    void moveNotes();
    std::vector<std::shared_ptr<FlxCamera>> previousDefaults_;
};
