// The host function families on a running song: script sprites and their paths, actor lookup and
// writes, rendered notes, cameras and the window, tweens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "addons/FlxBar.h"
#include "app/Window.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "media/GlobalVideo.h"
#include "media/WebmHandler.h"
#include "modchart/ModchartState.h"
#include "modchart/WindowFunctions.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Note.h"
#include "support/ScriptSong.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"

namespace {

using ScriptSong::Scripted;

// A song at its countdown whose script can be probed; box.png is 100×80, wide.png 2560×720. The song
// is slow (30 beats a minute), so its 10 s countdown leaves the cameras' angles to the tweens.
PlaySession::Setup slowSong() {
    // The section flag true makes these the player's notes, at 500 to 1750 ms on lanes 0 to 3. At
    // 30 beats a minute a beat lasts 60 / 30 = 2 s, so the 10 s countdown spans five beats.
    auto setup = Scripted::defaultSetup();
    setup.song = PlaySession::chart({{true, {{500, 0}, {1000, 1}, {1500, 2}, {1750, 3}}}}, 30);
    return setup;
}

// Fixture for the tests below: googletest builds a new one for each test, so every test starts
// with its own song and script host. The helpers split the work: lua() runs statements, value()
// reads an expression back, failure() collects an error text and sprite() looks behind the
// script's back at the real object.
struct Functions : ::testing::Test {
    Scripted song{"",
                  {{"box.png", ScriptSong::png(100, 80, 0xFFFF0000)},
                   {"wide.png", ScriptSong::png(2560, 720, 0xFF0000FF)},
                   {"art/small.png", ScriptSong::png(640, 360, 0xFF00FF00)}},
                  slowSong()};
    // A fatal failure here makes googletest skip the test body, so the tests may use the
    // characters, receptors and script host without checking that the song got this far.
    void SetUp() override { ASSERT_TRUE(song.toCountdown()); }
    // ASSERT_TRUE returns from this helper alone; the calling test carries on, with the failed
    // chunk named in the message.
    void lua(const std::string& text) { ASSERT_TRUE(song.run(text)) << text; }
    // Goes through the Lua global probe, because run() reports success and not a result. A chunk
    // that fails gives the text "<failed>" rather than null, so a test that expects nil cannot
    // pass on an error.
    Dynamic value(const std::string& expression) {
        if (!song.run("probe = " + expression)) return Dynamic("<failed>");
        return song.global("probe");
    }
    // Runs a statement as a script function would; the error text, or "" when it ran.
    std::string failure(const std::string& text) {
        // executeState takes a function name and arguments, so the statement is first wrapped in a
        // global function. Text that does not compile ends here as "<no function>" and never
        // reaches the call.
        if (!song.run("function probeCall() " + text + " end")) return "<no function>";
        PlayState::luaModchart->executeState("probeCall", {});
        return song.harness->traces().empty() ? "" : song.harness->traces().back().text;
    }
    // The table holds weak references, so an id that was never made and one whose sprite has been
    // freed both give null.
    std::shared_ptr<FlxSprite> sprite(const std::string& id) {
        const auto found = ModchartState::luaSprites.find(id);
        return found == ModchartState::luaSprites.end() ? nullptr : found->second.lock();
    }
};

// Follows one sprite id through creation, replacement and removal, checking the picture size, the
// place in the draw order and the table of script sprites.
TEST_F(Functions, MakeSpriteScalesToTheGameAndDrawsBehindTheCharacters) {
    EXPECT_EQ(value("makeSprite('wide', 'back', true)").value(), "back");
    const auto back = sprite("back");
    ASSERT_TRUE(back);
    // The picture is twice the game's width, so both sides are halved: 2560×720 becomes 1280×360.
    EXPECT_EQ(back->frameWidth, 1280);
    EXPECT_EQ(back->frameHeight, 360);
    // Members with a higher index are drawn later and so in front. The third argument of
    // makeSprite, true here, has to put the sprite below all three characters.
    for (const std::shared_ptr<FlxBasic>& character :
         {std::shared_ptr<FlxBasic>(PlayState::gf), std::shared_ptr<FlxBasic>(PlayState::boyfriend),
          std::shared_ptr<FlxBasic>(PlayState::dad)})
        EXPECT_GT(song.play->indexOf(character), song.play->indexOf(back));

    // A path with a subfolder is accepted, and a picture narrower than the game keeps its 640
    // pixels instead of being stretched to 1280.
    EXPECT_EQ(value("makeSprite('art/small', 'small', false)").value(), "small");
    EXPECT_EQ(sprite("small")->frameWidth, 640);
    EXPECT_GT(song.play->indexOf(sprite("small")), song.play->indexOf(PlayState::dad)) << "in front";

    // The same id again: the new sprite replaces the old in the table, both stay on screen.
    const auto first = sprite("small");
    lua("makeSprite('box', 'small', false)");
    EXPECT_NE(sprite("small"), first);
    EXPECT_GE(song.play->indexOf(first), 0);

    // Destroying takes the sprite off the screen but leaves its table entry, which is why a second
    // call still finds the id and returns true.
    EXPECT_EQ(value("destroySprite('small')").value(), true);
    EXPECT_EQ(value("destroySprite('small')").value(), true) << "still in the table";
    // indexOf gives a negative number for an object that is not a member of the screen.
    EXPECT_LT(song.play->indexOf(sprite("small")), 0);
    lua("setActorX(42, 'small')");
    EXPECT_EQ(sprite("small")->x, 42) << "a removed sprite still moves";
    EXPECT_EQ(value("destroySprite('nothing')").value(), false);
}

// Each path must be refused without an error that stops the chunk: makeSprite returns nil, no
// table entry appears and a trace line tells the script author why.
TEST_F(Functions, HostileSpritePathsMakeNothing) {
    // The link's target is a real picture outside the song's folder, so a refusal of "link" has to
    // come from where it leads and not from a file that cannot be read.
    const std::string outside = std::filesystem::temp_directory_path() / "qvt-outside.png";
    {
        std::ofstream(outside, std::ios::binary) << ScriptSong::png(4, 4, 0xFFFFFFFF);
    }
    // This is the folder the song's own script and pictures are loaded from, so the links and the
    // wide picture stand right beside box.png.
    const std::string folder = "assets/data/tutorial/";
    std::filesystem::create_symlink(outside, folder + "link.png");
    std::filesystem::create_symlink("/etc", folder + "etc");
    // One pixel high, so the 8200 pixel width is what remains to be refused.
    std::ofstream(folder + "huge.png", std::ios::binary) << ScriptSong::png(8200, 1, 0xFFFFFFFF);
    // The strings are unescaped twice, by C++ and then by Lua: the four backslashes reach the host
    // as one, and the last two characters of "box\\0" become a zero byte after "box". The second
    // path leaves the folder and comes back to the existing box.png, so it must be refused for its
    // form and not because the file is missing.
    const std::string paths[] = {"../x", "../../data/tutorial/box", "/etc/x", "art\\\\small", "C:box",
                                 "box\\0", "link", "etc/passwd", "huge", "missing"};
    for (const std::string& path : paths) {
        // Cleared for every path, so the trace found below belongs to this refusal and not to an
        // earlier one.
        song.harness->clearTraces();
        const Dynamic made = value("makeSprite('" + path + "', 'hostile', false)");
        EXPECT_TRUE(made.isNull()) << path;
        EXPECT_FALSE(sprite("hostile")) << path;
        EXPECT_FALSE(song.harness->traces().empty()) << path << ": a refusal is traced";
    }
    // The temporary directory is shared with other programs, so the test removes its own file.
    std::filesystem::remove(outside);
}

// Checks how an id is resolved by writing through it and then reading the C++ object it should
// stand for.
TEST_F(Functions, ActorIdsNameCharactersSpritesReceptorsAndFields) {
    // Named after a receptor number on purpose, so that the id '2' could mean either object.
    lua("makeSprite('box', '2', false)");
    struct Case {
        const char* id;
        std::shared_ptr<FlxBasic> expected;
    };
    const auto& receptors = PlayState::strumLineNotes->members;
    // A receptor can be named by a number or by text. Text is read as far as it makes a number, so
    // '4x' means 4, and the hexadecimal '0x7' means 7.
    const Case cases[] = {
        {"'boyfriend'", PlayState::boyfriend}, {"'dad'", PlayState::dad}, {"'girlfriend'", PlayState::gf},
        {"'4'", receptors[4]}, {"4", receptors[4]}, {"'4x'", receptors[4]}, {"'0x7'", receptors[7]},
        {"'2'", sprite("2")},  // a script sprite hides the receptor of its number
        {"'camHUD'", song.play->camHUD}, {"'healthBar'", std::static_pointer_cast<FlxBasic>(song.play->healthBar)},
    };
    for (const Case& c : cases) {
        lua(std::string("setActorY(-37, ") + c.id + ")");
        // Cameras are not FlxObjects, so they need a cast of their own. An expected object that is
        // neither, a null one included, is reported instead of passing unchecked.
        if (const auto object = std::dynamic_pointer_cast<FlxObject>(c.expected)) EXPECT_EQ(object->y, -37) << c.id;
        else if (const auto camera = std::dynamic_pointer_cast<FlxCamera>(c.expected)) EXPECT_EQ(camera->y, -37) << c.id;
        else ADD_FAILURE() << c.id;
    }
    // With eight receptors, 9 is past the end and -1 before the start. 'health' and 'notes' are
    // fields of the song but not actors, so they resolve to nothing here.
    for (const char* nothing : {"-1", "9", "'nobody'", "'health'", "'notes'", "nil"}) {
        EXPECT_TRUE(value(std::string("getActorX(") + nothing + ")").isNull()) << nothing;
        lua(std::string("setActorX(5, ") + nothing + ")");  // changes nothing, raises nothing
    }
    // getProperty answers for plain values such as numbers and text. An object gives null, even
    // camHUD, which the actor functions above do accept.
    EXPECT_EQ(value("getProperty('health')").value(), 1);
    EXPECT_EQ(value("getProperty('curSong')").value(), "Tutorial");
    EXPECT_TRUE(value("getProperty('camHUD')").isNull());
    EXPECT_TRUE(value("getProperty('notes')").isNull());
    EXPECT_TRUE(value("getProperty('noSuchField')").isNull());
}

// Pins down which writes are cut to whole numbers and which keep their fraction, since scripts
// depend on both.
TEST_F(Functions, ActorWritesArePlainAndScaleFollowsTheBox) {
    lua("makeSprite('box', 'box', false)");
    const auto box = sprite("box");
    ASSERT_TRUE(box);
    // Position, angle and drag lose their fraction: 10.7 becomes 10, 22.5 becomes 22 and 7.9
    // becomes 7. Alpha keeps it. For the flips 0.5 counts as false and 1 as true.
    lua("setActorX(10.7, 'dad') setActorAngle(22.5, 'dad') setActorAlpha(1.5, 'box') setActorFlipX(0.5, 'box')"
        " setActorFlipY(1, 'box') setActorVelocityX(100, 'box') setActorDragY(7.9, 'box') setActorAccelerationX(-3, 'box')");
    EXPECT_EQ(PlayState::dad->x, 10);
    EXPECT_EQ(PlayState::dad->angle, 22);
    EXPECT_EQ(box->alpha, 1.5) << "stored raw, not clamped";
    EXPECT_EQ(value("getActorAlpha('box')").value(), 1.5);
    lua("setActorAlpha(-1, 'box')");
    EXPECT_EQ(box->alpha, -1);
    EXPECT_FALSE(box->flipX);
    EXPECT_TRUE(box->flipY);
    EXPECT_EQ(box->velocity.x, 100);
    EXPECT_EQ(box->drag.y, 7);
    EXPECT_EQ(box->acceleration.x, -3);

    lua("setActorScaleXY(2, 0.5, 'box')");
    // Scale times frame size is the size on screen: 100 × 2 = 200 wide and 80 × 0.5 = 40 high.
    EXPECT_NEAR(box->scale.x * box->frameWidth, 200, 1e-9);
    EXPECT_NEAR(box->scale.y * box->frameHeight, 40, 1e-9);
    // Called twice because a factor applied to the current size would give 400 the second time
    // instead of 200.
    lua("setActorScale(2, 'box') setActorScale(2, 'box')");
    EXPECT_NEAR(box->scale.x * box->frameWidth, 200, 1e-9) << "from the box each time, not compounding";
    EXPECT_NEAR(box->scale.y, box->scale.x, 1e-9);
    const double before = box->scale.x;
    // A scale of zero is ignored and the previous one stays.
    lua("setActorScale(0, 'box')");
    EXPECT_EQ(box->scale.x, before);
    EXPECT_EQ(value("getActorWidth(4)").toFloat(), PlayState::strumLineNotes->members[4]->width);

    lua("playActorAnimation('dad', 'singLEFT', true)");
    EXPECT_EQ(PlayState::dad->animation.name(), "singLEFT");
    // A sprite made from a single picture has no animations, and asking for one raises an error,
    // whereas an unknown actor id is passed over silently.
    EXPECT_NE(failure("playActorAnimation('box', 'idle')").find("no animations"), std::string::npos);
}

// A swap creates a new object, so whatever the old character had on the screen must be carried
// over: its position and its index among the members, which decides what it is drawn in front of.
TEST_F(Functions, CharacterSwapsKeepThePlaceAndTheRosterDecides) {
    const auto oldDad = PlayState::dad;
    // A position no swap would produce by itself, so finding it on the new character shows it was
    // copied.
    oldDad->x = 123;
    const int place = song.play->indexOf(oldDad);
    // Takes whichever key the roster lists first, so the test does not depend on a particular
    // character.
    lua("changeDadCharacter('" + Character::rosterKeys().front() + "')");
    ASSERT_NE(PlayState::dad, oldDad);
    EXPECT_EQ(PlayState::dad->x, 123);
    EXPECT_EQ(song.play->indexOf(PlayState::dad), place);
    EXPECT_LT(song.play->indexOf(oldDad), 0);
    lua("setActorX(300, 'dad')");
    EXPECT_EQ(PlayState::dad->x, 300) << "the new opponent is the actor";

    const auto dad = PlayState::dad;
    // A key is looked up in the roster and not used as a path, so both calls find nothing, and the
    // opponent remains the same object.
    lua("changeDadCharacter('../../etc/passwd') changeBoyfriendCharacter('no-such-key')");
    EXPECT_EQ(PlayState::dad, dad);
    EXPECT_TRUE(song.harness->traced("no character has the key"));
}

TEST_F(Functions, CamerasHealthAndTheStrumLine) {
    // Camera positions are cut toward zero, 10.9 to 10 and -5.5 to -5, while health, zooms and the
    // strum line keep their fractions.
    lua("setCamPosition(10.9, -5.5) setHudPosition(3, 4) setHudAngle(30) setHealth(0.5) setCamZoom(1.5)"
        " setHudZoom(0.5) setStrumlineY(77.5)");
    EXPECT_EQ(FlxG::camera->x, 10);
    EXPECT_EQ(FlxG::camera->y, -5);
    EXPECT_EQ(value("getCameraX()").value(), 10);
    EXPECT_EQ(song.play->camHUD->x, 3);
    EXPECT_EQ(value("getHudY()").value(), 4);
    EXPECT_EQ(song.play->camHUD->angle, 30);
    EXPECT_EQ(song.play->health, 0.5);
    EXPECT_EQ(FlxG::camera->zoom(), 1.5);
    EXPECT_EQ(song.play->camHUD->zoom(), 0.5);
    EXPECT_EQ(song.play->strumLine->y, 77.5);
    // In Lua 1/0 is infinity and 0/0 is not a number; neither raises an error, so the host has to
    // deal with them when it reads the arguments.
    lua("setHudPosition(0, 0) setHealth(1/0) setCamZoom(0/0)");
    EXPECT_EQ(song.play->camHUD->x, 0);
    EXPECT_EQ(song.play->health, 0) << "a number that is not finite arrives as 0";
}

// Moves and resizes the real window from the script, then checks the limits, fullscreen and the
// return to the starting state.
TEST_F(Functions, TheWindowStaysReachableAndComesBack) {
    Window& window = song.harness->window();
    // Taken before the first script call, since these are the values that closing the host has to
    // bring back.
    const int startX = window.x(), startY = window.y(), startW = window.width(), startH = window.height();
    const auto areas = window.usableAreas();
    ASSERT_FALSE(areas.empty());
    const Window::Area area = areas.front();

    lua("setWindowPos(100, 200)");
    EXPECT_EQ(value("getWindowX()").value(), 100);
    EXPECT_EQ(value("getWindowY()").value(), 200);
    lua("resizeWindow(640, 360)");
    EXPECT_EQ(value("getWindowWidth()").value(), 640);
    EXPECT_EQ(value("getWindowHeight()").value(), 360);
    EXPECT_EQ(song.global("windowWidth").toFloat(), 1280) << "the global keeps the game width";

    // The width after the resize to 640, which the left limit below depends on.
    const int w = window.width();
    struct Case {
        int x, y, expectedX, expectedY;
    };
    // At least 64 pixels of the window stay inside the usable area. With an area that starts at 0
    // and is 1920 wide, the 640 wide window stops at 64 - 640 = -576 on the left and at 1920 - 64
    // = 1856 on the right. A position within the limits is taken as it is.
    const Case cases[] = {
        {-100000, 5, area.x + 64 - w, 5},
        {0, 0, 0, 0},
        {100000, 100000, area.x + area.width - 64, area.y + area.height - 64},
    };
    for (const Case& c : cases) {
        lua("setWindowPos(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        EXPECT_EQ(window.x(), c.expectedX) << c.x;
        EXPECT_EQ(window.y(), c.expectedY) << c.y;
    }
    // Sizes are held between the host's minimum and the usable area, on both axes.
    lua("resizeWindow(10, 10)");
    EXPECT_EQ(window.width(), WindowFunctions::minWidth);
    EXPECT_EQ(window.height(), WindowFunctions::minHeight);
    lua("resizeWindow(100000, 100000)");
    EXPECT_EQ(window.width(), area.width);
    EXPECT_EQ(window.height(), area.height);
    EXPECT_EQ(value("getScreenWidth()").value(), window.displayWidth());

    window.setFullscreen(true);
    // A platform may not grant fullscreen, and then there is nothing to check.
    if (window.fullscreen()) {
        const int fullX = window.x(), fullW = window.width();
        lua("setWindowPos(300, 300) resizeWindow(800, 600)");
        EXPECT_EQ(window.x(), fullX) << "nothing moves in fullscreen";
        EXPECT_EQ(window.width(), fullW);
    }
    window.setFullscreen(false);

    // Closing the host restores the window, so this has to come after every script call of the
    // test.
    PlayState::luaModchart->die();  // leaving the song
    EXPECT_EQ(window.x(), startX);
    EXPECT_EQ(window.y(), startY);
    EXPECT_EQ(window.width(), startW);
    EXPECT_EQ(window.height(), startH);
}

TEST_F(Functions, VideoFunctionsSteerThePlayerAndItsSprite) {
    // The player is global and could be left from an earlier song; clearing it makes sure the
    // calls below run with no video.
    GlobalVideo::setWebm(nullptr);
    lua("pauseVideo() resumeVideo() restartVideo() setVideoSpritePos(1, 2) setVideoSpriteScale(2)");  // no video yet
    EXPECT_TRUE(value("getVideoSpriteX()").isNull());
    lua("initBackgroundVideo('intro')");
    EXPECT_TRUE(song.harness->traced("playing assets/videos/intro.webm"));
    const auto player = GlobalVideo::get();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->vidPath, "assets/videos/intro.webm");
    EXPECT_TRUE(player->paused) << "started in the count-in: waits for the song";
    lua("resumeVideo()");
    EXPECT_FALSE(player->paused);
    // The second call shows that pausing sets a state and does not toggle it.
    lua("pauseVideo() pauseVideo()");
    EXPECT_TRUE(player->paused);
    lua("setVideoSpritePos(10.9, 20.5)");
    EXPECT_EQ(value("getVideoSpriteX()").value(), 10);
    EXPECT_EQ(value("getVideoSpriteY()").value(), 20);
    // This local hides the fixture's sprite() for the rest of the test.
    const auto& sprite = *song.play->videoSprite;
    lua("setVideoSpriteScale(1)");
    EXPECT_NEAR(sprite.scale.x * sprite.frameWidth, sprite.width, 1e-9) << "drawn at its frame size";
}

// Rendered notes are addressed by their index in the list of notes on screen, which is empty
// during the countdown. Unlike the actor functions, these raise an error for an index that does
// not exist.
TEST_F(Functions, RenderedNotesByIndex) {
    EXPECT_EQ(value("getRenderedNotes()").value(), 0);
    EXPECT_EQ(value("anyNotes()").value(), false);
    // The third argument is the index. getRenderedNotes() is 0 here, which is the ID the message
    // must name.
    EXPECT_NE(failure("setRenderedNotePos(0, 0, getRenderedNotes())")
                  .find("error! you cannot set a rendered notes position when it doesnt exist! ID: 0"),
              std::string::npos);
    EXPECT_NE(failure("getRenderedNoteX(0)").find("doesnt exist"), std::string::npos);
    ASSERT_TRUE(song.toSongStart());
    auto& notes = song.play->notes->members;
    // Steps until three notes are on screen, but gives up after 40 × 0.05 = 2 s so that a song
    // without notes fails instead of hanging.
    for (int i = 0; i < 40 && notes.size() < 3; ++i) song.harness->step(0.05);
    ASSERT_GE(notes.size(), 3u);
    EXPECT_EQ(value("getRenderedNotes()").value(), int(notes.size()));
    EXPECT_EQ(value("anyNotes()").value(), true);
    // Indices are cut toward zero, so 2.9 means note 2 and -0.5 means note 0.
    EXPECT_EQ(value("getRenderedNoteX(2.9)").toFloat(), notes[2]->x);
    EXPECT_EQ(value("getRenderedNoteX(-0.5)").toFloat(), notes[0]->x);
    EXPECT_EQ(value("getRenderedNoteType(1)").toFloat(), notes[1]->noteData);
    EXPECT_EQ(value("getRenderedNoteStrumtime(0)").toFloat(), notes[0]->strumTime);
    // Despite its name the function tells whether the note is the player's to press, not whether
    // it has been hit.
    EXPECT_EQ(value("getRenderedNoteHit(0)").value(), notes[0]->mustPress);
    // The lane number indexes a row of receptors directly, so the row has to match the side the
    // note belongs to.
    const auto& row = notes[0]->mustPress ? PlayState::playerStrums->members : PlayState::strumLineNotes->members;
    EXPECT_EQ(value("getRenderedNoteCalcX(0)").toFloat(), row[std::size_t(notes[0]->noteData)]->x);
    EXPECT_EQ(value("isParentSustain(0)").value(), false) << "the first note has no note before it";
    EXPECT_EQ(value("getRenderedNoteParentX(0)").toFloat(), 0);

    // Kept by itself, so the checks below stay with this note even if the list changes while the
    // song runs.
    const auto first = notes[0];
    lua("setRenderedNotePos(100, 200, 0) setRenderedNoteAlpha(0.5, 0) setRenderedNoteAngle(45, 0)"
        " setRenderedNoteScale(56, 56, 0)");
    // Several frames pass so that the screen would have scrolled the note away from y 200 if it
    // still moved it.
    song.harness->steps(3, 0.02);
    EXPECT_TRUE(first->modifiedByLua);
    EXPECT_EQ(first->x, 100);
    EXPECT_EQ(first->y, 200) << "the screen no longer scrolls it";
    EXPECT_EQ(first->alpha, 0.5);
    EXPECT_EQ(first->angle, 45);
    EXPECT_NEAR(first->scale.x * first->frameWidth, 56, 1e-9);
    lua("setRenderedNoteScale(0.5, 3)");  // two arguments: width 0, height 3, note 0
    EXPECT_NEAR(first->scale.y * first->frameHeight, 3, 1e-9);
}

// Each tween function: its target, what it moves to, its ease and what its completion receives.
TEST_F(Functions, TheThirtyTwoTweens) {
    // The completion adds the id it receives to a list, so the checks can see both how often it
    // was called and with what.
    lua("makeSprite('box', 'box', false) done = {} function finished(who) done[#done + 1] = who end");
    // One row describes a function for all three eases. The first entry of ends is the property
    // whose easing is measured, so it has to be one that moves.
    struct Shape {
        const char* name;
        const char* args;  // before the completion name
        const char* target;  // "camera", "hud" or an actor id
        std::vector<std::pair<const char*, double>> ends;
    };
    // The expected ends show which arguments lose their fraction: positions do, as 33.9 becomes
    // 33, and so does the angle of tweenAngle, 45.9 to 45, while the angles of the combined and
    // camera tweens keep theirs.
    const Shape shapes[] = {
        {"tweenCameraPos", "10.5, 20.5, 0.2", "camera", {{"x", 10}, {"y", 20}}},
        {"tweenCameraAngle", "12.5, 0.2", "camera", {{"angle", 12.5}}},
        {"tweenCameraZoom", "1.25, 0.2", "camera", {{"zoom", 1.25}}},
        {"tweenHudPos", "-3.5, 4.5, 0.2", "hud", {{"x", -3}, {"y", 4}}},
        {"tweenHudAngle", "7.5, 0.2", "hud", {{"angle", 7.5}}},
        {"tweenHudZoom", "1.2, 0.2", "hud", {{"zoom", 1.2}}},
        {"tweenPos", "'boyfriend', 500, 300, 0.2", "boyfriend", {{"x", 500}, {"y", 300}}},
        {"tweenPosXAngle", "'dad', 10.5, 90.5, 0.2", "dad", {{"x", 10}, {"angle", 90.5}}},
        {"tweenPosYAngle", "4, 33.9, 12.5, 0.2", "4", {{"y", 33}, {"angle", 12.5}}},
        {"tweenAngle", "'dad', 45.9, 0.2", "dad", {{"angle", 45}}},
    };
    // The suffix of the function name picks the ease. At a quarter of the time linear gives 0.25,
    // cubeOut 1 - 0.75³ = 0.578 and cubeIn 0.25³ = 0.016, far enough apart for the tolerance of
    // 0.02 to tell them from each other.
    const std::pair<const char*, EaseFunction> families[] = {
        {"", FlxEase::linear}, {"Out", FlxEase::cubeOut}, {"In", FlxEase::cubeIn}};
    auto targetOf = [&](const std::string& target) -> std::shared_ptr<FlxBasic> {
        if (target == "camera") return FlxG::camera;
        if (target == "hud") return song.play->camHUD;
        if (target == "boyfriend") return PlayState::boyfriend;
        if (target == "dad") return PlayState::dad;
        if (target == "box") return sprite("box");
        return PlayState::strumLineNotes->members[4];
    };
    // The last return of each half is the fallback: zoom for a camera and angle for a sprite.
    auto read = [](FlxBasic& object, const std::string& property) {
        if (auto* camera = dynamic_cast<FlxCamera*>(&object)) {
            if (property == "x") return camera->x;
            if (property == "y") return camera->y;
            if (property == "angle") return camera->angle;
            return camera->zoom();
        }
        auto& sprite = dynamic_cast<FlxSprite&>(object);
        if (property == "x") return sprite.x;
        if (property == "y") return sprite.y;
        if (property == "alpha") return sprite.alpha;
        return sprite.angle;
    };
    // Runs one tween from start to end: measures its ease on the way, then its final values, then
    // its single completion, and resets the target.
    auto check = [&](const std::string& call, const std::string& target,
                     const std::vector<std::pair<const char*, double>>& ends, const EaseFunction& ease) {
        lua("done = {}");
        const auto object = targetOf(target);
        lua(call);
        // The ease: a quarter of the way in, the property stands at ease(0.25) of its way.
        const auto& [property, end] = ends.front();
        const double start = read(*object, property);
        // One step of 0.05 s out of 0.2 s is the quarter the ease is measured at.
        song.harness->step(0.05);
        // A property that already stands at its end has no way to measure, and the division would
        // be by zero.
        if (end != start) {
            EXPECT_NEAR((read(*object, property) - start) / (end - start), ease(0.25), 0.02) << call;
        }
        // Brings the total to 0.25 s, past the 0.2 s the tween lasts, so it has finished and
        // called its completion.
        song.harness->steps(4, 0.05);
        for (const auto& [name, value] : ends) EXPECT_NEAR(read(*object, name), value, 1e-9) << call << " " << name;
        const Value done = song.global("done").value();
        ASSERT_EQ(done.size(), 1u) << call;
        // HUD tweens hand "camera" to their completion, just as the camera tweens do; the others
        // hand over the actor id as text, so receptor 4 arrives as "4".
        EXPECT_EQ(done[0], target == "hud" ? "camera" : target) << call;
        // Put the property back so the next family moves it again.
        for (const auto& [name, value] : ends) {
            (void)value;
            if (auto* camera = dynamic_cast<FlxCamera*>(object.get())) {
                if (std::string(name) == "zoom") camera->setZoom(1);
                else if (std::string(name) == "x") camera->x = 0;
                else if (std::string(name) == "y") camera->y = 0;
                else camera->angle = 0;
            } else {
                // Alpha falls into the last branch and is not reset, which suits the fades: the
                // fade-out leaves 0 and the fade-in starts from there.
                auto& sprite = dynamic_cast<FlxSprite&>(*object);
                if (std::string(name) == "x") sprite.x = 0;
                else if (std::string(name) == "y") sprite.y = 0;
                else sprite.angle = 0;
            }
        }
    };
    int calls = 0;
    for (const auto& [suffix, ease] : families)
        for (const Shape& shape : shapes) {
            check(std::string(shape.name) + suffix + "(" + shape.args + ", 'finished')", shape.target, shape.ends, ease);
            ++calls;
        }
    // The fade-out ends at 0, so it needs a visible sprite to have a way to go.
    sprite("box")->alpha = 1;
    check("tweenFadeOut('box', 0, 0.2, 'finished')", "box", {{"alpha", 0}}, FlxEase::circOut);
    check("tweenFadeIn('box', 1, 0.2, 'finished')", "box", {{"alpha", 1}}, [](double t) { return FlxEase::circIn(t); });
    // Ten shapes in three eases make 30 calls, and the two fades bring them to 32.
    EXPECT_EQ(calls + 2, 32);

    // No completion name, an empty one, or an id naming nothing: nothing is called or started.
    lua("done = {} tweenAngle('dad', 10, 0.05, '') tweenAngle('dad', 10, 0.05) tweenPos('nobody', 1, 1, 0.05, 'finished')");
    song.harness->steps(3, 0.05);
    EXPECT_EQ(song.global("done").value(), Value::array());
}

}  // namespace
