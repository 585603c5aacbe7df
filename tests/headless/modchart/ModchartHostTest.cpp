// The script host on a running song: its globals and host functions, load failures, the watchdog,
// errors inside events, and its lifetime across restarts and the ways off the song.
#include <gtest/gtest.h>

#include "characters/Boyfriend.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "lua/LuaState.h"
#include "menus/MainMenuState.h"
#include "modchart/HostTable.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "support/ScriptSong.h"
#include "tween/FlxTween.h"

namespace {

using ScriptSong::Scripted;

double number(const Dynamic& value) { return value.toFloat(); }

// Even a script that defines nothing gets a running host. The globals are compared with the
// screen's own values, and the functions with the host's table, so a new entry in that table is
// covered without touching the test.
TEST(ModchartHost, AScriptWithoutFunctionsGetsEveryGlobalAndHostFunction) {
    Scripted song("-- nothing but a comment\n");
    ASSERT_TRUE(song.toCountdown());
    ASSERT_TRUE(PlayState::luaModchart && PlayState::luaModchart->running());
    PlayState& play = *song.play;
    // Switches appear as 0 or 1. A beat at 120 beats a minute lasts 60000 / 120 = 500 ms, the
    // value of crochet.
    const std::vector<std::pair<std::string, double>> globals{
        {"difficulty", 1}, {"bpm", 120}, {"scrollspeed", 1}, {"fpsCap", 120}, {"downscroll", 0},
        {"flashing", 1}, {"distractions", 1}, {"curStep", 0}, {"curBeat", 0}, {"crochet", 500},
        {"safeZoneOffset", 166}, {"hudZoom", play.camHUD->zoom()}, {"cameraZoom", FlxG::camera->zoom()},
        {"cameraAngle", 0}, {"camHudAngle", 0}, {"followXOffset", 0}, {"followYOffset", 0},
        {"showOnlyStrums", 0}, {"strumLine1Visible", 1}, {"strumLine2Visible", 1}, {"screenWidth", 1280},
        {"screenHeight", 720}, {"windowWidth", 1280}, {"windowHeight", 720}, {"hudWidth", 1280},
        {"hudHeight", 720}, {"mustHit", 1} /* written every frame: the first section is the player's */,
        {"strumLineY", play.strumLine->y},
    };
    for (const auto& [name, value] : globals) {
        const Dynamic global = song.global(name);
        // Checked before the value, so a missing global fails here with its name instead of
        // passing as 0 where 0 is expected.
        ASSERT_EQ(global.kind(), Dynamic::Kind::Float) << name;  // every global is a Lua number
        EXPECT_DOUBLE_EQ(number(global), value) << name;
    }
    const auto& receptors = PlayState::strumLineNotes->members;
    ASSERT_EQ(receptors.size(), 8u);
    // The receptors' starting places reach the script rounded down to whole numbers.
    for (std::size_t i = 0; i < 8; ++i) {
        const std::string prefix = "defaultStrum" + std::to_string(i);
        EXPECT_EQ(number(song.global(prefix + "X")), std::floor(receptors[i]->x)) << prefix;
        EXPECT_EQ(number(song.global(prefix + "Y")), std::floor(receptors[i]->y)) << prefix;
        EXPECT_EQ(number(song.global(prefix + "Angle")), std::floor(receptors[i]->angle)) << prefix;
    }
    // A function and a missing global both read as null from C++, so this alone does not show that
    // the function exists; the Lua loop below does.
    for (const auto& entry : HostTable::all().entries())
        EXPECT_EQ(song.global(entry.name).kind(), Dynamic::Kind::Null) << entry.name << " converts as a function: null";
    // Builds a Lua list of all the table's names and collects those that are not functions, so a
    // failure shows the missing names themselves.
    ASSERT_TRUE(song.run("missing = {} for _, n in ipairs({" + [] {
        std::string names;
        for (const auto& entry : HostTable::all().entries()) names += "'" + entry.name + "',";
        return names;
    }() + "}) do if type(_G[n]) ~= 'function' then missing[#missing + 1] = n end end"));
    EXPECT_EQ(song.global("missing").value(), Value::array());
    ASSERT_TRUE(song.toSongStart());
    song.harness->steps(20, 0.05);
    EXPECT_TRUE(song.scriptAlerts().empty());
    EXPECT_GT(play.songScore, 0) << "the song plays on";
}

// The settings have to be in the setup before the song is built, since the script's globals are
// read from them when the song starts.
TEST(ModchartHost, SettingsShowInTheGlobals) {
    struct Case {
        std::map<std::string, Value> settings;
        double downscroll, scrollspeed;
    };
    // A scroll speed setting of 1 leaves the chart's 1.7 in force, while 2.5 replaces it.
    const Case cases[] = {
        {{{"downscroll", true}, {"scrollSpeed", 1}}, 1, 1.7},  // the chart's own speed
        {{{"downscroll", false}, {"scrollSpeed", 2.5}}, 0, 2.5},
    };
    for (const Case& c : cases) {
        auto setup = Scripted::defaultSetup();
        setup.song = PlaySession::chart({{true, {{500, 0}}}}, 120, 1.7);
        for (const auto& [field, value] : c.settings) setup.settings[field] = value;
        Scripted song("", {}, setup);
        ASSERT_TRUE(song.toCountdown());
        EXPECT_EQ(number(song.global("downscroll")), c.downscroll);
        EXPECT_DOUBLE_EQ(number(song.global("scrollspeed")), c.scrollspeed);
    }
}

TEST(ModchartHost, TopLevelCodeRunsBeforeTheGlobalsAndFunctionsExist) {
    // The main chunk records what bpm was while it ran. start() is called later, with the song's
    // key, so host functions and globals are meant to be used from there on.
    Scripted song("sawBpm = bpm == nil and 'nil' or 'set'\nfunction start(key) startKey = key end");
    ASSERT_TRUE(song.toCountdown());
    EXPECT_EQ(song.global("sawBpm").value(), "nil");
    EXPECT_EQ(song.global("startKey").value(), "tutorial");
}

// A script that cannot load: one compile alert, the main menu, and nothing reaches the script.
TEST(ModchartHost, LoadFailuresAlertOnceAndLeaveForTheMainMenu) {
    struct Case {
        const char* name;
        std::string script;
        const char* inMessage;
    };
    const Case cases[] = {
        {"syntax error", "function update(\n", "modchart.lua:2:"},
        {"host function at the top level", "setActorX(10, 'dad')", "attempt to call global 'setActorX'"},
        {"error in the main chunk", "error('refused')", "refused"},
        {"precompiled chunk", std::string("\x1bLJ\x02\x0a", 5) + "garbage", "precompiled"},
        {"runaway main chunk", "while true do end", "instructions"},
    };
    for (const Case& c : cases) {
        Scripted song(c.script);
        // The song still reaches its countdown with a script that cannot load; the alert and the
        // way to the menu follow.
        ASSERT_TRUE(song.toCountdown()) << c.name;
        // Half a second of frames gives the change to the main menu time to happen and would bring
        // out a second alert if frames still reached the script.
        for (int i = 0; i < 10; ++i) song.harness->step(0.05);
        const auto alerts = song.scriptAlerts();
        ASSERT_EQ(alerts.size(), 1u) << c.name;
        EXPECT_TRUE(alerts[0].starts_with("LUA COMPILE ERROR:\n")) << alerts[0];
        EXPECT_NE(alerts[0].find(c.inMessage), std::string::npos) << c.name << ": " << alerts[0];
        EXPECT_FALSE(ModchartState::lua) << c.name;
        EXPECT_TRUE(song.harness->stateAs<MainMenuState>()) << c.name;
    }
}

// A runaway event or completion: one "LUA ERROR" alert, no hang, then the main menu.
TEST(ModchartHost, RunawayCallsEndTheSongWithOneAlert) {
    // The completion runs from a tween and not from an event, so it needs the same limit. The last
    // script appends i to each long string because Lua stores equal strings once, and the memory
    // would otherwise hardly grow.
    const std::pair<const char*, const char*> cases[] = {
        {"update", "function update() while true do end end"},
        {"tween completion",
         "function start() tweenCameraZoom(1.2, 0.1, 'spin') end\nfunction spin() while true do end end"},
        {"out of memory", "t = {} function update() for i = 1, 1e8 do t[i] = string.rep('x', 1e6) .. i end end"},
    };
    for (const auto& [name, script] : cases) {
        Scripted song(script);
        ASSERT_TRUE(song.toCountdown()) << name;
        // Runs for up to 200 × 0.05 = 10 s and stops at the menu, so a song that never leaves
        // fails the checks below instead of looping on.
        for (int i = 0; i < 200 && !song.harness->stateAs<MainMenuState>(); ++i) song.harness->step(0.05);
        const auto alerts = song.scriptAlerts();
        ASSERT_EQ(alerts.size(), 1u) << name;
        EXPECT_TRUE(alerts[0].starts_with("LUA ERROR:\n")) << alerts[0];
        EXPECT_TRUE(song.harness->stateAs<MainMenuState>()) << name;
    }
}

TEST(ModchartHost, AnErrorInAnEventIsTracedOnceAndTheSongGoesOn) {
    Scripted song("frames = 0\nfunction update(elapsed)\n  frames = frames + 1\n  error('broken ' .. 'update')\nend\n"
                  "function beatHit() local x = nil; return x.field end\n"
                  "function stepHit() error(string.rep('long', 250000)) end\nreturn 'a main chunk result'");
    ASSERT_TRUE(song.toSongStart());
    song.harness->steps(60);
    // An error ends that one call and does not switch the event off.
    EXPECT_GE(number(song.global("frames")), 60) << "update runs again every frame";
    int traced = 0;
    for (const auto& line : song.harness->traces())
        if (line.text.find("broken update") != std::string::npos) {
            ++traced;
            EXPECT_EQ(line.file, "assets/data/tutorial/modchart.lua");
            EXPECT_EQ(line.line, 4);
        }
    // Raised in every frame but traced once, so a broken update() does not flood the trace.
    EXPECT_EQ(traced, 1);
    EXPECT_TRUE(song.harness->traced("attempt to index local 'x'"));
    bool shortened = false;  // the million-character message
    // Long messages are cut to 1000 characters plus three dots, hence 1003. The text starts with
    // the message itself, as the position is kept in the line's file and line.
    for (const auto& line : song.harness->traces())
        if (line.text.starts_with("longlong")) shortened = line.text.size() <= 1003 && line.text.ends_with("...");
    EXPECT_TRUE(shortened);
    EXPECT_TRUE(song.scriptAlerts().empty()) << "neither errors nor a main chunk result bring an alert";
    EXPECT_TRUE(song.play->songStarted && PlayState::luaModchart->running());
}

TEST(ModchartHost, PrintReachesTheTraceWithTheScriptsLine) {
    Scripted song("function start(key)\n  print('starting', key)\nend");
    ASSERT_TRUE(song.toCountdown());
    bool found = false;
    for (const auto& line : song.harness->traces())
        if (line.text == "starting\ttutorial") {
            found = true;
            EXPECT_EQ(line.file, "assets/data/tutorial/modchart.lua");
            EXPECT_EQ(line.line, 2);
        }
    EXPECT_TRUE(found);
}

// After the alert the screen keeps what it last read: the receptor rows stay, the HUD stays tilted.
TEST(ModchartHost, AClosedHostLeavesTheScreenAsItLastReadIt) {
    // The angle is set before the endless loop in the same call, so the third update is stopped
    // after it has written the global.
    Scripted song("n = 0\nfunction update() n = n + 1 camHudAngle = 5 if n == 3 then while true do end end end");
    ASSERT_TRUE(song.toSongStart());
    // Stops as soon as the host has closed; ten frames are more than the three updates the script
    // needs.
    for (int i = 0; i < 10 && ModchartState::lua; ++i) song.harness->step(0.05);
    ASSERT_FALSE(ModchartState::lua);
    EXPECT_EQ(song.play->camHUD->angle, 5);
    for (const auto& receptor : PlayState::strumLineNotes->members) EXPECT_TRUE(receptor->visible);
    EXPECT_EQ(song.scriptAlerts().size(), 1u);
}

TEST(ModchartHost, DieIsSafeTwiceAndClosesEverything) {
    // Leaves a sprite in the table and a 30 s tween running, so that die() has something of both
    // kinds to close.
    Scripted song("function start() makeSprite('box', 'box', false) tweenCameraZoom(2, 30, 'never') end",
                  {{"box.png", ScriptSong::png(16, 16, 0xFF00FF00)}});
    ASSERT_TRUE(song.toCountdown());
    ASSERT_EQ(ModchartState::luaSprites.count("box"), 1u);
    // Held here so that the host can still be called after it has closed.
    const auto host = PlayState::luaModchart;
    host->die();
    host->die();
    EXPECT_FALSE(ModchartState::lua);
    EXPECT_TRUE(ModchartState::luaSprites.empty());
    EXPECT_FALSE(host->running());
    // A closed host ignores events and answers null for variables, so callers that still hold it
    // need no check of their own.
    host->executeState("update", {0.1});
    EXPECT_TRUE(host->getVar("cameraAngle", "float").is_null());
}

// Restart with a tween running, and the game-over path, under the sanitizers: the host closes with
// its screen, its tweens are cancelled, and a later song never calls into it.
void tap(TestHarness& harness, int keyCode) {
    // Press and release get a frame each, so that a second tap of the same key counts as a new
    // press.
    harness.keyDown(keyCode);
    harness.step();
    harness.keyUp(keyCode);
    harness.step();
}

TEST(ModchartHost, TheHostClosesWithItsScreen) {
    // Both tweens last 20 s, far longer than the test needs to leave the song, so they are still
    // running when the screen closes.
    Scripted song("function start() tweenPos('boyfriend', 500, 300, 20, 'moved') tweenCameraAngle(10, 20, 'turned') end");
    ASSERT_TRUE(song.toSongStart());
    TestHarness& h = *song.harness;
    const auto first = PlayState::luaModchart;
    ASSERT_TRUE(first && first->running());
    tap(h, FlxKey::ENTER);
    tap(h, FlxKey::DOWN);
    tap(h, FlxKey::ENTER);  // "Restart Song"
    h.step();
    const auto restarted = h.stateAs<PlayState>();
    ASSERT_TRUE(restarted);
    // A restart builds a new PlayState; the old host must be closed by then.
    ASSERT_NE(restarted, song.play);
    EXPECT_FALSE(first->running());
    // The helper waits on song.play, so it has to be pointed at the new screen before the second
    // song is started.
    song.play = restarted;
    ASSERT_TRUE(song.toSongStart());
    const auto second = PlayState::luaModchart;
    ASSERT_TRUE(second && second->running());
    EXPECT_NE(second, first);

    restarted->health = -1;  // game over, then ENTER for the next try
    // Game over opens as an overlay above the song, so the state stays the same while the overlay
    // list fills.
    for (int i = 0; i < 20 && h.overlays().empty(); ++i) h.step();
    ASSERT_FALSE(h.overlays().empty());
    h.steps(120);
    tap(h, FlxKey::ENTER);
    // Leaving takes a while after the key, so up to 400 frames are allowed; the check below fails
    // if the song is still the state after that.
    for (int i = 0; i < 400 && h.state() == restarted; ++i) h.step();
    ASSERT_NE(h.state(), restarted);
    EXPECT_FALSE(second->running());
}

}  // namespace
