// Fixtures of the stage tests: a fast chart on any layout with the characters of that layout's week,
// a song screen started on it, and one whose beat the test sets.
#pragma once

#include <map>
#include <string>

#include <cmath>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "play/PlayState.h"
#include "play/stage/BeatHandler.h"
#include "reflect/Value.h"
#include "render/FlxCamera.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "support/PlaySession.h"

namespace StageFixture {

// The cast a layout is seen with in its week.
struct Cast {
    std::string player1, player2, gfVersion;
    int week;
};
inline const std::map<std::string, Cast>& casts() {
    static const std::map<std::string, Cast> table{
        {"stage", {"bf", "dad", "gf", 1}},
        {"halloween", {"bf", "spooky", "gf", 2}},
        {"philly", {"bf", "joss", "gf", 3}},
        {"limo", {"bf-car", "mom-car", "gf-car", 4}},
        {"mall", {"bf-christmas", "parents-christmas", "gf-christmas", 5}},
        {"mallEvil", {"bf-christmas", "monster-christmas", "gf-christmas", 5}},
        {"school", {"bf-pixel", "senpai", "gf-pixel", 6}},
        {"schoolEvil", {"bf-pixel", "spirit", "gf-pixel", 6}},
        {"space", {"bf", "zarn", "gf", 7}},
        {"darkSpace", {"bf", "ac-zarn", "gf", 8}},
        {"oblivion", {"bf", "ac-zarn", "gf", 8}},
        {"metro", {"bf", "kelvane", "gf", 0}},
    };
    return table;
}

// A chart of `sections` sections at `bpm` on the stage, with a player note every beat (bot play hits
// them) and one opponent note a section. `title` is the chart's song name; the audio is Tutorial's.
inline Value chart(const std::string& stage, const std::string& title, double bpm = 600, int sections = 20) {
    const Cast& cast = casts().at(stage);
    std::vector<PlaySession::FixtureSection> list;
    const double beatMs = 60000 / bpm;
    for (int s = 0; s < sections; ++s) {
        PlaySession::FixtureSection section;
        section.mustHit = s % 2 == 0;
        for (int b = 0; b < 4; ++b) section.notes.push_back({(s * 4 + b) * beatMs, b % 4});
        list.push_back(section);
    }
    Value song = PlaySession::chart(list, bpm, 1, "Tutorial");
    song["song"] = title;
    song["stage"] = stage;
    song["player1"] = cast.player1;
    song["player2"] = cast.player2;
    song["gfVersion"] = cast.gfVersion;
    return song;
}

inline PlaySession::Setup setup(const std::string& stage, const std::string& title = "Stage Walk", bool distractions = true) {
    PlaySession::Setup s;
    s.song = chart(stage, title);
    s.storyWeek = casts().at(stage).week;
    s.settings = {{"botplay", true}, {"distractions", distractions}};
    return s;
}

// How many listed sounds of that sound asset are playing; a sound is known by its length (the stage
// sounds' lengths differ).
inline int playing(const std::string& key, const Library& library = {}) {
    const auto sound = Assets::getSound(Paths::sound(key, library));
    int count = 0;
    for (const auto& s : FlxG::sound.list.members())
        if (s->playing() && std::abs(s->length() - sound->length()) < 0.5) ++count;
    return count;
}

// A song screen whose clock is held before the song (its countdown never runs the clock), so a test sets
// the beat itself; the frame loop, timers and tweens run on as the harness steps. The first frame has
// taken the song's preloaded sounds and started the count-in, so the scene plays as in a song: what
// was not preloaded plays silent.
struct HeldScreen {
    explicit HeldScreen(PlaySession::Setup setup)
        : h(PlaySession::options(std::move(setup))), play(h.stateAs<PlayState>()) {
        // These tests read the scene's state; drawing it would only cost time.
        play->camGame->visible = play->camHUD->visible = false;
        h.step();
        play->startedCountdown = false;
        h.step();
    }
    // The beat handler's run for beat b of `song` (the song's title as the chart writes it).
    void beat(int b, const std::string& song) {
        play->curSong = song;
        play->curBeat = b;
        play->curStep = 4 * b;
        BeatHandler::beatHit(*play);
    }
    TestHarness h;
    std::shared_ptr<PlayState> play;
};

}  // namespace StageFixture
