// The gameplay screen as a test's first screen, and charts built in code.
#include "support/PlaySession.h"

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "play/SongEnd.h"
#include "render/FlxCamera.h"
#include "rhythm/Song.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"

namespace PlaySession {

// Builds the harness options that open the gameplay screen directly, and supplies helpers for
// running that screen and for building charts without a file. The work sits in the initialState
// callback, which loads assets, prepares the save and writes PlayState's statics before
// constructing the screen. A value made by chart can be passed as Setup::song, which bypasses
// loading by title and difficulty.
TestHarness::Options options(Setup setup) {
    TestHarness::Options options;
    options.loopbackAudio = true;  // sound positions move with the harness clock
    // The setup is moved into the callback because the callback outlives this function's
    // parameter.
    options.initialState = [setup = std::move(setup)]() -> std::shared_ptr<FlxState> {
        for (const auto& library : Assets::defaultLibraries()) Assets::loadManifest(library);
        VeskEngineData::bindSave();
        PlayerSettings::init();
        // The test's settings go in after the save is bound and before initSave, so they are
        // already present when initSave runs.
        for (const auto& [field, value] : setup.settings) FlxG::save.set(field, value);
        VeskEngineData::initSave();
        Paths::setCurrentLevel("week" + std::to_string(setup.storyWeek));
        // Only a null song is looked up, with the title and difficulty forming the chart name;
        // otherwise the given value is used and difficulty still goes into storyDifficulty.
        PlayState::SONG = setup.song.is_null()
                              ? Song::loadFromJson(Highscore::formatSong(SongEnd::scoreKey(setup.title), setup.difficulty),
                                                   setup.title)
                              : setup.song;
        PlayState::isStoryMode = setup.storyMode;
        PlayState::storyWeek = setup.storyWeek;
        PlayState::storyDifficulty = setup.difficulty;
        PlayState::storyPlaylist = setup.storyPlaylist;
        PlayState::startTime = setup.startTime;
        PlayState::isSM = false;
        PlayState::loadRep = false;
        PlayState::songOffset = 0;
        // Runs after all the statics above are written, so a test can override any of them here.
        if (setup.beforeCreate) setup.beforeCreate();
        return std::make_shared<PlayState>();
    };
    return options;
}

void stopDrawing(PlayState& play) {
    play.visible = false;
    // Either camera pointer may be null, so each is tested before it is hidden.
    if (play.camGame) play.camGame->visible = false;
    if (play.camHUD) play.camHUD->visible = false;
}

std::vector<std::string> notPreloaded(const TestHarness& harness) {
    std::vector<std::string> lines;
    // Matches on part of the trace text, so rewording that trace in the engine would make this
    // return an empty list.
    for (const auto& line : harness.traces())
        if (line.text.find("was not preloaded") != std::string::npos) lines.push_back(line.text);
    return lines;
}

bool readDialogue(TestHarness& harness, PlayState& play, double limitS, double frameS) {
    for (int frame = 0; frame < limitS / frameS && !play.startedCountdown; ++frame) {
        // SPACE goes down on frames 0, 10, 20 and up on 2, 12, 22, giving a separate press every
        // ten frames. The release does not depend on inCutscene, so a key pressed just before the
        // cutscene ends can still come up.
        if (frame % 10 == 0 && play.inCutscene) harness.keyDown(FlxKey::SPACE);
        if (frame % 10 == 2) harness.keyUp(FlxKey::SPACE);
        harness.step(frameS);
    }
    return play.startedCountdown;
}

Value chart(const std::vector<FixtureSection>& sections, double bpm, double speed, const std::string& title,
            bool needsVoices) {
    Value notes = Value::array();
    for (const auto& section : sections) {
        Value entries = Value::array();
        // Times are copied unchanged, not counted from the section's start: a note at 2500 ms with
        // lane 2 and no sustain becomes [2500, 2, 0] in whichever section holds it.
        for (const auto& note : section.notes) entries.push_back(Value::array({note.timeMs, note.lane, note.sustainMs}));
        notes.push_back({{"sectionNotes", entries},
                         {"lengthInSteps", 16},
                         {"typeOfSection", 0},
                         {"mustHitSection", section.mustHit},
                         {"bpm", bpm},
                         {"changeBPM", false},
                         {"altAnim", section.altAnim}});
    }
    // With no sections, notes is still an array, just an empty one. The players and stage are
    // fixed, so charts differ only in the arguments.
    Value song = {{"song", title},   {"notes", notes},     {"bpm", bpm},          {"needsVoices", needsVoices},
                  {"speed", speed},  {"player1", "bf"},    {"player2", "gf"},     {"gfVersion", "gf"},
                  {"noteStyle", "normal"}, {"stage", "stage"}, {"validScore", true}};
    return song;
}

}  // namespace PlaySession
