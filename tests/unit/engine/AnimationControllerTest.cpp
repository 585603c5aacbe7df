// Animation building by frame names and the play / advance / finish rules.
#include <gtest/gtest.h>

#include "animation/FlxAnimationController.h"
#include "animation/FlxAtlasFrames.h"
#include "core/Trace.h"

namespace {

std::shared_ptr<FlxAtlasFrames> framesNamed(std::vector<std::string> names) {
    auto atlas = std::make_shared<FlxAtlasFrames>(nullptr);
    for (auto& n : names) atlas->addFrame(FlxFrame{.name = n, .width = 1, .height = 1});
    return atlas;
}

std::vector<std::string> namesOf(const FlxAnimationController& c, const std::string& anim) {
    std::vector<std::string> out;
    for (int i : c.getByName(anim)->frames) out.push_back(c.frames()->frames()[i].name);
    return out;
}

struct Controller {
    std::vector<int> shown;  // every frame index reported to the owner
    FlxAnimationController animation{[this](int i) { shown.push_back(i); }};
};

}  // namespace

TEST(AnimationController, AddByPrefixOrdersByTrailingNumberStably) {
    FlxAnimationController c;
    c.setFrames(framesNamed({"idle10", "idle9", "idle-alt2", "idle0", "idle-alt1", "idle", "idlx1"}));
    struct Case {
        std::string prefix;
        std::vector<std::string> expected;
    } cases[] = {
        // A prefix also takes names it is a prefix of; "idle0" and "idle" tie at 0 and keep XML order.
        {"idle", {"idle0", "idle", "idle-alt1", "idle-alt2", "idle9", "idle10"}},
        {"idle-alt", {"idle-alt1", "idle-alt2"}},
        {"idle1", {"idle10"}},
    };
    for (const Case& k : cases) {
        c.addByPrefix("a", k.prefix);
        EXPECT_EQ(namesOf(c, "a"), k.expected) << k.prefix;
    }
}

TEST(AnimationController, NoMatchKeepsTheEarlierAnimation) {
    TraceSink::setEcho(false);
    FlxAnimationController c;
    c.setFrames(framesNamed({"sing0000", "sing0001"}));
    c.addByPrefix("sing", "sing");
    c.addByPrefix("sing", "Sing");  // case-sensitive: no match
    EXPECT_EQ(namesOf(c, "sing"), (std::vector<std::string>{"sing0000", "sing0001"}));
    c.addByIndices("sing", "sing", {7, 8}, "");
    EXPECT_EQ(c.getByName("sing")->numFrames(), 2);
    TraceSink::setEcho(true);
}

TEST(AnimationController, AddByIndicesMatchesDigitValueAndSkipsMissing) {
    FlxAnimationController c;
    c.setFrames(framesNamed({"danceLeft0000", "danceLeft0001", "danceLeft0002", "danceLeft0030", "hair0002 end",
                             "hair0002"}));
    c.addByIndices("left", "danceLeft", {30, 0, 7, 1, 0}, "");
    EXPECT_EQ(namesOf(c, "left"),
              (std::vector<std::string>{"danceLeft0030", "danceLeft0000", "danceLeft0001", "danceLeft0000"}));
    c.addByIndices("hair", "hair", {2}, " end");
    EXPECT_EQ(namesOf(c, "hair"), (std::vector<std::string>{"hair0002 end"}));
}

TEST(AnimationController, AppendReplaceAndReplaceableFrames) {
    FlxAnimationController c;
    c.setFrames(framesNamed({"a0", "a1", "b0", "b1"}));
    c.addByPrefix("x", "a");
    c.appendByPrefix("x", "b");
    EXPECT_EQ(namesOf(c, "x"), (std::vector<std::string>{"a0", "a1", "b0", "b1"}));
    c.add("x", {3, 99, 2});  // replaces; out-of-range indices are dropped
    EXPECT_EQ(c.getByName("x")->frames, (std::vector<int>{3, 2}));
    c.getByName("x")->frames = {1};
    c.play("x");
    EXPECT_EQ(c.frameIndex(), 1);
}

TEST(AnimationController, PlayRules) {
    Controller k;
    auto& c = k.animation;
    c.setFrames(framesNamed({"f0", "f1", "f2", "f3"}));
    c.add("walk", {0, 1, 2, 3}, 10);
    c.add("once", {0, 1, 2, 3}, 10, false);

    c.play("walk");
    c.update(0.2);
    EXPECT_EQ(c.curAnim()->curFrame(), 2);
    c.play("walk");  // running and not finished: keeps going
    EXPECT_EQ(c.curAnim()->curFrame(), 2);
    c.play("walk", true);  // forced: restarts
    EXPECT_EQ(c.curAnim()->curFrame(), 0);
    c.play("nothing", true);  // unknown: ignored
    EXPECT_EQ(c.name(), "walk");

    c.play("once", false, true, 1);  // reversed, frame counted back from the last
    EXPECT_EQ(c.curAnim()->curFrame(), 2);
    EXPECT_EQ(c.frameIndex(), 2);
    c.update(1.0);
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(c.curAnim()->curFrame(), 0);
    c.play("once");  // finished: asking again restarts it
    EXPECT_FALSE(c.finished());
    EXPECT_EQ(c.curAnim()->curFrame(), 0);
}

TEST(AnimationController, AdvanceWrapAndFinishTiming) {
    FlxAnimationController c;
    c.setFrames(framesNamed({"f0", "f1", "f2"}));
    c.add("loop", {0, 1, 2}, 10);
    c.add("once", {0, 1, 2}, 10, false);
    c.add("still", {0, 1, 2}, 0, false);

    c.play("loop");
    c.update(0.45);  // four frame times in one update: 0 → 1 → 2 → 0 → 1
    EXPECT_EQ(c.curAnim()->curFrame(), 1);

    struct Step {
        double elapsed;
        int frame;
        bool finished;
    } steps[] = {{0.1, 1, false}, {0.1, 2, false}, {0.05, 2, false}, {0.05, 2, true}};
    c.play("once");
    for (const Step& s : steps) {
        c.update(s.elapsed);
        EXPECT_EQ(c.curAnim()->curFrame(), s.frame);
        EXPECT_EQ(c.finished(), s.finished) << "after the last frame was shown for one frame time";
    }
    c.play("loop", true);
    for (int i = 0; i < 12; ++i) c.update(1.0 / 120);  // twelfths of a frame time sum to one whole step
    EXPECT_EQ(c.curAnim()->curFrame(), 1);

    c.play("still");
    EXPECT_TRUE(c.finished());
    c.update(5);
    EXPECT_EQ(c.curAnim()->curFrame(), 0);
}

TEST(AnimationController, CurFrameSetterAndFinishShowAtOnce) {
    Controller k;
    auto& c = k.animation;
    c.setFrames(framesNamed({"f0", "f1", "f2", "f3"}));
    c.add("a", {3, 2, 1}, 24, false);
    std::string finishedName;
    c.finishCallback = [&](const std::string& n) { finishedName = n; };
    c.play("a");
    k.shown.clear();
    c.curAnim()->setCurFrame(1);
    EXPECT_EQ(k.shown, (std::vector<int>{2}));
    c.curAnim()->finish();
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(c.frameIndex(), 1);
    EXPECT_EQ(finishedName, "a");
    EXPECT_TRUE(FlxAnimationController().finished()) << "no current animation counts as finished";
}

TEST(AnimationController, NameLookupsAreCachedButFollowAddedFrames) {
    // Names chosen so that the sorted-name search has neighbours on both sides of each prefix.
    auto atlas = framesNamed({"tail2", "ta", "tail 1", "tail1", "tail0001", "tailX end", "tb"});
    FlxAnimationController c;
    c.setFrames(atlas);
    c.addByPrefix("t", "tail");
    EXPECT_EQ(namesOf(c, "t"), (std::vector<std::string>{"tailX end", "tail 1", "tail1", "tail0001", "tail2"}));
    atlas->addFrame(FlxFrame{.name = "tail0", .width = 1, .height = 1});
    c.addByPrefix("t", "tail");  // the frame added after the first lookup is found too
    EXPECT_EQ(namesOf(c, "t").front(), "tailX end");
    EXPECT_EQ(namesOf(c, "t")[1], "tail0");

    struct Case {
        std::string prefix;
        int number;
        std::string postfix;
        std::string expected;  // "" = no frame
    } cases[] = {
        {"tail", 1, "", "tail1"},  // equal numbers: the first in file order
        {"tail", 0, "", "tail0"},
        {"tail", -1, "", ""},      // never matches a name whose middle is not digits
        {"tail", 2, " end", ""},
        {"ta", 1, "", ""},         // "il1" is not digits
        {"", 2, "", ""},
    };
    for (const Case& k : cases) {
        int frame = atlas->frameWithNumber(k.prefix, k.number, k.postfix);
        EXPECT_EQ(frame < 0 ? std::string() : atlas->frames()[frame].name, k.expected) << k.prefix << k.number;
    }
}
