// Character rules: offsets files, playAnim with offsets and canSing, the girlfriend phase, dance, and
// the idle return of opponents and of the player.
#include "unit/characters/CharacterFixture.h"

#include <cmath>
#include <tuple>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "reflect/Reflect.h"
#include "reflect/Type.h"

namespace {

using Pair = std::pair<double, double>;

// Uses a separate small asset tree holding the offsets files under test, and loads only the
// "shared" library. The tests on it build "nobody", a key that needs no atlas.
struct OffsetsFile : ::testing::Test {
    void SetUp() override {
        TraceSink::setEcho(false);
        Assets::setRootPath(TestPaths::fixture("characters/"));
        ASSERT_TRUE(Assets::loadManifest("shared"));
    }
    // The asset root, the loaded manifests and the echo flag are global, so they are put back for
    // whichever test runs next.
    void TearDown() override {
        Assets::unloadAll();
        Assets::setRootPath("./");
        TraceSink::setEcho(true);
    }
};

using CharacterRules = CharacterFixture;

// Sings `animation` and steps the character in 5 ms frames until it leaves it; returns the song time (s).
template <class C>
double secondsUntilIdle(C& character, const std::string& animation) {
    character.playAnim(animation);
    const double dt = 0.005;
    double t = 0;
    // The 5 second cap ends the loop for a character that never leaves the animation. The result
    // is then about 5, far from the limits the callers expect.
    while (character.currentAnimName() == animation && t < 5) {
        character.update(dt);
        t += dt;
    }
    return t;
}

}  // namespace

TEST_F(OffsetsFile, LinesAreNameXYSplitAtSingleSpaces) {
    // A key outside the roster loads no offsets of its own, so the table holds just what the next
    // call reads.
    Character character(0, 0, "nobody");
    character.loadOffsetFile("fixture");
    const std::map<std::string, Pair> expected = {
        {"singUP", {-47, 27}},   // plain line
        {"singDOWN", {0, -47}},  // two spaces: an empty x field
        {"idle", {0, 0}},        // the name alone
        {"hey", {16, 12}},       // hexadecimal; the number stops at the "."
        {"singRIGHT", {0, -3}},  // not a number; a fourth field is ignored
        {"singLEFT", {5, 6}},    // the later line for a name wins
    };
    // Comparing whole maps also catches extra entries, not only wrong values.
    EXPECT_EQ(character.animOffsets, expected);
}

TEST_F(OffsetsFile, AMissingFileAddsNothing) {
    Character character(0, 0, "nobody");
    character.loadOffsetFile("absent");
    EXPECT_TRUE(character.animOffsets.empty());
}

TEST_F(CharacterRules, PlayAnimAppliesTheNamedOffsetOrZero) {
    Character dad(0, 0, "dad");
    // Replaces whatever the key's own file says with a known pair.
    dad.addOffset("singUP", 3, 4);
    dad.playAnim("singUP");
    EXPECT_EQ(dad.currentAnimName(), "singUP");
    EXPECT_EQ(std::make_pair(dad.offset.x, dad.offset.y), Pair(3, 4));

    dad.playAnim("noSuchAnimation");  // the animation keeps running, the offset is still set
    EXPECT_EQ(dad.currentAnimName(), "singUP");
    EXPECT_EQ(std::make_pair(dad.offset.x, dad.offset.y), Pair(0, 0));
}

TEST_F(CharacterRules, WithoutCanSingARunningSingIsNotInterrupted) {
    Character dad(0, 0, "dad");
    dad.addOffset("singLEFT", 7, 8);
    dad.addOffset("idle", 1, 1);
    dad.playAnim("singLEFT");
    dad.canSing = false;
    // A refused request changes nothing: the sing goes on and keeps its own offset of 7, 8, not
    // idle's 1, 1.
    dad.playAnim("idle");
    EXPECT_EQ(dad.currentAnimName(), "singLEFT");
    EXPECT_EQ(std::make_pair(dad.offset.x, dad.offset.y), Pair(7, 8));

    dad.canSing = true;
    dad.playAnim("idle");
    dad.canSing = false;
    // Only a running sing is protected. Idle is playing here, so "singUP" starts although canSing
    // is false.
    dad.playAnim("singUP");
    EXPECT_EQ(dad.currentAnimName(), "singUP");
}

TEST_F(CharacterRules, GirlfriendPhaseFollowsHerSingsOnlyForPlainGf) {
    Character gf(0, 0, "gf");
    EXPECT_EQ(gf.currentAnimName(), "danceRight");
    EXPECT_TRUE(gf.danced);
    gf.playAnim("singLEFT");
    gf.playAnim("singUP");
    EXPECT_FALSE(gf.danced);
    // dance() turns the phase over first and then picks the side from it: false becomes true, and
    // true plays "danceRight".
    gf.dance();
    EXPECT_TRUE(gf.danced);
    EXPECT_EQ(gf.currentAnimName(), "danceRight");

    gf.canSing = false;  // the phase rule applies whether or not the sing was played
    gf.playAnim("singLEFT");
    // This sing is refused because "singLEFT" is running, yet it still moves the phase.
    gf.playAnim("singDOWN");
    EXPECT_EQ(gf.currentAnimName(), "singLEFT");
    EXPECT_FALSE(gf.danced);

    Character car(0, 0, "gf-car");
    ASSERT_TRUE(car.danced);
    car.playAnim("singUP");
    EXPECT_TRUE(car.danced);
    // The phase stayed true through the sing, so this beat turns it to false and plays
    // "danceLeft". For plain "gf" the beat after "singUP" went right.
    car.dance();
    EXPECT_EQ(car.currentAnimName(), "danceLeft");
}

TEST_F(CharacterRules, HairAnimationsIgnoreTheBeatAndLandOnDanceRight) {
    Character gf(0, 0, "gf");
    gf.playAnim("hairBlow");
    const bool phase = gf.danced;
    gf.dance();
    EXPECT_EQ(gf.currentAnimName(), "hairBlow");
    EXPECT_EQ(gf.danced, phase);

    gf.playAnim("hairFall");
    // A step of zero runs the update rules without advancing playback, so the animation is surely
    // unfinished at this point.
    gf.update(0);
    EXPECT_EQ(gf.currentAnimName(), "hairFall");  // still falling
    // Jumps to the end of the strip; the return to "danceRight" happens in the next update, not
    // here.
    gf.animation.finish();
    gf.update(0);
    EXPECT_EQ(gf.currentAnimName(), "danceRight");
    // The return is not a beat: it shows "danceRight" without turning the phase over.
    EXPECT_EQ(gf.danced, phase);
}

TEST_F(CharacterRules, SpookyAlternatesWithoutTheHairRule) {
    Character spooky(0, 0, "spooky");
    EXPECT_EQ(spooky.currentAnimName(), "danceRight");
    spooky.dance();
    EXPECT_EQ(spooky.currentAnimName(), "danceLeft");
    spooky.dance();
    EXPECT_EQ(spooky.currentAnimName(), "danceRight");
}

TEST_F(CharacterRules, OnlyAForcedDanceRestartsARunningIdle) {
    Character dad(0, 0, "dad");
    // Leaves frame 0, so that a restart and an untouched animation give different frame numbers
    // below.
    dad.update(0.2);
    const int running = dad.animation.curAnim()->curFrame();
    ASSERT_GT(running, 0);
    dad.dance();
    EXPECT_EQ(dad.animation.curAnim()->curFrame(), running);
    dad.dance(true);
    EXPECT_EQ(dad.animation.curAnim()->curFrame(), 0);

    // In debug mode even a forced dance is ignored, so a chosen animation stays on show.
    dad.debugMode = true;
    dad.playAnim("singUP");
    dad.dance(true);
    EXPECT_EQ(dad.currentAnimName(), "singUP");
}

TEST_F(CharacterRules, OpponentsReturnToIdleAfterTheirHoldLimit) {
    // 150 ms steps: 4 steps for most keys, 6.1 for "dad"
    for (const auto& [key, seconds] : {std::pair<std::string, double>{"mom", 0.6}, {"dad", 0.915}, {"zarn", 0.6}}) {
        Character opponent(0, 0, key);
        TraceSink::setCapturing(true);
        TraceSink::clear();
        // The limits are 4 * 0.15 = 0.6 s and 6.1 * 0.15 = 0.915 s. The character can leave only
        // on a 5 ms step, so the measured time may be off by one step; the extra 0.0001 absorbs
        // rounding.
        EXPECT_NEAR(secondsUntilIdle(opponent, "singUP"), seconds, 0.0051) << key;
        EXPECT_EQ(opponent.currentAnimName(), "idle") << key;
        EXPECT_EQ(opponent.holdTimer, 0) << key;
        EXPECT_TRUE(TraceSink::contains("dance")) << key;
        TraceSink::setCapturing(false);
    }
}

TEST_F(CharacterRules, AHoldTimeLeftAtTheLimitDancesWhateverPlays) {
    Character mom(0, 0, "mom");
    mom.playAnim("singLEFT");
    // Far past the 0.6 s limit of this key, so an update that adds no time is enough to trigger
    // the return and reset the timer.
    mom.holdTimer = 10;
    mom.update(0);
    EXPECT_EQ(mom.currentAnimName(), "idle");
    EXPECT_EQ(mom.holdTimer, 0);
}

TEST_F(CharacterRules, PlayerKeysAreLeftSingingByTheSharedRules) {
    Character bf(0, 0, "bf");  // even as the opponent: keys beginning with "bf" skip the hold limit
    bf.playAnim("singUP");
    // Two seconds in total, well beyond both limits measured for the opponents.
    for (int i = 0; i < 200; ++i) bf.update(0.01);
    EXPECT_EQ(bf.currentAnimName(), "singUP");
    // Zero after two seconds of singing: for these keys the shared rules do not even count.
    EXPECT_EQ(bf.holdTimer, 0);
}

TEST_F(CharacterRules, BoyfriendMissesReturnToIdleFromFrameTen) {
    Boyfriend bf(0, 0);
    bf.playAnim("singDOWNmiss");
    bf.update(0);
    EXPECT_EQ(bf.currentAnimName(), "singDOWNmiss");
    bf.animation.finish();
    bf.update(0);
    EXPECT_EQ(bf.currentAnimName(), "idle");
    // Idle is entered at frame 10 instead of 0, which is why the roster test asks for idle strips
    // of at least 11 frames.
    EXPECT_EQ(bf.animation.curAnim()->curFrame(), 10);
    EXPECT_EQ(std::make_pair(bf.offset.x, bf.offset.y),
              std::make_pair(bf.animOffsets["idle"].first, bf.animOffsets["idle"].second));
}

TEST_F(CharacterRules, BoyfriendDeathGoesOnToTheLoop) {
    Boyfriend bf(0, 0);
    bf.playAnim("firstDeath");
    bf.animation.finish();
    bf.update(0);
    EXPECT_EQ(bf.currentAnimName(), "deathLoop");
}

TEST_F(CharacterRules, BoyfriendHoldTimerCountsOnlyWhileSinging) {
    Boyfriend car(0, 0, "bf-car");
    car.playAnim("singUP");
    for (int i = 0; i < 100; ++i) car.update(0.01);
    EXPECT_EQ(car.currentAnimName(), "singUP");  // never back to idle through the shared rules
    // A hundred steps of 0.01 do not add up to exactly 1.0 in floating point, hence the tolerance.
    EXPECT_NEAR(car.holdTimer, 1.0, 1e-9);
    car.playAnim("idle");
    car.update(0.01);
    // The first update outside a sing clears the timer rather than pausing it.
    EXPECT_EQ(car.holdTimer, 0);

    car.debugMode = true;  // its own rules are skipped
    car.playAnim("singLEFTmiss");
    car.animation.finish();
    car.update(0.01);
    EXPECT_EQ(car.currentAnimName(), "singLEFTmiss");
}

TEST_F(CharacterRules, AnOpponentKeyAsThePlayerCountsItsHoldTwice) {
    Boyfriend dad(0, 0, "dad");
    // The shared hold rule applies because the key does not begin with "bf", and Boyfriend adds
    // the same elapsed time to the same timer. The limit of 0.915 s is therefore reached in half
    // the time, 0.4575 s.
    EXPECT_NEAR(secondsUntilIdle(dad, "singUP"), 0.4575, 0.0051);  // 6.1 steps of 150 ms, counted twice
}

TEST_F(CharacterRules, CharactersAreCreatedAndReadByName) {
    const ClassInfo* boyfriendClass = Type::resolveClass("Boyfriend");
    ASSERT_NE(boyfriendClass, nullptr);
    // The arguments are x, y and key in constructor order; the empty Dynamic stands for a null
    // key.
    auto made = Type::createInstance(*boyfriendClass, {Dynamic(10.0), Dynamic(20.0), Dynamic()});
    auto bf = std::dynamic_pointer_cast<Boyfriend>(made);
    ASSERT_TRUE(bf);
    EXPECT_EQ(bf->curCharacter, "bf");  // a null key is "bf"
    EXPECT_EQ(bf->x, 10);
    EXPECT_TRUE(Reflect::getProperty(made, "isPlayer").toBool());
    EXPECT_FALSE(Reflect::getProperty(made, "stunned").toBool());
    EXPECT_TRUE(Reflect::setProperty(made, "holdTimer", Dynamic(0.25)));
    EXPECT_EQ(bf->holdTimer, 0.25);
    Reflect::callMethod(made, Reflect::method(made, "playAnim"), {Dynamic("singUP")});
    EXPECT_EQ(bf->currentAnimName(), "singUP");

    auto dad = Type::createInstance(*Type::resolveClass("Character"), {Dynamic(0.0), Dynamic(0.0), Dynamic("dad")});
    Reflect::callMethod(dad, Reflect::method(dad, "playAnim"), {Dynamic("singUP")});
    Reflect::callMethod(dad, Reflect::method(dad, "update"), {Dynamic(0.25)});
    // Stays below the 0.915 s limit of "dad", so the timer has not been reset. The plain Character
    // counts the time once, which gives 0.25 and not 0.5.
    EXPECT_DOUBLE_EQ(Reflect::getProperty(dad, "holdTimer").toFloat(), 0.25) << "update by name runs the frame rules";
}

TEST_F(OffsetsFile, OffsetsAreReadAndLoadedByName) {
    auto character = std::make_shared<Character>(0, 0, "nobody");
    Reflect::callMethod(character, Reflect::method(character, "loadOffsetFile"), {Dynamic("fixture")});
    const Value offsets = Reflect::getProperty(character, "animOffsets").value();
    EXPECT_EQ(offsets["singUP"], Value::array({-47, 27}));
    // Six names, although the file has two lines for "singLEFT": the later one replaces the
    // earlier.
    EXPECT_EQ(offsets.size(), 6u);
    EXPECT_FALSE(Reflect::setProperty(character, "animOffsets", Value::object())) << "read-only";
}
