// Every layout built and run for 64 beats of a fast chart, with distractions on and off: what the layout
// adds, a picture of it with its three characters (distractions on), and the engine's counts and the
// process's resident size level after a warm-up.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/EngineCounts.h"
#include "core/FlxG.h"
#include "headless/play/stage/StageFixture.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "support/TestPaths.h"

namespace {

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

struct LayoutCase {
    std::string stage;
    bool distractions;
};

std::string name(const ::testing::TestParamInfo<LayoutCase>& info) {
    return info.param.stage + (info.param.distractions ? "WithDistractions" : "Plain");
}

class LayoutRun : public ::testing::TestWithParam<LayoutCase> {};

// Steps of 0.1 s until the song has passed the beat (a beat of the 600 bpm chart each step).
void runTo(TestHarness& h, const PlayState& play, int beat) {
    for (int i = 0; i < 400 && play.curBeat < beat; ++i) h.step(0.1);
}

// The scene at its rest zoom, centred on the three characters, without the heads-up display.
void capture(TestHarness& h, PlayState& play, const std::string& stage) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const Character* c : {PlayState::dad.get(), PlayState::gf.get(), static_cast<Character*>(PlayState::boyfriend.get())}) {
        left = std::min(left, c->x);
        top = std::min(top, c->y);
        right = std::max(right, c->x + c->width);
        bottom = std::max(bottom, c->y + c->height);
    }
    FlxG::camera->follow(nullptr);
    FlxG::camera->setZoom(play.defaultCamZoom);
    FlxG::camera->focusOn(FlxPoint((left + right) / 2, (top + bottom) / 2));
    play.camHUD->visible = false;
    h.steps(2);
    ASSERT_TRUE(h.capture(TestPaths::picture("stage-layouts", stage + ".png")));
}

}  // namespace

TEST_P(LayoutRun, BuildsAndRuns64BeatsWithLevelCounts) {
    const LayoutCase& run = GetParam();
    TestHarness h(PlaySession::options(StageFixture::setup(run.stage, "Stage Walk", run.distractions)));
    const auto play = h.stateAs<PlayState>();
    ASSERT_TRUE(play);
    EXPECT_EQ(PlayState::curStage, run.stage == "halloween" ? "spooky" : run.stage);

    runTo(h, *play, 4);
    if (run.distractions) capture(h, *play, run.stage);
    // The rest runs undrawn: the picture was the point of drawing, and drawing is most of the time.
    play->camGame->visible = play->camHUD->visible = false;
    runTo(h, *play, 16);
    const EngineCounts warm = EngineCounts::now();
    const long warmKb = residentKb();
    runTo(h, *play, 64);
    ASSERT_GE(play->curBeat, 64);
    const EngineCounts later = EngineCounts::now();
    std::cout << run.stage << (run.distractions ? "" : " (plain)") << ": beat 16 " << warm.toString() << "; beat 64 "
              << later.toString() << "; resident " << (residentKb() - warmKb) << " KiB more\n";
    EXPECT_EQ(later.textures, warm.textures) << later.toString() << " after " << warm.toString();
    EXPECT_EQ(later.graphics, warm.graphics);
    EXPECT_NEAR(later.objects, warm.objects, 6) << later.toString() << " after " << warm.toString();
    EXPECT_NEAR(later.timers, warm.timers, 3);
    EXPECT_NEAR(later.tweens, warm.tweens, 6);
    EXPECT_LT(residentKb() - warmKb, 16 * 1024);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, LayoutRun,
                         ::testing::Values(LayoutCase{"stage", true}, LayoutCase{"stage", false}, LayoutCase{"halloween", true},
                                           LayoutCase{"halloween", false}, LayoutCase{"philly", true}, LayoutCase{"philly", false},
                                           LayoutCase{"limo", true}, LayoutCase{"limo", false}, LayoutCase{"mall", true},
                                           LayoutCase{"mall", false}, LayoutCase{"mallEvil", true}, LayoutCase{"mallEvil", false},
                                           LayoutCase{"school", true}, LayoutCase{"school", false}, LayoutCase{"schoolEvil", true},
                                           LayoutCase{"schoolEvil", false}, LayoutCase{"space", true}, LayoutCase{"space", false},
                                           LayoutCase{"darkSpace", true}, LayoutCase{"darkSpace", false}, LayoutCase{"oblivion", true},
                                           LayoutCase{"oblivion", false}, LayoutCase{"metro", true}, LayoutCase{"metro", false}),
                         name);
