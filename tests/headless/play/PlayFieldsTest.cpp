// The song screen by name: every field, method and static in declaration order, typed writes,
// refusals of what a field cannot take, and a restart that equals a new screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "characters/HealthIcon.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "play/PlayStateFields.h"
#include "reflect/Boxed.h"
#include "reflect/ClassRegistry.h"
#include "reflect/Reflect.h"
#include "reflect/Type.h"
#include "render/FlxCamera.h"
#include "rhythm/Note.h"
#include "rhythm/Replay.h"
#include "settings/PlayStateChangeables.h"
#include "support/PlaySession.h"
#include "text/FlxText.h"

namespace {

using Refusal = PlayStateFields::Refusal;

// A short chart the computer plays, so hits and misses run after the writes.
PlaySession::Setup botPlayed() {
    PlaySession::Setup setup;
    // The first section is the player's, with one note on each lane and a 300 ms hold on the
    // second. The last note sits in a section that is not the player's.
    setup.song = PlaySession::chart({{true, {{500, 0}, {700, 1, 300}, {900, 2}, {1100, 3}}}, {false, {{1300, 0}}}});
    setup.settings = {{"botplay", true}};
    return setup;
}

TEST(PlayFields, AFreshScreenReadsItsStartValuesByName) {
    TestHarness harness(PlaySession::options(botPlayed()));
    // This screen is constructed but never run by the harness, so it shows what construction alone
    // sets; whatever create() makes still reads as null.
    const auto fresh = std::make_shared<PlayState>();
    EXPECT_EQ(PlayStateFields::get(*fresh, "health"), Dynamic(1.0));
    EXPECT_EQ(PlayStateFields::get(*fresh, "keys").value(), Value::array({false, false, false, false}));
    EXPECT_TRUE(PlayStateFields::get(*fresh, "veskEngineWatermark").isNull()) << "made by create";
    EXPECT_EQ(PlayStateFields::get(*fresh, "dataSuffix").value(), Value::array({"LEFT", "DOWN", "UP", "RIGHT"}));
    // An object read by name turns into its class name as text, which is also how expectLikeNew
    // compares objects.
    EXPECT_EQ(PlayStateFields::get(*fresh, "wiggleShit").toString(), "WiggleEffect");

    const auto play = harness.stateAs<PlayState>();
    // 80 steps of 0.05 s are 4 s. The beat has to be past 0, or the comparison below would also
    // hold for a field that was never updated.
    harness.steps(80, 0.05);  // the count-in and a second of song, in large frames
    ASSERT_GT(play->curBeat, 0);
    EXPECT_EQ(PlayStateFields::get(*play, "curBeat"), Dynamic(play->curBeat)) << "MusicBeatState's field";
    EXPECT_EQ(PlayStateFields::get(*play, "veskEngineWatermark"), Dynamic(play->veskEngineWatermark));
    // An unknown name reads as null without any error, exactly like a known field that is null.
    // Code that has to tell the two apart needs Reflect::hasField.
    for (const char* unknown : {"nope", "repPresses", "visible", "ID", "members", ""})
        EXPECT_TRUE(PlayStateFields::get(*play, unknown).isNull()) << unknown;
    // The same tables through the engine's registry (the bars read "health" this way).
    EXPECT_EQ(Type::getClassName(*play), "PlayState");
    for (const char* type : {"PlayState", "MusicBeatState", "FlxBasic"})
        EXPECT_TRUE(Type::isOfType(*play, *ClassRegistry::byName(type))) << type;
    EXPECT_EQ(Reflect::getProperty(play, "health"), Dynamic(play->health));
    // The result here is true for success, the opposite sense of PlayStateFields::set, whose
    // returned value is a refusal. The number is cut, not rounded: 4.9 becomes 4.
    EXPECT_TRUE(Reflect::setProperty(play, "combo", Dynamic(4.9)));
    EXPECT_EQ(play->combo, 4);
}

TEST(PlayFields, NamesComeInDeclarationOrder) {
    const auto fields = PlayStateFields::fieldNames();
    // The screen's own 136 fields come first and the 6 inherited ones follow, so index 133 starts
    // the last three of its own and index 136 is the first inherited name. A new field shifts
    // these numbers.
    ASSERT_EQ(fields.size(), 136u + 6u);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 3),
              (std::vector<std::string>{"halloweenLevel", "songLength", "veskEngineWatermark"}));
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 133, fields.begin() + 136),
              (std::vector<std::string>{"lightningStrikeBeat", "lightningOffset", "curLight"}));
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 136, fields.end()),
              (std::vector<std::string>{"lastBeat", "curStep", "curBeat", "curDecimalBeat", "array", "skippedFrames"}));

    // Each method follows the field it is declared after.
    const std::pair<const char*, const char*> methodAfter[] = {
        {"addObject", "dataColor"},      {"removeObject", "addObject"},        {"create", "removeObject"},
        {"schoolIntro", "create"},       {"spaceIntro", "schoolIntro"},        {"startCountdown", "luaWiggles"},
        {"getKey", "songTime"},          {"releaseInput", "keys"},             {"handleInput", "releaseInput"},
        {"startSong", "songStarted"},    {"generateSong", "debugNum"},         {"sortByShit", "generateSong"},
        {"generateStaticArrows", "sortByShit"}, {"appearStaticArrows", "generateStaticArrows"},
        {"tweenCamIn", "appearStaticArrows"},   {"openSubState", "tweenCamIn"}, {"closeSubState", "openSubState"},
        {"resyncVocals", "closeSubState"}, {"update", "updateFrame"},          {"endSong", "update"},
        {"popUpScore", "currentTimingShown"}, {"NearlyEquals", "popUpScore"},  {"keyShit", "leftHold"},
        {"findByTime", "keyShit"},       {"findByTimeIndex", "findByTime"},    {"focusOut", "videoSprite"},
        {"focusIn", "focusOut"},         {"backgroundVideo", "focusIn"},       {"noteMiss", "backgroundVideo"},
        {"updateAccuracy", "noteMiss"},  {"getKeyPresses", "updateAccuracy"},  {"noteCheck", "complexModeScore"},
        {"goodNoteHit", "noteCheck"},    {"resetFastCar", "fastCarCanDrive"},  {"fastCarDrive", "resetFastCar"},
        {"trainStart", "trainCooldown"}, {"updateTrainPos", "startedMoving"},  {"trainReset", "updateTrainPos"},
        {"lightningStrikeShit", "trainReset"}, {"stepHit", "danced"},          {"beatHit", "lightningOffset"},
    };
    const auto members = PlayStateFields::memberNames();
    // memberNames mixes fields and methods in the order of declaration, 136 + 41 = 177 names, and
    // leaves out the 6 inherited fields that fieldNames adds.
    ASSERT_EQ(members.size(), 136u + 41u);
    // The table above has a row for each of the 41 methods. The name in front of a method may be
    // another method, as in the run from addObject to create.
    ASSERT_EQ(PlayStateFields::methodNames().size(), 41u);
    for (const auto& [method, previous] : methodAfter) {
        const auto at = std::find(members.begin(), members.end(), method);
        // The next check steps back from this position, so a name that was not found must stop the
        // test first.
        ASSERT_NE(at, members.end()) << method;
        EXPECT_EQ(*(at - 1), previous) << method;
    }
    // The list ends with a field, which the pairs above cannot show because they only look at what
    // stands before a method.
    EXPECT_EQ(members.back(), "curLight");

    const auto statics = PlayStateFields::staticNames();
    ASSERT_EQ(statics.size(), 37u);
    EXPECT_EQ(statics.front(), "instance");
    EXPECT_EQ(statics[13], "rep");
    EXPECT_EQ(statics.back(), "webmHandler");
    EXPECT_EQ(std::count(statics.begin(), statics.end(), "repPresses"), 0);
}

TEST(PlayFields, EveryNameReadsAndEveryMethodIsABoundValue) {
    TestHarness harness(PlaySession::options(botPlayed()));
    const auto play = harness.stateAs<PlayState>();
    // hasField is used because many fields may rightly be null, and a null read would not prove
    // that the name is known.
    for (const std::string& name : PlayStateFields::fieldNames())
        EXPECT_TRUE(Reflect::hasField(play, name)) << name;
    for (const std::string& name : PlayStateFields::methodNames())
        EXPECT_EQ(PlayStateFields::get(*play, name).kind(), Dynamic::Kind::Function) << name;
    // getStatic returns an optional, so this checks that the name is known; a static whose value
    // is null still passes.
    for (const std::string& name : PlayStateFields::staticNames()) EXPECT_TRUE(PlayStateFields::getStatic(name)) << name;

    // A bound key listener acts like the stage's: the lane is held, then let go.
    harness.steps(20);
    // The values are already bound to this screen, so the calls below pass only the method's own
    // arguments.
    const Dynamic press = PlayStateFields::get(*play, "handleInput");
    const Dynamic release = PlayStateFields::get(*play, "releaseInput");
    // The session starts with the computer playing; that is switched off so that the key press
    // counts as the player's.
    PlayStateChangeables::botPlay = false;
    // The listeners take a key in two forms: a record with a keyCode field, as here, or the bare
    // code, as in the release below.
    press.call({Dynamic(Value{{"keyCode", FlxKey::LEFT}})});
    EXPECT_TRUE(play->keys[0]);
    release.call({Dynamic(FlxKey::LEFT)});
    EXPECT_FALSE(play->keys[0]);
    EXPECT_EQ(PlayStateFields::get(*play, "getKey").call({Dynamic(FlxKey::LEFT)}), Dynamic("LEFT"));
    // 1.04 and 1.0 differ by 0.04, inside the given 0.1.
    EXPECT_EQ(PlayStateFields::get(*play, "NearlyEquals").call({Dynamic(1.04), Dynamic(1.0), Dynamic(0.1)}),
              Dynamic(true));
    // The third argument is left out, so the method's default tolerance applies; a difference of
    // 11 is beyond it.
    EXPECT_EQ(PlayStateFields::get(*play, "NearlyEquals").call({Dynamic(30.0), Dynamic(19.0)}), Dynamic(false));
}

// Writes a table of good and bad values into a running song, then plays it through: what a field
// cannot take is refused with a message and leaves the field as it was, and nothing ends the program.
TEST(PlayFields, WritesAreTypedAndWhatAFieldCannotTakeIsRefused) {
    TestHarness harness(PlaySession::options(botPlayed()));
    const auto play = harness.stateAs<PlayState>();
    // Ten steps of 0.05 s are half a second, still inside the count-in, so no note has been
    // reached and saveNotes is empty, as its row in the table expects.
    harness.steps(10, 0.05);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto text = std::make_shared<FlxText>(0, 0, 0, "x");
    // The pointer is kept to show that a refused write leaves the very same object in place, not
    // just one of the same class.
    const auto iconBefore = play->iconP1;
    struct Case {
        const char* name;
        Dynamic value;
        bool written;
        // Since null means unchecked, a row cannot state that a field should read as null.
        Dynamic after;  // the read afterwards (null: not checked)
    };
    // The rows run in order on one screen, so a refused write must show the value left by the row
    // before: combo stays 12 after 3e9, which does not fit a 32-bit int. Numbers are cut toward
    // zero (2.7 to 2, -2.7 to -2), and a bool is cut first as well, so 0.9 is false and -1.2 is
    // true. Text gives its leading number, "12abc" being 12. Health refuses NaN, infinity and
    // -1e300.
    const Case cases[] = {
        {"combo", Dynamic(2.7), true, Dynamic(2)},
        {"combo", Dynamic(-2.7), true, Dynamic(-2)},
        {"combo", Dynamic(true), true, Dynamic(1)},
        {"combo", Dynamic("12abc"), true, Dynamic(12)},
        {"combo", Dynamic(3e9), false, Dynamic(12)},
        {"combo", Dynamic(), false, Dynamic(12)},
        {"health", Dynamic("1.5"), true, Dynamic(1.5)},
        {"health", Dynamic(nan), false, Dynamic(1.5)},
        {"health", Dynamic(inf), false, Dynamic(1.5)},
        {"health", Dynamic(-1e300), false, Dynamic(1.5)},
        {"health", Dynamic(Value::array()), false, Dynamic(1.5)},
        {"camZooming", Dynamic(0.9), true, Dynamic(false)},
        {"camZooming", Dynamic(-1.2), true, Dynamic(true)},
        {"curSong", Dynamic(42), true, Dynamic("42")},
        {"gfSpeed", Dynamic(0), true, Dynamic(0)},  // the beat handler counts it as 1
        {"idleBeat", Dynamic(-1), true, Dynamic(-1)},
        {"keys", Dynamic(Value::array({1, 0, 0, true})), true, Dynamic(Value::array({true, false, false, true}))},
        {"keys", Dynamic(Value::array({true})), false, Dynamic()},
        {"dataSuffix", Dynamic(Value::array({"a", "b"})), false, Dynamic(Value::array({"LEFT", "DOWN", "UP", "RIGHT"}))},
        {"dialogue", Dynamic(Value::array({1, "x"})), true, Dynamic(Value::array({"1", "x"}))},
        {"hits", Dynamic(Value::array({1, "2"})), false, Dynamic(Value::array())},
        {"iconP1", Dynamic(text), false, Dynamic(iconBefore)},
        {"iconP1", Dynamic(), false, Dynamic(iconBefore)},
        {"camHUD", Dynamic(5), false, Dynamic(play->camHUD)},
        {"notes", Dynamic(std::make_shared<FlxTypedGroup<FlxSprite>>()), false, Dynamic(play->notes)},
        {"unspawnNotes", Dynamic(Value::array({1})), false, Dynamic()},
        {"unspawnNotes", Dynamic(std::vector<Dynamic>{Dynamic(text)}), false, Dynamic()},
        {"saveNotes", Dynamic(Value::array({Value::array({1, 2})})), false, Dynamic(Value::array())},
        {"replayAna", Dynamic(3), false, Dynamic()},
        {"strumLine", Dynamic(text), true, Dynamic(text)},  // a text is a sprite
        {"array", Dynamic(Value::array({1, 2})), false, Dynamic()},
        {"defaultCamZoom", Dynamic(0), true, Dynamic(0.0)},
        {"originalX", Dynamic(1e9), true, Dynamic(1e9)},
        {"songPositionBar", Dynamic(-1e9), true, Dynamic(-1e9)},
        {"curLight", Dynamic(-1000000000), true, Dynamic(-1000000000)},
        {"trainCars", Dynamic(1000000000), true, Dynamic(1000000000)},
        {"updateFrame", Dynamic(-7), true, Dynamic(-7)},
        {"timeShown", Dynamic(1000000000), true, Dynamic(1000000000)},
    };
    // Arrays are taken whole or not at all: hits stays empty although the first of its two
    // elements is a number, and keys refuses a list of one. Elements are converted where the type
    // allows it, so dialogue turns 1 into "1". An object must be of the field's class or derived
    // from it, which is why strumLine accepts a text and iconP1 does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Refusal refusal = PlayStateFields::set(*play, c.name, c.value);
        // set returns nothing on success and a message on refusal, hence the negation.
        EXPECT_EQ(!refusal, c.written) << refusal.value_or("");
        if (refusal) {
            EXPECT_EQ(refusal->rfind(std::string(c.name) + " takes ", 0), 0u) << *refusal;
        }
        if (!c.after.isNull()) {
            EXPECT_EQ(PlayStateFields::get(*play, c.name), c.after);
        }
    }
    const int step = play->curStep;
    // The fraction is cut off, so this writes back the step the song is already on and does not
    // disturb its timing.
    EXPECT_EQ(PlayStateFields::set(*play, "curStep", Dynamic(step + 0.9)), std::nullopt);
    EXPECT_EQ(play->curStep, step) << "MusicBeatState's field, through the screen";
    // "update" is a method: it can be read by name but not replaced, and it is refused with the
    // same message as an unknown name.
    for (const char* name : {"nope", "update", "repPresses", "visible", "ID", ""})
        EXPECT_EQ(PlayStateFields::set(*play, name, Dynamic(1)), Refusal("Invalid field:" + std::string(name)));
    EXPECT_EQ(play->iconP1, iconBefore);

    // The song plays on to its end with what was written.
    harness.steps(80, 0.05);
    // The table left combo at 12, so only hits made after the writes can take it higher.
    EXPECT_GT(play->combo, 12);
    EXPECT_EQ(PlayState::misses, 0);
}

TEST(PlayFields, StaticsByName) {
    TestHarness harness(PlaySession::options(botPlayed()));
    EXPECT_EQ(PlayStateFields::setStatic("storyPlaylist", Dynamic(Value::array({"Tutorial", 2}))), std::nullopt);
    EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"Tutorial", "2"}));
    // SONG is static and a later line replaces it, so the chart is kept here and put back
    // afterwards.
    const Value chart = PlayState::SONG;
    // The result is the refusal, so EXPECT_TRUE means that the write was turned down. The same
    // holds for the null and the sprite further on.
    EXPECT_TRUE(PlayStateFields::setStatic("SONG", Dynamic("Tutorial")));
    EXPECT_TRUE(PlayStateFields::setStatic("SONG", Dynamic()));
    EXPECT_EQ(PlayState::SONG, chart) << "only a chart record";
    // A record with nothing but a song name is accepted: the check is for the kind of value, not
    // for a complete chart.
    EXPECT_EQ(PlayStateFields::setStatic("SONG", Dynamic(Value{{"song", "Other"}})), std::nullopt);
    EXPECT_EQ(PlayStateFields::getStatic("SONG")->value()["song"], "Other");
    PlayState::SONG = chart;

    const auto replay = std::make_shared<Replay>("x");
    EXPECT_EQ(PlayStateFields::setStatic("rep", boxed(replay)), std::nullopt);
    EXPECT_EQ(PlayState::rep, replay);
    EXPECT_EQ(PlayStateFields::getStatic("rep")->toString(), "Replay");
    // Neither null nor an object of another class is taken, and after both attempts rep still
    // points to the replay set above.
    EXPECT_TRUE(PlayStateFields::setStatic("rep", Dynamic()));
    EXPECT_TRUE(PlayStateFields::setStatic("instance", Dynamic(std::make_shared<FlxSprite>())));
    EXPECT_EQ(PlayState::rep, replay);
    EXPECT_EQ(PlayStateFields::setStatic("storyDifficulty", Dynamic(2.9)), std::nullopt);
    EXPECT_EQ(PlayStateFields::getStatic("storyDifficulty"), Dynamic(2));
    // An unknown static gives no value at all, unlike an unknown instance field, which reads as
    // null.
    EXPECT_EQ(PlayStateFields::getStatic("nope"), std::nullopt);
    EXPECT_EQ(PlayStateFields::getStatic("repPresses"), std::nullopt);
    EXPECT_EQ(PlayStateFields::setStatic("nope", Dynamic(1)), Refusal("Invalid field:nope"));
}

// Every instance field of `made` reads as on a new screen (objects by class).
void expectLikeNew(PlayState& made) {
    const auto fresh = std::make_shared<PlayState>();
    // The names include the inherited fields, so a beat or step carried over from the old screen
    // would be caught too.
    for (const std::string& name : PlayStateFields::fieldNames()) {
        const Dynamic a = PlayStateFields::get(made, name), b = PlayStateFields::get(*fresh, name);
        if (a.kind() == Dynamic::Kind::Instance) {
            // Each screen makes its own objects, so two equal screens never share them; only the
            // class names can be compared.
            EXPECT_EQ(a.toString(), b.toString()) << name;
        } else {
            EXPECT_EQ(a, b) << name;
        }
    }
}

TEST(PlayFields, ARestartIsANewScreen) {
    TestHarness harness(PlaySession::options(botPlayed()));
    const auto play = harness.stateAs<PlayState>();
    harness.steps(80, 0.05);
    // The running screen must have moved away from its start values, or state copied into the
    // restarted one would go unnoticed.
    ASSERT_GT(play->combo, 0);
    const auto byRegistry = std::dynamic_pointer_cast<PlayState>(Type::createInstance(*ClassRegistry::byName("PlayState")));
    ASSERT_TRUE(byRegistry);
    expectLikeNew(*byRegistry);
    // The running screen serves only to say which class to build; none of its values may reach the
    // new one.
    const auto restarted = std::dynamic_pointer_cast<PlayState>(FlxState::createLike(*play));  // the pause menu's
    ASSERT_TRUE(restarted);
    expectLikeNew(*restarted);
    // The temporary pointer lives until the end of the statement, so the reference passed on stays
    // valid for the whole comparison.
    expectLikeNew(*PlayStateFields::create({}));
}

}  // namespace
