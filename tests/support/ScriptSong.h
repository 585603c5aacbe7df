// A song with a script dropped in, as a player would: a working folder whose assets/ and manifest/
// lead (by links) to the build's generated tree, with assets/data/<song key>/ a real folder that
// holds the song's own files plus the test's script and images. The process moves into that folder,
// so it is both the asset root and the working folder the script's images are read from.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reflect/Dynamic.h"
#include "support/PlaySession.h"

namespace ScriptSong {

// Lays the folder out and returns its path (ending in '/'). files: name inside the song's data
// folder -> contents ("modchart.lua" is the script).
std::string layOut(const std::string& songKey, const std::map<std::string, std::string>& files);
// PNG bytes of a width×height image of one colour (ARGB).
std::string png(int width, int height, uint32_t argb);
// A fixture file of tests/data/modchart/.
std::string fixture(const std::string& name);

// A short song (tutorial's audio) whose script is `script`, in bot play unless the setup says
// otherwise, on the gameplay screen of a fresh harness.
struct Scripted {
    explicit Scripted(const std::string& script, std::map<std::string, std::string> files = {},
                      PlaySession::Setup setup = defaultSetup());
    static PlaySession::Setup defaultSetup();

    std::unique_ptr<TestHarness> harness;
    std::shared_ptr<PlayState> play;

    // Large frames (nothing timed): until the countdown has started / the song has started.
    bool toCountdown();
    bool toSongStart();
    // A global of the running script (null without one).
    Dynamic global(const std::string& name) const;
    // Runs Lua text in the running script's state (a test's probe); false when it fails.
    bool run(const std::string& text) const;
    // Alerts titled as the script host's.
    std::vector<std::string> scriptAlerts() const;
};

}  // namespace ScriptSong
