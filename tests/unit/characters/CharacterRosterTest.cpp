// Every roster key built as the opponent and as the player from the generated atlases: animations,
// frame counts, offsets, flips, smoothing and the player-side exchange; then the keys' own edge cases.
#include "unit/characters/CharacterFixture.h"

#include <algorithm>
#include <optional>
#include <set>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "display/BitmapData.h"
#include "display/FlxGraphic.h"
#include "sys/StringTools.h"

namespace {

using Names = std::set<std::string>;

// Takes the set by value and returns the extended copy, so calls can be nested:
// withSings(withSings({"idle"}), "miss") gives idle, four sings and four misses, nine names in
// all.
Names withSings(Names names, const std::string& suffix = "") {
    for (const char* dir : {"UP", "DOWN", "LEFT", "RIGHT"}) names.insert(std::string("sing") + dir + suffix);
    return names;
}

// One row of expectations for a key. The animation set has to match exactly, so an animation added
// to or removed from a character needs its row changed too.
struct RosterKey {
    std::string key;
    Names animations;
    std::string shownFirst;  // current animation after construction
    // The player build is expected to have the opposite value, so one flag serves both sides.
    bool mirrored;           // flipX as the opponent
    bool pixel;
    // Rows that leave this out get true, and every animation then needs an offset entry. With
    // false the test demands an empty offset table instead.
    bool readsOffsets = true;
};

std::vector<RosterKey> rosterKeys() {
    const Names player = withSings(withSings({"idle"}), "miss");
    // The first set is copied, so player, plain and zarn stay unchanged and can be reused by
    // several rows.
    auto plus = [](Names a, const Names& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const Names gfSet = withSings({"cheer", "sad", "danceLeft", "danceRight", "hairBlow", "hairFall", "scared"});
    const Names strip = {"singUP", "danceLeft", "danceRight"};
    const Names plain = withSings({"idle"});
    const Names zarn = withSings(plain, "-alt");
    return {
        {"bf", plus(player, {"hey", "firstDeath", "deathLoop", "deathConfirm", "scared"}), "idle", true, false},
        {"bf-car", player, "idle", true, false},
        {"bf-christmas", plus(player, {"hey"}), "idle", true, false},
        {"bf-night", plus(player, {"hey"}), "idle", true, false},
        {"bf-pixel", player, "idle", true, true},
        {"bf-pixel-dead", {"singUP", "firstDeath", "deathLoop", "deathConfirm"}, "firstDeath", true, true},
        {"gf", gfSet, "danceRight", false, false},
        {"gf-car", strip, "danceRight", false, false},
        {"gf-christmas", gfSet, "danceRight", false, false},
        {"gf-night", gfSet, "danceRight", false, false},
        {"gf-pixel", strip, "danceRight", false, true},
        {"dad", plain, "idle", false, false},
        {"spooky", withSings({"danceLeft", "danceRight"}), "danceRight", false, false},
        {"joss", player, "idle", true, false},
        {"mom", plain, "idle", false, false},
        {"mom-car", plain, "idle", false, false},
        {"parents-christmas", zarn, "idle", false, false},
        {"monster", plain, "idle", false, false},
        {"monster-christmas", plain, "idle", false, false},
        {"senpai", plain, "idle", false, true},
        {"senpai-angry", plain, "idle", false, true},
        {"spirit", plain, "idle", false, true},
        {"zarn", plus(zarn, {"wink", "seethe", "pose", "pose-wink", "sickintro", "confused"}), "idle", false, false},
        {"ac-zarn", plus(zarn, {"windup"}), "idle", false, false},
        {"mad-zarn", zarn, "idle", false, false},
        {"crazed-zarn", zarn, "idle", false, false},
        {"darkcrazed-zarn", zarn, "idle", false, false},
        {"hurt-zarn", plus(plain, {"flinch", "secondflinch", "snap", "secondsnap"}), "idle", false, false},
        {"accretions", plus(plain, {"cough"}), "idle", false, false, false},
        {"kelvane", zarn, "idle", false, false, false},
        {"kelvane-night", zarn, "idle", false, false, false},
    };
}

// Frame counts fixed by index lists; every other sing or idle strip must be long enough to restart at frame 10.
std::optional<int> exactFrames(const std::string& key, const std::string& name) {
    // Has to come before the table, which would answer 16 and 15 for the same two names.
    if (key == "spooky" && StringTools::startsWith(name, "dance")) return name == "danceLeft" ? 3 : 4;
    // These strips have a single frame, which would fail the eleven-frame minimum that applies to
    // other sings.
    if ((key == "gf-car" || key == "gf-pixel") && name == "singUP") return 1;
    // Applies to whichever key has the animation, so a new key with a "danceLeft" of another
    // length needs a case of its own above.
    static const std::map<std::string, int> strips = {{"danceLeft", 16}, {"danceRight", 15}, {"sad", 13},
                                                      {"hairBlow", 4}, {"hairFall", 12}};
    const auto found = strips.find(name);
    // An empty result means that no exact count is known, and the caller falls back to its
    // minimum-length check.
    return found == strips.end() ? std::nullopt : std::optional<int>(found->second);
}

// Collecting the names into a set makes the comparison independent of the order in which the
// animations were added.
Names animationNames(const Character& c) {
    const auto list = c.animation.getNameList();
    return Names(list.begin(), list.end());
}

using CharacterRoster = CharacterFixture;

}  // namespace

TEST_F(CharacterRoster, EveryKeyBuildsCompletelyOnBothSides) {
    FlxG::save.data["antialiasing"] = true;
    for (const RosterKey& expected : rosterKeys()) {
        SCOPED_TRACE(expected.key);
        // Both sides are built from the same key so that their frames, flips and offsets can be
        // compared directly further down.
        Character opponent(0, 0, expected.key, false);
        Character player(0, 0, expected.key, true);
        for (const Character* c : {&opponent, &player}) {
            // Stops the whole test when the atlas did not load, because the later checks look up
            // animations by name and read through the result.
            ASSERT_TRUE(c->frames());
            EXPECT_EQ(animationNames(*c), expected.animations);
            EXPECT_EQ(c->currentAnimName(), expected.shownFirst);
            EXPECT_EQ(c->antialiasing, !expected.pixel);
            for (const auto& name : expected.animations) {
                const int frames = c->animation.getByName(name)->numFrames();
                if (const auto exact = exactFrames(expected.key, name)) {
                    EXPECT_EQ(frames, *exact) << name;
                } else if (name == "idle" || (StringTools::startsWith(name, "sing") && !StringTools::endsWith(name, "miss"))) {
                    // Frame 10 is a valid restart point only when there are at least 11 frames,
                    // numbered 0 to 10. Misses are exempt, while "-alt" sings are included. Names
                    // such as "hey" that match neither branch are checked for presence only.
                    EXPECT_GE(frames, 11) << name;
                }
            }
            if (expected.readsOffsets) {
                Names offsetNames;
                for (const auto& [name, pair] : c->animOffsets) offsetNames.insert(name);
                // Checks one direction only: each animation needs an offset, but the file may name
                // more. "bf-pixel-dead", for example, has an offset for "idle" and no such
                // animation.
                for (const auto& name : expected.animations) EXPECT_TRUE(offsetNames.count(name)) << name;
            } else {
                EXPECT_TRUE(c->animOffsets.empty());
            }
        }
        EXPECT_EQ(opponent.flipX, expected.mirrored);
        EXPECT_EQ(player.flipX, !expected.mirrored);
        // The offset tables match even for keys whose side sings are exchanged: the frames change
        // places, while each offset stays with its name.
        EXPECT_EQ(opponent.animOffsets, player.animOffsets);
        for (const auto& name : expected.animations) {  // every animation is drawn at its own offset
            player.playAnim(name, true);
            // Keys that read no offsets have no entry, and at() would throw for them, so the
            // expected offset falls back to 0, 0.
            const auto pair = player.animOffsets.count(name) ? player.animOffsets.at(name) : std::make_pair(0.0, 0.0);
            EXPECT_EQ(std::make_pair(player.offset.x, player.offset.y), pair) << name;
        }

        // A prefix test, so it covers every "bf" key, "bf-pixel-dead" included. "joss" is the one
        // other key that keeps its sides as the player.
        const bool exchanged = !StringTools::startsWith(expected.key, "bf") && expected.key != "joss";
        // "gf-car", "gf-pixel" and "bf-pixel-dead" have only "singUP", so they have no side sings
        // to compare.
        if (expected.animations.count("singLEFT")) {
            EXPECT_EQ(framesOf(player, "singLEFT"), framesOf(opponent, exchanged ? "singRIGHT" : "singLEFT"));
            EXPECT_EQ(framesOf(player, "singRIGHT"), framesOf(opponent, exchanged ? "singLEFT" : "singRIGHT"));
        }
        FlxG::bitmap.clearCache();  // one sheet in memory at a time
        Assets::cache.clear();
    }
}

TEST_F(CharacterRoster, RatesAndLoopingFollowTheKey) {
    // Each row holds key, animation, frame rate and looping. The values differ within a key, so
    // one row does not stand for its neighbours: "joss" loops "singUPmiss" but not "singLEFTmiss",
    // and "zarn" runs its idle at 24 and its right sing at 26.
    const std::vector<std::tuple<std::string, std::string, double, bool>> rows = {
        {"ac-zarn", "idle", 16, false}, {"ac-zarn", "singRIGHT", 20, false}, {"zarn", "idle", 24, false},
        {"zarn", "singRIGHT", 26, false}, {"zarn", "singRIGHT-alt", 26, false}, {"zarn", "wink", 12, false},
        {"hurt-zarn", "singUP", 12, false}, {"hurt-zarn", "snap", 20, false}, {"dad", "singUP", 24, true},
        {"mom", "singUP", 24, false}, {"bf", "scared", 24, true}, {"bf", "deathLoop", 24, false},
        {"gf", "hairBlow", 24, true}, {"gf", "scared", 24, true}, {"spooky", "danceLeft", 12, false},
        {"joss", "singUPmiss", 24, true}, {"joss", "singLEFTmiss", 24, false}, {"kelvane", "singUP-alt", 12, false},
    };
    for (const auto& [key, name, fps, looped] : rows) {
        Character c(0, 0, key);
        const auto animation = c.animation.getByName(name);
        // A name that is not found gives a null pointer, so the test has to stop here before the
        // two reads below.
        ASSERT_TRUE(animation) << key << " " << name;
        EXPECT_EQ(animation->frameRate(), fps) << key << " " << name;
        EXPECT_EQ(animation->looped, looped) << key << " " << name;
    }
}

TEST_F(CharacterRoster, NoKeyMeansBf) {
    Character c(0, 0);
    EXPECT_EQ(c.curCharacter, "bf");
    // Nine names shared by the player keys (idle, four sings, four misses) plus hey, firstDeath,
    // deathLoop, deathConfirm and scared.
    EXPECT_EQ(c.animation.getNameList().size(), 14u);
    EXPECT_EQ(c.currentAnimName(), "idle");
    EXPECT_TRUE(c.flipX);
    EXPECT_TRUE(c.animOffsets.count("deathConfirm"));
}

TEST_F(CharacterRoster, KeysOutsideTheRosterBuildNothing) {
    // The lookup is case-sensitive, so "BF" is not "bf". An empty string is also a key of its own
    // and does not fall back to "bf" as a left-out key does.
    for (const std::string key : {"BF", "", "nobody"}) {
        Character opponent(0, 0, key);
        EXPECT_FALSE(opponent.frames()) << key;
        EXPECT_TRUE(opponent.animation.getNameList().empty()) << key;
        EXPECT_FALSE(opponent.flipX) << key;
        EXPECT_EQ(opponent.currentAnimName(), "") << key;
        Character player(0, 0, key, true);  // no sing animations to exchange
        // The player-side flip is applied even when the key built nothing, whereas the opponent
        // above stays unflipped.
        EXPECT_TRUE(player.flipX) << key;
        // No expectation follows these two calls: they pass by returning normally on a character
        // without frames or animations.
        player.update(0.1);
        player.dance();
    }
}

TEST_F(CharacterRoster, OpponentsOnThePlayerSideExchangeTheirSideSings) {
    Character opponent(0, 0, "dad");
    Character player(0, 0, "dad", true);
    EXPECT_TRUE(player.flipX);
    // The atlas names show where the frames really come from: the player's left sing now draws the
    // frames named RIGHT, and the other way round below.
    EXPECT_TRUE(StringTools::startsWith(frameNames(player, "singLEFT").front(), "Dad Sing Note RIGHT"));
    EXPECT_TRUE(StringTools::startsWith(frameNames(player, "singRIGHT").front(), "Dad Sing Note LEFT"));
    // Only left and right change places; the vertical sings keep their frames.
    EXPECT_EQ(framesOf(player, "singUP"), framesOf(opponent, "singUP"));
    player.playAnim("singLEFT");
    EXPECT_EQ(std::make_pair(player.offset.x, player.offset.y), player.animOffsets.at("singLEFT"));
    // Looping must survive the exchange: the sings of "dad" loop, and the swapped one still has
    // to.
    EXPECT_EQ(player.animation.getByName("singLEFT")->looped, true);
}

TEST_F(CharacterRoster, JossSingsItsRightFramesForTheLeftLaneOnBothSides) {
    for (bool isPlayer : {false, true}) {
        Character joss(0, 0, "joss", isPlayer);
        // The trailing 0 is the start of the frame number. Without it the prefix would say nothing
        // about whether a miss frame, "Joss Note Right Miss", had been picked up instead.
        EXPECT_TRUE(StringTools::startsWith(frameNames(joss, "singLEFT").front(), "Joss Note Right0")) << isPlayer;
        EXPECT_TRUE(StringTools::startsWith(frameNames(joss, "singLEFTmiss").front(), "Joss Note Right Miss")) << isPlayer;
        EXPECT_TRUE(StringTools::startsWith(frameNames(joss, "singRIGHT").front(), "Joss NOTE LEFT0")) << isPlayer;
        // Mirrored as the opponent and unmirrored as the player, yet the frame choice above is the
        // same for both, since this key is left out of the exchange.
        EXPECT_EQ(joss.flipX, !isPlayer);
    }
}

TEST_F(CharacterRoster, PixelCharactersAreScaledUpAndNeverSmoothed) {
    // Smoothing is switched on first, so the false values below can only come from the pixel keys
    // themselves.
    FlxG::save.data["antialiasing"] = true;
    Character bf(0, 0, "bf-pixel");
    const double w = bf.frameWidth, h = bf.frameHeight;  // the first frame's size
    EXPECT_EQ(bf.scale.x, 6);
    EXPECT_EQ(bf.scale.y, 6);
    // The hitbox is the scaled frame less 100 pixels in each direction, so a frame 30 pixels wide
    // would give 6 * 30 - 100 = 80.
    EXPECT_EQ(bf.width, 6 * w - 100);
    EXPECT_EQ(bf.height, 6 * h - 100);
    EXPECT_FALSE(bf.antialiasing);
    EXPECT_TRUE(bf.flipX);

    // The zoom is read when a character is built, so the new value reaches "gf-pixel" below. SetUp
    // puts it back to 6 for the next test.
    PlayState::daPixelZoom = 5;
    Character gf(0, 0, "gf-pixel");
    EXPECT_EQ(gf.scale.x, 5);
    EXPECT_FALSE(gf.antialiasing);
}

TEST_F(CharacterRoster, TheDeadPixelPlayerKeepsDyingUnderTheIdleRequest) {
    Character dead(0, 0, "bf-pixel-dead");
    EXPECT_EQ(dead.currentAnimName(), "firstDeath");
    // This key has an offset for "idle" but no animation of that name. Asking for idle therefore
    // leaves "firstDeath" running and still moves the sprite to idle's offset, which is the state
    // checked here.
    const auto idle = dead.animOffsets.at("idle");
    EXPECT_EQ(std::make_pair(dead.offset.x, dead.offset.y), idle);
    EXPECT_EQ(dead.scale.x, 6);
}

TEST_F(CharacterRoster, OffsetsComeFromTheKeysOwnFileOrNone) {
    Character car(0, 0, "bf-car");
    EXPECT_FALSE(car.animOffsets.count("hey"));  // "bf"'s file has it, "bf-car"'s does not
    EXPECT_TRUE(car.animOffsets.count("singLEFT"));
    // The same three keys are marked as reading no offsets in the roster table. Their "singLEFT"
    // exists, so the zero offset comes from the missing entry and not from a missing animation.
    for (const std::string key : {"accretions", "kelvane", "kelvane-night"}) {
        Character c(0, 0, key);
        c.playAnim("singLEFT");
        EXPECT_EQ(std::make_pair(c.offset.x, c.offset.y), std::make_pair(0.0, 0.0)) << key;
    }
}

TEST_F(CharacterRoster, SmoothingFollowsTheSetting) {
    FlxG::save.data["antialiasing"] = false;
    EXPECT_FALSE(Character(0, 0, "dad").antialiasing);
    FlxG::save.data["antialiasing"] = true;
    EXPECT_TRUE(Character(0, 0, "dad").antialiasing);
}

TEST_F(CharacterRoster, CachedImagesServeCharacterAtlasesButNotModAtlases) {
    FlxG::save.data["cacheImages"] = true;
    auto cached = FlxGraphic::fromBitmapData(
        BitmapData::fromFile(TestPaths::assetRoot() + "assets/shared/images/characters/DADDY_DEAREST.png"), false,
        std::string("cached dad"));
    // The cache key is the bare image name, without folder or extension.
    Caching::bitmapData["DADDY_DEAREST"] = cached;
    TraceSink::setCapturing(true);
    TraceSink::clear();
    Character dad(0, 0, "dad");
    // Compares pointers, not pixels: the character must use the very graphic that was put in the
    // cache.
    EXPECT_EQ(dad.graphic(), cached);
    EXPECT_TRUE(TraceSink::contains("finding DADDY_DEAREST"));
    // The cached entry supplies only the image; the animations still have to come out complete.
    EXPECT_EQ(animationNames(dad), withSings({"idle"}));

    // Files the dad image under the zarn sheet's name, so a character that did consult the cache
    // would end up with this same pointer and fail the check below.
    Caching::bitmapData["zarn_assets"] = cached;
    Character zarn(0, 0, "zarn");
    EXPECT_NE(zarn.graphic(), cached);
    EXPECT_TRUE(zarn.animation.exists("pose-wink"));
    TraceSink::setCapturing(false);
}

TEST_F(CharacterRoster, TheSpiritPackerAtlasBuilds) {
    FlxG::save.data["cacheImages"] = true;  // not cached: the library image serves
    Character spirit(0, 0, "spirit");
    // The full set of five animations shows that frames were found for the idle and for each sing.
    EXPECT_EQ(animationNames(spirit), withSings({"idle"}));
    EXPECT_EQ(spirit.scale.x, 6);
}

TEST_F(CharacterRoster, ThePoseEndsInTheWinkAndTheWinkStandsAlone) {
    Character zarn(0, 0, "zarn");
    const auto pose = frameNames(zarn, "pose"), wink = frameNames(zarn, "pose-wink");
    // With an empty list the loop and the std::equal comparison below would pass without checking
    // anything.
    ASSERT_FALSE(wink.empty());
    for (const auto& name : wink) EXPECT_TRUE(StringTools::startsWith(name, "Zarn PoseWink")) << name;
    // Strictly longer, for two reasons: the iterator subtraction below stays inside the pose, and
    // the pose keeps at least one frame of its own before the wink.
    ASSERT_GT(pose.size(), wink.size());
    // Compares the tail of the pose with the whole wink, name by name and in order. If the wink
    // had 3 frames, the last 3 of the pose would have to be those.
    EXPECT_TRUE(std::equal(wink.begin(), wink.end(), pose.end() - long(wink.size())));
    EXPECT_FALSE(StringTools::startsWith(pose.front(), "Zarn PoseWink"));
}
