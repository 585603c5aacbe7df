// Frame time into update steps: fixed steps with bounded catch-up, the variable-step mode, ticks.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "support/TestHarness.h"

namespace {
// Feeds chosen frame times through the harness and checks how many updates the state gets and how
// long each one is. The state only records the elapsed time of its updates, and the first two
// tests read that list. The timestep mode is a global on FlxG, so it is put back to fixed after
// each test.
struct Counting : FlxState {
    std::vector<double> steps;  // elapsed of each update, s
    void update(double elapsed) override { steps.push_back(elapsed); }
};

TestHarness::Options at(int updateFramerate) {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<Counting>(); };
    options.updateFramerate = updateFramerate;
    return options;
}

class CoreFrame : public ::testing::Test {
protected:
    void TearDown() override { FlxG::fixedTimestep = true; }
};
}  // namespace

TEST_F(CoreFrame, FixedStepsRunAsOftenAsTheFrameTimeAllowsWithCatchUpBoundedByMaxElapsed) {
    TestHarness h(at(120));
    auto state = h.stateAs<Counting>();
    struct Case {
        double frameS;
        size_t updates;
    };
    // The order matters, as unused time carries over: the first 1/240 s frame gives no step, the
    // second completes one of 1/120 s. The 1 s frame is cut to 12 steps, 0.1 s.
    for (const Case& c : {Case{1.0 / 60, 2}, Case{1.0 / 240, 0}, Case{1.0 / 240, 1}, Case{1.0, 12}}) {
        state->steps.clear();
        h.step(c.frameS);
        EXPECT_EQ(state->steps.size(), c.updates) << c.frameS;
        for (double s : state->steps) EXPECT_DOUBLE_EQ(s, 1.0 / 120);
    }
}

TEST_F(CoreFrame, VariableStepRunsOneUpdatePerFrameCappedAtMaxElapsed) {
    TestHarness h(at(120));
    FlxG::fixedTimestep = false;
    auto state = h.stateAs<Counting>();
    h.step(0.02);
    h.step(0.5);
    ASSERT_EQ(state->steps.size(), 2u);
    EXPECT_NEAR(state->steps[0], 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(state->steps[1], FlxG::maxElapsed);
}

TEST_F(CoreFrame, TicksAreWholeMillisecondsSinceTheGameObjectWasMade) {
    TestHarness h(at(60));
    const int start = FlxG::game->ticks();
    h.step(0.0105);
    // Two frames of 10.5 ms make 21; dropping the fraction in each frame would give 20.
    h.step(0.0105);
    EXPECT_EQ(FlxG::game->ticks() - start, 21);
}
