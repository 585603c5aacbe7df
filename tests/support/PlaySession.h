// Starts the engine straight on the gameplay screen: the save slot bound in the test's user folder
// and filled with the defaults (plus the test's own settings), the players set up, every asset
// library loaded and the hand-over statics written; then PlayState is the first screen.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "reflect/Value.h"
#include "support/TestHarness.h"

class PlayState;

namespace PlaySession {

struct Setup {
    Value song;                               // the chart's "song" object; null: `title` at `difficulty`
    std::string title = "Tutorial";
    int difficulty = 1;
    bool storyMode = false;
    int storyWeek = 0;
    std::vector<std::string> storyPlaylist;  // story mode: the week's songs, the current one first
    double startTime = 0;                    // ms
    std::map<std::string, Value> settings;   // save fields written before the screen is made
    std::function<void()> beforeCreate;      // last word before the screen is made
};

// Harness options whose first screen is the gameplay screen of `setup`.
TestHarness::Options options(Setup setup);

// Stops the screen from drawing (its cameras too): a frame then costs only its updates.
void stopDrawing(PlayState& play);
// What the screen asked for while a song played but had not preloaded (the engine traces each such
// sound or image instead of decoding it on the main thread): empty when the song loaded it all in time.
std::vector<std::string> notPreloaded(const TestHarness& harness);
// A story song opens with its intro and dialogue box: steps until its countdown starts, reading the box
// with SPACE (ENTER would pause the song as it starts); false if it has not started within limitS.
bool readDialogue(TestHarness& harness, PlayState& play, double limitS = 30);

// A chart built in code: one section per group of notes, each note [time ms, chart lane, sustain ms].
struct FixtureNote {
    double timeMs;
    int lane;  // 0..3 the section's side, 4..7 the other side
    double sustainMs = 0;
};
struct FixtureSection {
    bool mustHit = true;
    std::vector<FixtureNote> notes;
    bool altAnim = false;
};
// title names the song whose audio plays; needsVoices false keeps the vocals out.
Value chart(const std::vector<FixtureSection>& sections, double bpm = 120, double speed = 1,
            const std::string& title = "Tutorial", bool needsVoices = false);

}  // namespace PlaySession
