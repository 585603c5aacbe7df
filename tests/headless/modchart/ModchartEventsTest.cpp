// The traffic between the song and its script: the events in order with their arguments, the
// variables the screen writes before them, and the variables it reads back every frame.
#include <gtest/gtest.h>

#include "addons/FlxBar.h"
#include "core/FlxG.h"
#include "characters/Boyfriend.h"
#include "display/FlxObject.h"
#include "input/FlxKey.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "support/ScriptSong.h"
#include "text/FlxText.h"

namespace {

using ScriptSong::Scripted;

// Records, from inside a Lua script, the calls the song makes, in a global list that the tests
// read back once the song has started. Steps and beats are noted with both the argument and the
// matching global, so a variable written too late would show up as "step:2=1". Only the first
// update is noted; after that, updates and turns are counted. The last test goes the other way: it
// runs short pieces of Lua in the playing song and checks what the screen makes of the variables a
// frame later.
const char* kRecorder = R"(
log = {}
local function note(entry) log[#log + 1] = entry end
function start(key) note('start:' .. key) end
function stepHit(step) if step <= 3 then note('step:' .. step .. '=' .. curStep) end end
function beatHit(beat) if beat <= 1 then note('beat:' .. beat .. '=' .. curBeat) end end
function update(elapsed)
  if not firstUpdate then firstUpdate = true note('update:' .. elapsed) end
  updates = (updates or 0) + 1
  positions = (positions or 0) + ((songPos ~= nil and hudZoom ~= nil and cameraZoom ~= nil) and 1 or 0)
end
function keyPressed(direction) note('key:' .. direction) end
function playerOneSing(lane, position) note('p1:' .. lane) end
function playerTwoSing(lane, position) note('p2:' .. lane) end
function playerOneMiss(lane, position) note('miss:' .. lane) end
function playerOneTurn() turnsOne = (turnsOne or 0) + 1 end
function playerTwoTurn() turnsTwo = (turnsTwo or 0) + 1 end
)";

// Fetches the script's list as it is at the moment of the call, so later events need another call.
// An entry that is not a string is turned into its JSON text.
std::vector<std::string> logOf(const Scripted& song) {
    std::vector<std::string> entries;
    const Value log = song.global("log").value();
    for (const Value& entry : log) entries.push_back(entry.is_string() ? entry.get<std::string>() : entry.dump());
    return entries;
}

bool has(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}
// Gives the log's size for an entry that is missing, so "a before b" also holds when b is absent.
// Check that the later entry is there before comparing places.
std::ptrdiff_t place(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) - log.begin();
}

TEST(ModchartEvents, TheSongSendsItsEventsInOrderWithTheirArguments) {
    Scripted song(kRecorder);
    ASSERT_TRUE(song.toSongStart());
    for (int i = 0; i < 140; ++i) song.harness->step(0.05);  // 7 s: all three sections
    const auto log = logOf(song);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "start:tutorial");
    for (const char* entry : {"step:1=1", "step:2=2", "step:3=3", "beat:1=1"}) EXPECT_TRUE(has(log, entry)) << entry;
    EXPECT_LT(place(log, "step:1=1"), place(log, "step:2=2"));
    EXPECT_TRUE(has(log, "update:0.05"));
    // The script adds to positions only when songPos, hudZoom and cameraZoom are all set, so a
    // single update without one of them makes the two counts differ.
    EXPECT_EQ(song.global("updates").toFloat(), song.global("positions").toFloat()) << "written before each update";
    for (const char* entry : {"p1:0", "p1:1", "p1:2", "p1:3", "p2:0", "p2:1", "p2:2", "p2:3"})
        EXPECT_TRUE(has(log, entry)) << entry;
    // Compares first occurrences, and both entries were found just above.
    EXPECT_LT(place(log, "p1:3"), place(log, "p2:0")) << "the player's section comes first";
    EXPECT_FALSE(has(log, "miss:0")) << "bot play misses nothing";
    // One turn each way per section change while the follow offsets are 0.
    EXPECT_EQ(song.global("turnsTwo").toFloat(), 1);
    // The sections go player, opponent, player, so the camera turns to the player twice and to the
    // opponent once.
    EXPECT_EQ(song.global("turnsOne").toFloat(), 2);
}

TEST(ModchartEvents, KeysAndMissesReachTheScript) {
    auto setup = Scripted::defaultSetup();
    // Bot play off lets the keys through to the player's lanes, and ghost off makes a press
    // without a note count as a miss.
    setup.settings = {{"botplay", false}, {"ghost", false}};
    Scripted song(kRecorder, {}, setup);
    ASSERT_TRUE(song.toSongStart());
    // Pressed in the same frame and listed out of lane order on purpose: the script must hear
    // left, up, right, whatever the order here.
    song.harness->press({FlxKey::RIGHT, FlxKey::LEFT, FlxKey::UP});
    song.harness->steps(2);
    const auto log = logOf(song);
    const auto left = place(log, "key:left"), up = place(log, "key:up"), right = place(log, "key:right");
    // Once right is known to be in the log, the two comparisons below prove that left and up are
    // there as well.
    ASSERT_LT(right, std::ptrdiff_t(log.size()));
    EXPECT_LT(left, up);
    EXPECT_LT(up, right);
    EXPECT_FALSE(has(log, "key:down"));
    EXPECT_TRUE(has(log, "miss:0")) << "a press with no note is a miss without ghost tapping";
}

// The offsets are read when the camera turns to a singer; from then on the point is off the
// singer's focus, so the turn repeats every frame.
TEST(ModchartEvents, FollowOffsetsMoveTheCameraAndRepeatTheTurn) {
    // The fraction is cut off towards zero: -10.9 moves the camera by -10, where rounding down
    // would give -11.
    const std::pair<const char*, double> cases[] = {{"10.9", 10}, {"-10.9", -10}};
    for (const auto& [offset, moved] : cases) {
        // Lua keeps the last definition, so this start replaces the recorder's and sets the
        // offsets before the camera first turns.
        Scripted song(std::string(kRecorder) + "function start() followXOffset = " + offset + " followYOffset = " + offset +
                      " end");
        ASSERT_TRUE(song.toSongStart());
        song.harness->steps(10, 0.05);  // the player's section
        const FlxPoint focus = PlayState::boyfriend->getMidpoint();
        // The camera normally aims 100 px left of and above the singer's midpoint; with 10.9 that
        // becomes 90 px.
        EXPECT_EQ(song.play->camFollow->x, focus.x - 100 + moved) << offset;
        EXPECT_EQ(song.play->camFollow->y, focus.y - 100 + moved) << offset;
        // At least one turn for each of the ten frames, against two in all three sections without
        // offsets.
        EXPECT_GE(song.global("turnsOne").toFloat(), 10) << offset;
    }
}

TEST(ModchartEvents, TheScreenReadsItsVariablesEveryFrame) {
    Scripted song("");
    ASSERT_TRUE(song.toSongStart());
    PlayState& play = *song.play;
    // What the screen should show one frame after the piece of Lua has run.
    struct Case {
        const char* lua;
        double cameraAngle, hudAngle;
        bool hudShown, opponentRow, playerRow;
    };
    // The variables keep their values from row to row, so the order matters: showOnlyStrums = 1
    // hides the HUD until a later row sets it to false. Angles accept numeric text and booleans
    // ('45' is 45, true is 1), while other text and infinity give 0. For showOnlyStrums 0.5 is not
    // enough, but 1, true and 'true' are. In the last row nil gives an angle of 0 and a hidden
    // row.
    const Case cases[] = {
        {"cameraAngle = '45' camHudAngle = 3", 45, 3, true, true, true},
        {"cameraAngle = true camHudAngle = -2.5", 1, -2.5, true, true, true},
        {"cameraAngle = 'sideways' camHudAngle = 1/0", 0, 0, true, true, true},
        {"cameraAngle = 0 showOnlyStrums = 0.5", 0, 0, true, true, true},
        {"showOnlyStrums = 1", 0, 0, false, true, true},
        {"showOnlyStrums = true", 0, 0, false, true, true},
        {"showOnlyStrums = 'true'", 0, 0, false, true, true},
        {"showOnlyStrums = false strumLine1Visible = 0", 0, 0, true, false, true},
        {"strumLine1Visible = 1 strumLine2Visible = false", 0, 0, true, true, false},
        {"strumLine2Visible = nil camHudAngle = nil", 0, 0, true, true, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(song.run(c.lua)) << c.lua;
        // The screen picks the variables up during a frame, so nothing changes until one has been
        // stepped.
        song.harness->step(0.05);
        EXPECT_DOUBLE_EQ(FlxG::camera->angle, c.cameraAngle) << c.lua;
        EXPECT_DOUBLE_EQ(play.camHUD->angle, c.hudAngle) << c.lua;
        EXPECT_EQ(play.scoreTxt->visible, c.hudShown) << c.lua;
        EXPECT_EQ(play.healthBar->visible, c.hudShown) << c.lua;
        // One receptor stands for its whole row: the opponent's first here, the player's last
        // below.
        EXPECT_EQ(PlayState::strumLineNotes->members[0]->visible, c.opponentRow) << c.lua;
        EXPECT_EQ(PlayState::playerStrums->members[3]->visible, c.playerRow) << c.lua;
    }
}

}  // namespace
